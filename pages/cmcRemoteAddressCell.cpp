// SPDX-License-Identifier: GPL-3.0-or-later
#include "cmcRemoteAddressCell.h"

#include "cmcEeprom.h"
#include "cmcPageData.h"
#include "cmcTextEntry.h"
#include "datCellReq.h"

#include <algorithm>
#include <cctype>

namespace {

// Both the width of the shown text and the most significant digits a typed address may keep.
constexpr int Digits = 2;

} // namespace

// The request is not consulted; the cell always shows the stored byte as two capital hexadecimal
// digits.
QByteArray cmcRemoteAddressCell::shownText(datCellReq& request) {
    (void)request;
    return text();
}

// A list choice does nothing. Without input, the editor opens on the current text with no length
// limit of the cell's own. Typed text without any hexadecimal digit leaves the byte unchanged.
int cmcRemoteAddressCell::act(datCellReq& request) {
    if (request.mode == datCellReq::ListChoice)
        return Nothing;
    if (!request.hasInput)
        return cmcTextEntry::startEditor(request, text(), 0);
    const std::optional<int> value = typedAddress(request.input);
    if (!value)
        return Nothing;
    data.image().setByte(address, static_cast<uint8_t>(*value));
    return Repaint;
}

// Example: "0x1f" keeps '0', '1' and 'F' ('x' is dropped), giving "01F". The leading zero is
// stripped, leaving "1F", which is 0x1F. "00" reads as 0 and is raised to Lowest, 01.
std::optional<int> cmcRemoteAddressCell::typedAddress(QByteArrayView typed) {
    QByteArray digits;
    for (char c : typed) {
        if (std::isxdigit(static_cast<unsigned char>(c)))
            digits.append(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    }
    if (digits.isEmpty())
        return std::nullopt;
    // Zeros are stripped only while more than two digits remain, so "000A" ends as "0A" and "00"
    // stays whole.
    while (digits.size() > Digits && digits.startsWith('0'))
        digits.remove(0, 1);
    // Three significant digits are at least 0x100, above DF, so the answer is Highest without
    // reading the value.
    if (digits.size() > Digits)
        return Highest;
    return std::clamp(digits.toInt(nullptr, 16), Lowest, Highest);
}

// Example: a byte of 0x0A gives "a", then "A", then "0A" once padded to two digits.
QByteArray cmcRemoteAddressCell::text() const {
    return QByteArray::number(data.image().getByte(address), 16)
        .toUpper()
        .rightJustified(Digits, '0');
}
