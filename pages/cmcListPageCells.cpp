// SPDX-License-Identifier: GPL-3.0-or-later
#include "cmcListPageCells.h"

#include "cmcAutoWriteFields.h"
#include "cmcBankCells.h"
#include "cmcLinkNameCells.h"
#include "cmcMemFields.h"
#include "cmcPageIndex.h"
#include "cmcScanEdgeFields.h"
#include "cmcScanLinkCells.h"

std::unique_ptr<cmcCellHandler> cmcListPageCells::create(int pageIndex, cmcPageData& data,
                                                         cmcCellHandler& fallback) {
    using P = cmcPageIndex;
    // The tests run in order, and the first range that contains the index decides. Only the bank
    // family is also given the page index.
    if (pageIndex >= P::FirstMemoryPage && pageIndex <= P::LastMemoryPage)
        return std::make_unique<cmcMemFields>(data, fallback);
    if (pageIndex >= P::FirstBankPage && pageIndex <= P::LastBankPage)
        return std::make_unique<cmcBankCells>(data, pageIndex, fallback);
    if (pageIndex == P::ScanEdgePage)
        return std::make_unique<cmcScanEdgeFields>(data, fallback);
    // All scan link pages share one family, whichever link the page shows.
    if (pageIndex >= P::FirstLinkPage && pageIndex <= P::LastLinkPage)
        return std::make_unique<cmcScanLinkCells>(data, fallback);
    if (pageIndex == P::AutoWritePage)
        return std::make_unique<cmcAutoWriteFields>(data, fallback);
    if (pageIndex == P::LinkNamePage)
        return std::make_unique<cmcLinkNameCells>(data, fallback);
    // An index outside every range, such as the common settings page, gets a null pointer. The
    // caller must then use its own handlers.
    return nullptr;
}
