// SPDX-License-Identifier: GPL-3.0-or-later
#include "cmcCsvCodes.h"

#include "cmcCellNames.h"
#include "cmcMemInput.h"
#include "cmcTextEntry.h"
#include "datCsvColumn.h"
#include "datMemField.h"

#include <algorithm>

namespace {

using N = cmcCellNames;

// Compares without regard to case, so "Off" and "OFF" match; the callers trim blanks before
// calling.
bool sameText(const QByteArray& a, const QByteArray& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

cmcCsvCodes::cmcCsvCodes(cmcGTex& table) : lists(table) {}

// A column's own code table wins. When the column has a table but the code is not in it, the
// result is NotFound, with no fallback to the field's list. Only a column with no table of its own
// looks the code up in the field's list and appends the column's suffix to the list value.
QByteArray cmcCsvCodes::text(const datCsvColumn& column, const datMemField& field, int code) {
    for (const datCsvCode& entry : column.codes)
        if (entry.code == code)
            return entry.text;
    if (!column.codes.empty())
        return NotFound;
    const auto& choices = lists.record(field.list, N::Flex0).byNumber;
    const auto found = std::find_if(choices.begin(), choices.end(),
                                    [code](const auto& c) { return c.number == code; });
    return found == choices.end() ? QByteArray(NotFound) : found->value + column.suffix;
}

std::optional<int> cmcCsvCodes::code(const datCsvColumn& column, const datMemField& field,
                                     QByteArrayView text) {
    // The text is trimmed once here, so both paths below compare trimmed text.
    const QByteArray trimmed = text.toByteArray().trimmed();
    if (column.codes.empty())
        return listCode(column, field, trimmed);
    for (const datCsvCode& entry : column.codes)
        if (sameText(trimmed, entry.text))
            return entry.code;
    return std::nullopt;
}

// Walks the list in order and returns the first choice that matches. A choice matches by its text
// plus the column suffix, or by value when the text is a non-negative decimal: "23" finds a choice
// "023" because both read as 23. A negative number never matches by value.
std::optional<int> cmcCsvCodes::listCode(const datCsvColumn& column, const datMemField& field,
                                         const QByteArray& text) {
    const std::optional<qint64> number = cmcTextEntry::decimal(text);
    for (const auto& choice : lists.record(field.list, N::Flex0).byNumber) {
        if (sameText(text, choice.value + column.suffix))
            return choice.number;
        if (number && *number >= 0 && number == cmcTextEntry::decimal(choice.value))
            return choice.number;
    }
    return std::nullopt;
}

bool cmcCsvCodes::offered(const datMemField& field, bool automaticLists, int code) {
    // This uses the offered list, which can differ from field.list. A code may therefore have a
    // text and still not be offered.
    const auto& choices = lists.record(field.offered(automaticLists), N::Flex0).byNumber;
    return std::any_of(choices.begin(), choices.end(),
                       [code](const auto& c) { return c.number == code; });
}

// Strict less-than keeps the earlier of two equally near entries in list order. `value` is only
// compared once `best` is set, so its value on entry does not matter. List values are read with
// two decimals, so "88.5" counts as 8850. Entries that are not numbers are skipped.
std::optional<int> cmcCsvCodes::nearest(const datMemField& field, int64_t hundredths,
                                        int64_t& value) {
    std::optional<int> best;
    for (const auto& choice : lists.record(field.list, N::Flex0).byNumber) {
        const std::optional<int64_t> listed = cmcMemInput::number(choice.value, 2);
        if (listed && (!best || std::abs(*listed - hundredths) < std::abs(value - hundredths))) {
            best = choice.number;
            value = *listed;
        }
    }
    return best;
}
