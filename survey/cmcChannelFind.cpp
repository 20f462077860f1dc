// SPDX-License-Identifier: GPL-3.0-or-later
#include "cmcChannelFind.h"

#include "MemoryMap.h"
#include "cmcBankCaption.h"
#include "cmcCellNames.h"
#include "cmcCsvCodes.h"
#include "cmcCsvExport.h"
#include "cmcCsvLayout.h"
#include "cmcCsvPage.h"
#include "cmcMemFieldTable.h"
#include "cmcMemInput.h"
#include "cmcPageIndex.h"
#include "datCh.h"

#include <algorithm>
#include <limits>

namespace {

// Half a kilohertz either side of a single value.
constexpr uint32_t Tolerance = 500;

// Reads the text as a number with six decimal places, so a value in MHz comes back in hertz.
// Negative values and values beyond uint32_t give no value, which setFrequency treats as text it
// cannot use.
std::optional<uint32_t> hertz(QByteArrayView text) {
    const std::optional<int64_t> value = cmcMemInput::number(text, 6);
    if (!value || *value < 0 || *value > std::numeric_limits<uint32_t>::max())
        return std::nullopt;
    return uint32_t(*value);
}

// Assumes the Channels layout has a mode column, because the result of the search is dereferenced
// without a check.
const datCsvColumn& modeOf(const cmcCsvLayout& layout) {
    return *std::find_if(layout.columns().begin(), layout.columns().end(),
                         [](const datCsvColumn& c) { return c.link == cmcCellNames::CL_Mch_Mode; });
}

} // namespace

// modeColumn refers to a column inside layout, so it must stay declared after layout. Deleting
// copying keeps that reference pointing into this object's own layout.
cmcChannelFind::cmcChannelFind(cmcGTex& table)
    : table(table), layout(cmcCsvLayout::Channels, false), modeColumn(modeOf(layout)),
      codes(table) {}

bool cmcChannelFind::setFrequency(QByteArrayView text) {
    const QByteArray whole = text.toByteArray().trimmed();
    // A sign may only lead the text, so a dash after the first character separates a range.
    const qsizetype dash = whole.indexOf('-', 1);
    // For "144-148", dash is 3, so "144" and "148" are read separately. For "-5", no dash is found
    // after the first character, so the whole text is read as one value.
    const std::optional<uint32_t> low = hertz(dash < 0 ? whole : whole.left(dash));
    const std::optional<uint32_t> high = dash < 0 ? low : hertz(whole.mid(dash + 1));
    if (!low || !high)
        return false;
    if (dash < 0) {
        // A single value becomes a window of Tolerance either side. For "145.5", 145500000 Hz
        // gives 145499500 .. 145500500. Below 500 Hz the low end stops at 0 rather than wrapping.
        lowest = *low > Tolerance ? *low - Tolerance : 0;
        highest = *low + Tolerance;
    } else {
        // Either order gives the same inclusive range.
        lowest = std::min(*low, *high);
        highest = std::max(*low, *high);
    }
    return true;
}

bool cmcChannelFind::setMode(QByteArrayView text) {
    // Maps the text to the mode's code through the layout's field for that column.
    const std::optional<int> code = codes.code(modeColumn, *layout.field(modeColumn), text);
    if (!code)
        return false;
    modeKey = code;
    return true;
}

std::vector<datFindHit> cmcChannelFind::run(cmcEeprom& image) const {
    std::vector<datFindHit> hits;
    // Each memory page starts at its page number times BankPositions. Hits come out in page order:
    // memory channels, then auto-write channels, then scan edges.
    for (int page = cmcPageIndex::FirstMemoryPage; page <= cmcPageIndex::LastMemoryPage; ++page)
        search(image, page, page * mm::BankPositions, hits);
    if (scope == AllChannels) {
        search(image, cmcPageIndex::AutoWritePage, 0, hits);
        search(image, cmcPageIndex::ScanEdgePage, 0, hits);
    }
    return hits;
}

void cmcChannelFind::search(cmcEeprom& image, int pageIndex, int first,
                            std::vector<datFindHit>& hits) const {
    const cmcCsvPage page = *cmcCsvPage::of(pageIndex, first);
    for (int row = 0; row < page.rowCount(); ++row) {
        const datCh record = page.record(image, row);
        // Records that are not in use are never tested against the keys.
        if (record.inUse() && matches(record))
            hits.push_back(hit(record, pageIndex, row));
    }
}

bool cmcChannelFind::matches(const datCh& record) const {
    if (modeKey && record.mode != *modeKey)
        return false;
    if (!nameKey.isEmpty() && !cmcCsvExport::name(record).toUpper().contains(nameKey))
        return false;
    // setFrequency sets lowest and highest together, so an unset lowest means no frequency key was
    // given.
    if (!lowest)
        return true;
    // A scan edge matches when either of its two frequencies lies in the window.
    return frequencyMatches(record.frequency) ||
           (record.kind == datCh::KindScanEdge && frequencyMatches(record.lowEdge));
}

bool cmcChannelFind::frequencyMatches(uint32_t hz) const {
    return hz >= *lowest && hz <= *highest;
}

datFindHit cmcChannelFind::hit(const datCh& record, int pageIndex, int row) const {
    datFindHit found;
    found.pageIndex = pageIndex;
    found.row = row;
    // Auto-write rows and scan edges are numbered by their row on the page.
    found.number = record.kind == datCh::KindMemory ? record.number : row;
    found.kind = record.kind;
    found.frequency = cmcMemInput::megahertz(record.frequency);
    // A scan edge shows both of its frequencies, as "low-high".
    if (record.kind == datCh::KindScanEdge)
        found.frequency.prepend(cmcMemInput::megahertz(record.lowEdge) + '-');
    found.name = cmcCsvExport::name(record);
    found.mode = codes.text(modeColumn, *layout.field(modeColumn), record.mode);
    // Any group at or above Banks means no bank, and bank stays empty. Group 0 with position 5
    // gives the table's first letter, then ":05".
    if (record.bankGroup < mm::Banks)
        found.bank = QByteArray(1, cmcBankCaption::letter(table, record.bankGroup)) + ':' +
                     QByteArray::number(record.bankPosition).rightJustified(2, '0');
    return found;
}
