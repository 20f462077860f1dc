// SPDX-License-Identifier: GPL-3.0-or-later
#include "cmcPrintTitle.h"

#include "cmcGTex.h"
#include "cmcListPageModel.h"
#include "cmcPageIndex.h"

namespace {

// Lines of GI_Sys_Printer_PageTitles.
enum Line { MemoryTitle, BankTitle, LinkTitle };

// The span of a memory page's title, from its first record.
constexpr int ChannelsPerPage = 100;

// Both bounds are included.
bool within(int index, int first, int last) {
    return index >= first && index <= last;
}

} // namespace

QByteArray cmcPrintTitle::of(const cmcSheetModel& page) {
    const auto* list = dynamic_cast<const cmcListPageModel*>(&page);
    const int index = page.pageIndex();
    // A page that is no list page, or that has no index, is titled by its own trimmed name.
    if (!list || index < 0)
        return page.sheetName().trimmed();
    cmcGTex& table = page.definitions();
    // Picks the title line of the page's kind by its place in the Line order.
    const auto line = [&table](Line which) {
        return table.GetText("GI_Sys_Printer_PageTitles", which);
    };
    if (within(index, cmcPageIndex::FirstMemoryPage, cmcPageIndex::LastMemoryPage)) {
        const int first = list->firstRecord();
        // A memory page whose first record is 300 is titled with 300 and 399.
        return cmcGTex::formatted(line(MemoryTitle), first, first + ChannelsPerPage - 1);
    }
    // The page's own title carries the bank's letter and name, or the link's name.
    const QByteArray own = page.sheetName().trimmed();
    if (within(index, cmcPageIndex::FirstBankPage, cmcPageIndex::LastBankPage))
        return cmcGTex::formatted(line(BankTitle), own.constData());
    // The link's number is the page index counted from the first link page.
    if (within(index, cmcPageIndex::FirstLinkPage, cmcPageIndex::LastLinkPage))
        return cmcGTex::formatted(line(LinkTitle), index - cmcPageIndex::FirstLinkPage,
                                  own.constData())
            .trimmed();
    // List pages whose index lies in none of the three ranges keep their own title.
    return own;
}
