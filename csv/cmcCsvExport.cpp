// SPDX-License-Identifier: GPL-3.0-or-later
#include "cmcCsvExport.h"

#include "cmcCsvCodes.h"
#include "cmcCsvLayout.h"
#include "cmcCsvLine.h"
#include "cmcCsvPage.h"
#include "cmcPageData.h"
#include "datCh.h"
#include "datMemField.h"
#include "indDestination.h"

namespace {

// CR LF ends the title line and every row line alike.
constexpr char LineEnd[] = "\r\n";
// Where the pages show the canceller columns.
constexpr int CancellerDestination = 0;

} // namespace

QByteArray cmcCsvExport::text(cmcPageData& data, const cmcCsvPage& page) {
    // The layout shows the canceller columns only when the band plan's destination is 0. One
    // cmcCsvCodes serves every row.
    const cmcCsvLayout layout(page.layout(), data.bandPlan().destination() == CancellerDestination);
    cmcCsvCodes codes(data.table());
    QByteArray out = layout.titleLine(cmcCsvLine::Separator) + LineEnd;
    for (int row = 0; row < page.rowCount(); ++row)
        out += line(layout, codes, page.record(data.image(), row), row);
    return out;
}

QByteArray cmcCsvExport::line(const cmcCsvLayout& layout, cmcCsvCodes& codes, const datCh& record,
                              int row) {
    QByteArray out = layout.rowText(row);
    for (const datCsvColumn& column : layout.columns()) {
        const datMemField* field = layout.field(column);
        // A column without a page field gets no separator at all. For a record not in use, the
        // separator is still written but its value is not, which gives the empty fields of an
        // empty row.
        if (!field)
            continue;
        out += cmcCsvLine::Separator;
        if (!record.inUse())
            continue;
        if (field->isList())
            out += codes.text(column, *field, record.*field->code);
        else
            out += cmcCsvLayout::isName(column) ? name(record) : field->text(record);
    }
    return out + LineEnd;
}

QByteArray cmcCsvExport::name(const datCh& record) {
    QByteArray out;
    for (char c : record.name) {
        if (c == '\0')
            break;
        // Example: a name "AB\tC  " gives "AB C": the tab is below blank and becomes a blank, then
        // the trailing blanks are chopped.
        out += cmcCsvLine::special(c) || c < ' ' || c > '~' ? ' ' : c;
    }
    while (out.endsWith(' '))
        out.chop(1);
    return out;
}
