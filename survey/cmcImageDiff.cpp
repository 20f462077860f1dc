// SPDX-License-Identifier: GPL-3.0-or-later
#include "cmcImageDiff.h"

#include "MemoryMap.h"
#include "cmcBankCaption.h"
#include "cmcCellMatrix.h"
#include "cmcCellNames.h"
#include "cmcCsvExport.h"
#include "cmcCsvLayout.h"
#include "cmcCsvPage.h"
#include "cmcEeprom.h"
#include "cmcGTex.h"
#include "cmcPageCall.h"
#include "cmcPageData.h"
#include "cmcPageIndex.h"
#include "cmcPageModels.h"
#include "cmcPageNames.h"
#include "cmcSheetModel.h"
#include "cmcTreePages.h"
#include "datCellReq.h"
#include "datCh.h"
#include "datMemField.h"
#include "indDestination.h"

#include <cstring>
#include <memory>

namespace {

using P = cmcPageIndex;

// Where the pages show the canceller columns.
constexpr int CancellerDestination = 0;

// Compares the same address range in both images.
bool sameBytes(const cmcEeprom& x, const cmcEeprom& y, int address, int count) {
    return std::memcmp(x.bytes() + address, y.bytes() + address, size_t(count)) == 0;
}

// Bytes outside printable ASCII become spaces before trimming, so padding and unset bytes do not
// show up as a difference.
QByteArray plainName(const cmcEeprom& image, int address) {
    QByteArray name(reinterpret_cast<const char*>(image.bytes() + address), mm::NameSize);
    for (char& c : name)
        c = c < ' ' || c > '~' ? ' ' : c;
    return name.trimmed();
}

// One bit per scan edge, eight to a byte, low bit first: edge 10 is bit 2 of the second byte.
// Gives the set edges as "0 3 10".
QByteArray members(const cmcEeprom& image, int link) {
    QByteArray text;
    for (int edge = 0; edge < mm::ScanEdges; ++edge)
        if (image.getByte(mm::scanLinkMembers(link) + edge / 8) & (1 << (edge % 8)))
            text += (text.isEmpty() ? "" : " ") + QByteArray::number(edge);
    return text;
}

// Builds the model of the common page from the tree's own page call. Returns nullptr when the tree
// has no such call, and commonSettings then reports nothing.
std::unique_ptr<cmcSheetModel> commonPage(cmcPageData& data) {
    for (const QByteArray& call : cmcTreePages::calls(data.table())) {
        const cmcPageCall split = cmcPageCall::split(call);
        if (split.pageIndex != P::CommonPage)
            continue;
        std::unique_ptr<cmcSheetModel> page = cmcPageModels::create(split, data.table(), &data);
        page->build(nullptr);
        return page;
    }
    return nullptr;
}

// The text the sheet would draw for that cell, asked through the cell's own request.
QByteArray shown(const cmcSheetModel& page, int column, int row) {
    datCellReq request = page.request(column, row);
    return page.shownText(request).toUtf8().trimmed();
}

// The nearest caption to the left of a value cell.
QByteArray caption(const cmcSheetModel& page, int column, int row) {
    // Skips value cells and empty captions. Returns empty text when there is no caption to the
    // left.
    while (--column >= 0) {
        if (page.cellAt(column, row).link() != cmcCellNames::LinkNone)
            continue;
        if (QByteArray text = shown(page, column, row); !text.isEmpty())
            return text;
    }
    return {};
}

} // namespace

// Field titles, list texts and bank letters all come from a's table, for both images.
cmcImageDiff::cmcImageDiff(cmcPageData& a, cmcPageData& b) : a(a), b(b), codes(a.table()) {}

std::vector<datDifference> cmcImageDiff::run() {
    // Cleared so that a second run does not repeat earlier results. The order of the calls below
    // is the order of the results.
    found.clear();
    // Destination 0 lays the pages out with the canceller columns.
    const bool canceller = a.bandPlan().destination() == CancellerDestination;
    memoryChannels();
    bankNames();
    listPage(P::ScanEdgePage, 0, cmcCsvLayout(cmcCsvLayout::ScanEdges, canceller));
    scanLinks();
    listPage(P::AutoWritePage, 0, cmcCsvLayout(cmcCsvLayout::Channels, canceller));
    commonSettings();
    return found;
}

void cmcImageDiff::memoryChannels() {
    const cmcCsvLayout layout(cmcCsvLayout::Channels,
                              a.bandPlan().destination() == CancellerDestination);
    const QByteArray bank = a.table().GetText("GI_AppInd_Survey_Bank");
    for (int n = 0; n < mm::MemoryChannels; ++n) {
        // A channel whose record and flag bytes are identical is skipped before any text is made.
        if (sameBytes(a.image(), b.image(), mm::memoryChannel(n), mm::RecordSize) &&
            sameBytes(a.image(), b.image(), mm::channelFlags(n), 2))
            continue;
        // Channel n is row n % BankPositions of memory page n / BankPositions.
        const int page = n / mm::BankPositions;
        const cmcCsvPage rows = *cmcCsvPage::of(page, page * mm::BankPositions);
        const int row = n % mm::BankPositions;
        columns(page, n, layout, rows.record(a.image(), row), rows.record(b.image(), row));
        // The bank letter and position are compared as a field of their own.
        add(page, n, bank, bankText(a.image(), n), bankText(b.image(), n));
    }
}

