// SPDX-License-Identifier: GPL-3.0-or-later
#include "cmcTextEntry.h"

#include "cmcCellHandler.h"
#include "cmcEeprom.h"
#include "datCellReq.h"

#include <algorithm>
#include <cctype>

namespace {

// Signs kept in channel names besides capitals, digits and the blank.
constexpr QByteArrayView NameSigns = "()*+-./:=";

// Example: 'a' becomes 'A', '#' becomes ' ' and '/' stays. The cast to unsigned char keeps toupper
// defined for bytes above 127.
char nameCharacter(char c) {
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const bool kept = (upper >= 'A' && upper <= 'Z') || (upper >= '0' && upper <= '9') ||
                      upper == ' ' || NameSigns.contains(upper);
    return kept ? upper : ' ';
}

} // namespace

int cmcTextEntry::startEditor(datCellReq& request, const QByteArray& current, int length) {
    // The length is set whatever the outcome.
    request.editorLength = length;
    // Selecting the whole current text lets the first keystroke replace it.
    if (request.key == datCellReq::KeyEnter || request.key == datCellReq::KeyMouse) {
        request.editorText = current;
        request.selectionStart = 0;
        request.selectionLength = static_cast<int>(current.size());
        return cmcCellHandler::OpenEditor;
    }
    if (!printable(request.key))
        return cmcCellHandler::Nothing;
    // The editor holds only the typed character, with the caret after it, so the old text is
    // discarded.
    request.editorText = QByteArray(1, static_cast<char>(request.key));
    request.selectionStart = 1;
    request.selectionLength = 0;
    return cmcCellHandler::OpenEditor;
}

// Example: " -12 " gives -12. "+" alone, "1 2" and "12a" give none.
std::optional<qint64> cmcTextEntry::decimal(QByteArrayView text) {
    text = text.trimmed();
    const bool negative = text.startsWith('-');
    if (negative || text.startsWith('+'))
        text = text.sliced(1);
    if (text.isEmpty())
        return std::nullopt;
    qint64 value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        // Saturating at each step keeps value at most 2^40, so value * 10 + 9 never overflows
        // qint64. Twenty nines read as 2^40.
        value = std::min(value * 10 + (c - '0'), Saturation);
    }
    return negative ? -value : value;
}

QByteArray cmcTextEntry::shownCharacters(QByteArrayView bytes) {
    QByteArray text = bytes.toByteArray();
    for (char& c : text) {
        // The unsigned cast makes bytes above 127 fall outside the printable range, so they become
        // blanks.
        if (!printable(static_cast<unsigned char>(c)))
            c = ' ';
    }
    return text;
}

QByteArray cmcTextEntry::fixedText(QByteArrayView typed, int size) {
    // Example: "AB" with size 4 gives "AB  ", and "ABCDEF" gives "ABCD".
    return shownCharacters(typed.first(std::min<qsizetype>(size, typed.size())))
        .leftJustified(size, ' ');
}

QByteArray cmcTextEntry::channelName(QByteArrayView typed, int size) {
    QByteArray name = fixedText(typed, size);
    // Mapping after fixedText keeps the result exactly `size` characters long.
    std::transform(name.begin(), name.end(), name.begin(), nameCharacter);
    return name;
}

QByteArray cmcTextEntry::withoutTrailingBlanks(QByteArray text) {
    // A text of blanks only ends empty.
    while (text.endsWith(' '))
        text.chop(1);
    return text;
}

QByteArray cmcTextEntry::imageText(const cmcEeprom& image, int address, int size) {
    QByteArray text(size, ' ');
    for (int i = 0; i < size; ++i)
        text[i] = static_cast<char>(image.getByte(address + i));
    // Reads `size` bytes from `address`, showing unshowable ones as blanks.
    return shownCharacters(text);
}

void cmcTextEntry::storeText(cmcEeprom& image, int address, const QByteArray& text) {
    // Writes exactly text.size() bytes with no padding, so the caller decides the field length.
    for (qsizetype i = 0; i < text.size(); ++i)
        image.setByte(address + static_cast<int>(i), static_cast<uint8_t>(text[i]));
}
