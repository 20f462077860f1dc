// SPDX-License-Identifier: GPL-3.0-or-later
#include "cmcMemInput.h"

#include <algorithm>
#include <cstring>

namespace {

// Far beyond any field's range, and safe from overflow while digits are added.
constexpr int64_t Saturation = 1'000'000'000'000'000;
// trainFrequency clamps its rounded result to these bounds, and HighestTrain + 10 also caps the
// input before rounding.
constexpr uint32_t LowestTrain = 300;
constexpr uint32_t HighestTrain = 3000;
// These are the signs a name keeps besides capitals and digits; shownInName tests c != '\0' first
// because strchr would otherwise match the string's terminating zero.
constexpr char NameSigns[] = " ()*+-./:=";

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Appends one decimal digit to the running value and holds the result at Saturation.
int64_t withDigit(int64_t value, char digit) {
    return std::min(value * 10 + (digit - '0'), Saturation);
}

bool shownInName(char c) {
    return isDigit(c) || (c >= 'A' && c <= 'Z') || (c != '\0' && std::strchr(NameSigns, c));
}

} // namespace

// For example, " -12.5 " with decimals 6 trims to "-12.5": the integer digits give 12, the
// fraction makes 125 with places 1, and five more shifts by ten give 12500000, which is returned
// as -12500000.
std::optional<int64_t> cmcMemInput::number(QByteArrayView text, int decimals) {
    const QByteArray trimmed = text.toByteArray().trimmed();
    qsizetype at = 0;
    const bool negative = !trimmed.isEmpty() && trimmed[0] == '-';
    if (!trimmed.isEmpty() && (trimmed[0] == '-' || trimmed[0] == '+'))
        ++at;
    int64_t value = 0;
    bool digits = false;
    for (; at < trimmed.size() && isDigit(trimmed[at]); ++at, digits = true)
        value = withDigit(value, trimmed[at]);
    int places = 0;
    if (at < trimmed.size() && trimmed[at] == '.') {
        // Fraction digits beyond the wanted places still count as digits and are consumed but not
        // added, so "1.2345678" with six decimals gives 1234567.
        for (++at; at < trimmed.size() && isDigit(trimmed[at]); ++at, digits = true) {
            if (places < decimals) {
                value = withDigit(value, trimmed[at]);
                ++places;
            }
        }
    }
    // A lone sign, a lone point, or any character left over (a second point, a letter, an inner
    // blank) rejects the whole text; "5." is accepted.
    if (!digits || at != trimmed.size())
        return std::nullopt;
    for (; places < decimals; ++places)
        value = std::min(value * 10, Saturation);
    return negative ? -value : value;
}

std::optional<uint32_t> cmcMemInput::hertz(QByteArrayView text, uint32_t low, uint32_t high) {
    const std::optional<int64_t> value = number(text, 6);
    if (!value)
        return std::nullopt;
    // Six decimals of MHz is Hz, so "145.5" gives 145500000 before the clamp; a negative entry
    // clamps up to low.
    return static_cast<uint32_t>(std::clamp<int64_t>(*value, low, high));
}

QByteArray cmcMemInput::megahertz(uint32_t hz) {
    // This shows whole MHz, then the remainder padded to six digits, so 145500000 shows as
    // 145.500000.
    return QByteArray::number(hz / 1000000) + '.' +
           QByteArray::number(hz % 1000000).rightJustified(6, '0');
}

std::array<char, cmcMemInput::NameLength> cmcMemInput::name(QByteArrayView text) {
    std::array<char, NameLength> result;
    result.fill(' ');
    // Only the first NameLength characters are read. Lowercase letters become capitals and any
    // character not shown becomes a blank, as do the positions left from fill.
    for (qsizetype i = 0; i < std::min<qsizetype>(text.size(), NameLength); ++i) {
        char c = text[i];
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        result[i] = shownInName(c) ? c : ' ';
    }
    return result;
}

uint32_t cmcMemInput::trainFrequency(int64_t hz) {
    const int64_t limited = std::clamp<int64_t>(hz, 0, HighestTrain + 10);
    // This rounds half up to 10 Hz: 1234 gives 1230 and 1235 gives 1240. The input is first
    // limited to 0 .. 3010, and the final clamp lifts anything below 300 to 300 and brings 3010
    // down to 3000.
    const auto rounded = static_cast<uint32_t>((limited + 5) / 10 * 10);
    return std::clamp(rounded, LowestTrain, HighestTrain);
}
