// SPDX-License-Identifier: GPL-3.0-or-later
#include "cmcPortBinding.h"

#include "cmcComm.h"

#include <algorithm>

QString cmcPortBinding::standardDevice(int port) {
    return QString::fromLocal8Bit(cmcComm::devicePath(port, {}));
}

bool cmcPortBinding::isPresent(const Devices& present, const QString& device) {
    return std::any_of(present.cbegin(), present.cend(),
                       [&](const datSerialDevice& each) { return each.path == device; });
}

std::optional<int> cmcPortBinding::portFor(const Bindings& stored, const Devices& present,
                                           const QString& device) {
    if (device.isEmpty())
        return std::nullopt;
    // QMap walks its keys in ascending order, so a path stored under two numbers gives the lower
    // number.
    for (auto it = stored.cbegin(); it != stored.cend(); ++it)
        if (it.value() == device)
            return it.key();
    // With nothing stored, picking the standard device of COM 3 gives 3, because no earlier
    // number's standard device equals it.
    for (int port = FirstPort; port <= LastPort; ++port)
        if (!stored.contains(port) && standardDevice(port) == device)
            return port;
    // A number whose standard device is present stays free for that device, so binding the chosen
    // device there would hide none of the machine's ports.
    for (int port = FirstPort; port <= LastPort; ++port)
        if (!stored.contains(port) && !isPresent(present, standardDevice(port)))
            return port;
    return std::nullopt;
}

cmcPortBinding::Devices cmcPortBinding::usbFirst(const Devices& devices) {
    Devices ordered = devices;
    std::stable_partition(ordered.begin(), ordered.end(), [](const datSerialDevice& device) {
        return device.bus == datSerialDevice::Usb;
    });
    return ordered;
}

std::optional<QString> cmcPortBinding::initialChoice(StoredPort stored, const Devices& present) {
    if (stored == PortStored)
        return std::nullopt;
    std::optional<QString> only;
    for (const datSerialDevice& device : present) {
        if (device.bus != datSerialDevice::Usb)
            continue;
        // A second USB device makes the choice ambiguous, and no USB device at all leaves only
        // empty, so in both cases nothing is chosen.
        if (only)
            return std::nullopt;
        only = device.path;
    }
    return only;
}
