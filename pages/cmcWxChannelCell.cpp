// SPDX-License-Identifier: GPL-3.0-or-later
#include "cmcWxChannelCell.h"

#include "cmcEeprom.h"
#include "cmcPageData.h"
#include "cmcTextEntry.h"
#include "datCellReq.h"

#include <algorithm>

QByteArray cmcWxChannelCell::shownText(datCellReq& request) {
    // When the alert byte is nonzero, the colour is left as the request had it.
    if (data.image().getByte(alertAddress) == 0)
        request.textColour = Grey;
    return text();
}

int cmcWxChannelCell::act(datCellReq& request) {
    if (request.mode == datCellReq::ListChoice)
        return Nothing;
    if (!request.hasInput)
        return cmcTextEntry::startEditor(request, text(), 0);
    // Input that is not a decimal number leaves the byte unchanged.
    const std::optional<qint64> typed = cmcTextEntry::decimal(request.input);
    if (!typed)
        return Nothing;
    // Example: "12" is cut to 10 and stored as 9; "0" and "-5" are raised to 1 and stored as 0.
    const auto channel = std::clamp<qint64>(*typed, Lowest, Highest);
    data.image().setByte(address, static_cast<uint8_t>(channel - 1));
    return Repaint;
}

QByteArray cmcWxChannelCell::text() const {
    // A stored 9 shows as "10"; the stored byte is shown plus one without any limit.
    return QByteArray::number(data.image().getByte(address) + 1);
}
