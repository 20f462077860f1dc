// SPDX-License-Identifier: GPL-3.0-or-later
#include "cmcCsvLayout.h"

#include "cmcCellNames.h"
#include "cmcMemFieldTable.h"
#include "cmcScanEdgeFieldTable.h"

#include <algorithm>
#include <iterator>

namespace {

using N = cmcCellNames;

// The file's own words for the codes; they differ from the page's list texts on purpose, so
// files stay what other programs expect.
constexpr datCsvCode Duplex[] = {{0, "OFF"}, {1, "DUP-"}, {2, "DUP+"}};
// Every code here equals its position in the list, from 0 to 15, so the entry at a stored step
// index is also its text.
constexpr datCsvCode Steps[] = {{0, "5kHz"},    {1, "6.25kHz"}, {2, "8.33kHz"}, {3, "9kHz"},
                                {4, "10kHz"},   {5, "12.5kHz"}, {6, "15kHz"},   {7, "20kHz"},
                                {8, "25kHz"},   {9, "30kHz"},   {10, "50kHz"},  {11, "100kHz"},
                                {12, "125kHz"}, {13, "200kHz"}, {14, "Auto"},   {15, "-"}};
constexpr datCsvCode Modes[] = {{0, "FM"}, {1, "WFM"},  {2, "AM"},  {3, "Auto"},
                                {4, "-"},  {5, "FM-N"}, {6, "AM-N"}};
// Code 1 has two texts: "ON" comes first and is the one written, and "LPF" in a file is read as 1
// as well.
constexpr datCsvCode AfFilter[] = {{0, "OFF"}, {1, "ON"}, {1, "LPF"}};
constexpr datCsvCode Attenuator[] = {{0, "OFF"}, {1, "ON"}, {2, "-"}};
// The codes are 0, 1 and 3, with no text for 2, so a text is found by its code and never by its
// position in the list.
constexpr datCsvCode Skip[] = {{0, "OFF"}, {1, "SKIP"}, {3, "PSKIP"}};
// Codes 2 and 4 each have a second spelling with a blank instead of the hyphen. The hyphenated
// forms come first, so they are the ones written.
constexpr datCsvCode Tone[] = {{0, "OFF"},    {1, "TSQL"},   {2, "TSQL-R"}, {3, "DTCS"},
                               {4, "DTCS-R"}, {2, "TSQL R"}, {4, "DTCS R"}, {5, "TRAIN1"},
                               {6, "TRAIN2"}, {7, "MSK"}};
// Used by the DTCS polarity column.
constexpr datCsvCode Polarity[] = {{0, "Normal"}, {1, "Reverse"}};
// The page calls the first train "TRAIN1"; a file edited after it is understood too.
constexpr datCsvCode Canceller[] = {
    {0, "OFF"}, {1, "TRAIN"}, {2, "TRAIN2"}, {3, "MSK"}, {1, "TRAIN1"}};
// Shared wording for plain switches; the VSC column uses it.
constexpr datCsvCode OnOff[] = {{0, "OFF"}, {1, "ON"}};

// The order here is the column order of the title line and of every written row. "CH No" has no
// link, so field() gives it no page field. It and "Frequency" are the only required columns. The
// two canceller-flagged columns are dropped when the page hides the canceller.
const datCsvColumn ChannelColumns[] = {
    {.title = "CH No", .required = true},
    {.title = "Frequency", .link = N::CL_Mch_Freq, .required = true},
    {.title = "Dup", .link = N::CL_Mch_Dup, .codes = Duplex},
    {.title = "Offset", .link = N::CL_Mch_Offset_Freq},
    {.title = "TS", .link = N::CL_Mch_TS_Pitch, .codes = Steps},
    {.title = "Mode", .link = N::CL_Mch_Mode, .codes = Modes},
    {.title = "AF Filter", .link = N::CL_Mch_AF_Filter, .codes = AfFilter},
    {.title = "ATT", .link = N::CL_Mch_Att, .codes = Attenuator},
    {.title = "Name", .link = N::CL_Mch_Name},
    {.title = "SKIP", .link = N::CL_Mch_Scan_Skip, .codes = Skip},
    {.title = "TONE", .link = N::CL_Mch_Tone, .codes = Tone},
    {.title = "TSQL Frequency", .link = N::CL_Mch_TSQL_Freq, .suffix = "Hz"},
    {.title = "DTCS Code", .link = N::CL_Mch_DTCS},
    {.title = "DTCS Polarity", .link = N::CL_Mch_DTCS_Polarity, .codes = Polarity},
    {.title = "Canceller", .link = N::CL_Mch_Canceller, .codes = Canceller, .canceller = true},
    {.title = "Canceller Frequency", .link = N::CL_Mch_TrainFreq, .canceller = true},
    {.title = "VSC", .link = N::CL_Mch_Vsc, .codes = OnOff},
};

// Both layouts share Steps, Modes and Attenuator. No edge column is canceller-flagged, so every
// edge layout keeps all seven columns.
const datCsvColumn EdgeColumns[] = {
    {.title = "No", .required = true},
    {.title = "Name", .link = N::CL_PgSrch_Name},
    {.title = "Frequency Low", .link = N::CL_PgSrch_Freq_Low, .required = true},
    {.title = "Frequency High", .link = N::CL_PgSrch_Freq_High, .required = true},
    {.title = "TS", .link = N::CL_PgSrch_TS, .codes = Steps},
    {.title = "Mode", .link = N::CL_PgSrch_Mode, .codes = Modes},
    {.title = "ATT", .link = N::CL_PgSrch_ATT, .codes = Attenuator},
};

} // namespace

