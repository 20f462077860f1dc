// SPDX-License-Identifier: GPL-3.0-or-later
#include "simOptions.h"

#include "cmcDefaultImages.h"

namespace {

// Only exactly "0" or "1" is accepted; any other text, "yes" for example, gives no value.
std::optional<bool> flag(QByteArrayView value) {
    if (value == "0" || value == "1")
        return value == "1";
    return std::nullopt;
}

std::optional<int> destination(QByteArrayView value) {
    bool ok = false;
    // The value must parse as a whole integer within the default images' range, so a negative
    // number or one at Count or above is refused.
    const int number = QByteArray(value.data(), value.size()).toInt(&ok);
    if (!ok || number < 0 || number >= cmcDefaultImages::Count)
        return std::nullopt;
    return number;
}

// Takes the value of an option into options; false when it does not fit.
bool take(simOptions& options, QByteArrayView name, QByteArrayView value) {
    if (name == "--destination") {
        // The option is stored even when invalid; returning false then makes parse reject the
        // whole command line.
        options.destination = destination(value);
        return options.destination.has_value();
    }
    if (name == "--expansion" || name == "--cellular") {
        const auto on = flag(value);
        (name == "--expansion" ? options.expansion : options.cellular) = on.value_or(false);
        return on.has_value();
    }
    if (name == "--fault") {
        const auto fault = simFaultNamed(value);
        options.fault = fault.value_or(simFault::None);
        return fault.has_value();
    }
    // The remaining options take a path; an empty value or an option name not matched above gives
    // false, so an unknown option rejects the command line.
    QByteArray* path = name == "--image"          ? &options.image
                       : name == "--link"         ? &options.link
                       : name == "--save-written" ? &options.saveWritten
                                                  : nullptr;
    if (!path || value.isEmpty())
        return false;
    *path = QByteArray(value.data(), value.size());
    return true;
}

} // namespace

// A repeated option keeps its last value.
std::optional<simOptions> simOptions::parse(int argc, const char* const* argv) {
    simOptions options;
    for (int i = 1; i < argc; ++i) {
        const QByteArrayView name(argv[i]);
        if (name == "--pace")
            options.pace = true;
        else if (name == "--once")
            options.once = true;
        else if (i + 1 >= argc || !take(options, name, argv[++i]))
            return std::nullopt;
    }
    // --destination and --image cannot both be given, since the image file brings its own
    // destination.
    if (options.destination && !options.image.isEmpty())
        return std::nullopt;
    return options;
}