// Column by column, in the texts a file writes; a list field of the same code in two used
// records needs no text.
void cmcImageDiff::columns(int pageIndex, int record, const cmcCsvLayout& layout, const datCh& x,
                           const datCh& y) {
    for (const datCsvColumn& column : layout.columns()) {
        const datMemField* field = layout.field(column);
        if (!field ||
            (field->isList() && x.inUse() && y.inUse() && x.*field->code == y.*field->code))
            continue;
        add(pageIndex, record, column.title, value(column, *field, x), value(column, *field, y));
    }
}

// A record not in use gives empty text for every column. A channel cleared in one image therefore
// lists each of its values against an empty one.
QByteArray cmcImageDiff::value(const datCsvColumn& column, const datMemField& field,
                               const datCh& record) {
    if (!record.inUse())
        return {};
    // A list code becomes its text through codes, whose cache fills as it goes.
    if (field.isList())
        return codes.text(column, field, record.*field.code);
    return cmcCsvLayout::isName(column) ? cmcCsvExport::name(record) : field.text(record);
}

void cmcImageDiff::listPage(int pageIndex, int first, const cmcCsvLayout& layout) {
    const cmcCsvPage rows = *cmcCsvPage::of(pageIndex, first);
    for (int row = 0; row < rows.rowCount(); ++row)
        columns(pageIndex, row, layout, rows.record(a.image(), row), rows.record(b.image(), row));
}

// Empty for an unused channel or one in no bank. Otherwise gives the letter and a two-digit
// position, as "B:07".
QByteArray cmcImageDiff::bankText(const cmcEeprom& image, int n) {
    datCh record(const_cast<cmcEeprom*>(&image));
    record.load(datCh::KindMemory, n);
    if (!record.inUse() || record.bankGroup >= mm::Banks)
        return {};
    return QByteArray(1, cmcBankCaption::letter(a.table(), record.bankGroup)) + ':' +
           QByteArray::number(record.bankPosition).rightJustified(2, '0');
}

// The record number of each result is the bank's index on the bank name page.
void cmcImageDiff::bankNames() {
    const QByteArray name = a.table().GetText("GI_AppInd_Survey_Name");
    for (int bank = 0; bank < mm::Banks; ++bank)
        add(cmcPageNames::BankNamePage, bank, name, plainName(a.image(), mm::bankName(bank)),
            plainName(b.image(), mm::bankName(bank)));
}

// Members are reported on each link's own page, and names on the link name page. Both use the link
// index as the record.
void cmcImageDiff::scanLinks() {
    const QByteArray field = a.table().GetText("GI_AppInd_Survey_Members");
    for (int link = 0; link < mm::ScanLinks; ++link)
        add(P::FirstLinkPage + link, link, field, members(a.image(), link),
            members(b.image(), link));
    const QByteArray name = a.table().GetText("GI_AppInd_Survey_Name");
    for (int link = 0; link < mm::ScanLinks; ++link)
        add(P::LinkNamePage, link, name, plainName(a.image(), mm::scanLinkName(link)),
            plainName(b.image(), mm::scanLinkName(link)));
}

// Each setting's row of the common page: its caption, then the cells that show its value.
void cmcImageDiff::commonSettings() {
    // Identical common and comment bytes skip the cost of building two page models.
    if (sameBytes(a.image(), b.image(), mm::CommonBase, mm::CommonSize) &&
        sameBytes(a.image(), b.image(), mm::Comment, mm::CommentSize))
        return;
    const std::unique_ptr<cmcSheetModel> pageA = commonPage(a);
    const std::unique_ptr<cmcSheetModel> pageB = commonPage(b);
    if (!pageA || !pageB)
        return;
    const cmcCellMatrix& cells = pageA->matrix();
    for (int row = 0; row < cells.rowCount(); ++row) {
        // Uses pageA's cell layout for both pages. Each value cell is labelled with the nearest
        // caption to its left.
        for (int column = 0; column < cells.columnCount(); ++column) {
            if (pageA->cellAt(column, row).link() == cmcCellNames::LinkNone)
                continue;
            add(P::CommonPage, 0, caption(*pageA, column, row), shown(*pageA, column, row),
                shown(*pageB, column, row));
        }
    }
}

// Only differing texts are kept. Bytes that differ but show the same text give no result.
void cmcImageDiff::add(int pageIndex, int record, const QByteArray& field, const QByteArray& a,
                       const QByteArray& b) {
    if (a != b)
        found.push_back({pageIndex, record, field, a, b});
}
