// SPDX-License-Identifier: GPL-3.0-or-later
#include "cmcCsvLine.h"

namespace {

constexpr char Quote = '"';

} // namespace

// Blanks before an opening quote are dropped, and text after a closing quote is kept unquoted. For
// example, the line a, "b,""c"" ",d gives a, then b,"c" with its trailing blank, then d.
QList<QByteArray> cmcCsvLine::fields(QByteArrayView line, char separator) {
    QList<QByteArray> result;
    QByteArray field;
    bool quoted = false;
    bool fieldStart = true;
    for (qsizetype at = 0; at < line.size(); ++at) {
        const char c = line[at];
        if (quoted && c == Quote) {
            // Inside quotes, a doubled quote adds one quote and stays quoted. A single quote ends
            // the quoting.
            const bool doubled = at + 1 < line.size() && line[at + 1] == Quote;
            if (doubled)
                field += Quote;
            at += doubled ? 1 : 0;
            quoted = doubled;
        } else if (quoted) {
            field += c;
        } else if (c == separator) {
            result.append(field);
            field.clear();
            fieldStart = true;
            continue;
        } else if (c == Quote && fieldStart) {
            field.clear();
            quoted = true;
        } else {
            field += c;
        }
        // fieldStart stays true only across leading blanks and tabs, so a quote after any other
        // character is kept as text.
        fieldStart = fieldStart && !quoted && (c == ' ' || c == '\t');
    }
    // The last field is always appended. An empty line gives one empty field, and a trailing
    // separator gives a trailing empty field.
    result.append(field);
    return result;
}

// "A;B" gives ';', but "A;B,C" and "A,B" both give ','.
char cmcCsvLine::separatorOf(QByteArrayView titleLine) {
    const bool semicolons = titleLine.contains(SpreadsheetSeparator);
    return semicolons && !titleLine.contains(Separator) ? SpreadsheetSeparator : Separator;
}