// The filter keeps the table's order, so the position of a column in `shown` matches its position
// in titleLine() and in the result of find().
cmcCsvLayout::cmcCsvLayout(Kind kind, bool canceller) : layoutKind(kind) {
    const auto all = kind == Channels ? std::span<const datCsvColumn>(ChannelColumns)
                                      : std::span<const datCsvColumn>(EdgeColumns);
    // Without the canceller, a channel layout keeps 15 of its 17 columns. With it, every column is
    // kept.
    std::copy_if(all.begin(), all.end(), std::back_inserter(shown),
                 [canceller](const datCsvColumn& c) { return canceller || !c.canceller; });
}

// Row 7 gives "007" on a channel layout and "07" on an edge layout. A number wider than the pad,
// such as 1234, is kept whole.
QByteArray cmcCsvLayout::rowText(int row) const {
    return QByteArray::number(row).rightJustified(layoutKind == Channels ? 3 : 2, '0');
}

// Separators go only between titles, never at the ends. For example, a channel layout with ','
// begins "CH No,Frequency,Dup".
QByteArray cmcCsvLayout::titleLine(char separator) const {
    QByteArray line;
    for (const datCsvColumn& column : shown) {
        if (!line.isEmpty())
            line += separator;
        line += column.title;
    }
    return line;
}

// Entry i of the result belongs to shown[i] and holds a position in `titles`. For example, with
// titles [" frequency ", "CH NO"], "CH No" gets 1, "Frequency" gets 0 and every other column gets
// Missing. When a title appears twice, the first one wins.
std::vector<int> cmcCsvLayout::find(const QList<QByteArray>& titles) const {
    std::vector<int> found;
    for (const datCsvColumn& column : shown) {
        const auto at = std::find_if(titles.begin(), titles.end(), [&](const QByteArray& t) {
            return t.trimmed().compare(column.title, Qt::CaseInsensitive) == 0;
        });
        found.push_back(at == titles.end() ? Missing : int(at - titles.begin()));
    }
    return found;
}

// `found` must come from find() on this same layout, because it is indexed by position in `shown`
// without a size check.
bool cmcCsvLayout::hasRequired(const std::vector<int>& found) const {
    for (size_t i = 0; i < shown.size(); ++i)
        if (shown[i].required && found[i] == Missing)
            return false;
    return true;
}

// A link of 0 marks the row index, which follows no field rule. The two layouts look up their
// links in different field tables.
const datMemField* cmcCsvLayout::field(const datCsvColumn& column) const {
    if (column.link == 0)
        return nullptr;
    return layoutKind == Channels ? cmcMemFieldTable::find(column.link)
                                  : cmcScanEdgeFieldTable::find(column.link);
}

// Static because it tests the name links of both layouts, so it answers for a column of either
// kind.
bool cmcCsvLayout::isName(const datCsvColumn& column) {
    return column.link == N::CL_Mch_Name || column.link == N::CL_PgSrch_Name;
}
