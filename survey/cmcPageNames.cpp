// SPDX-License-Identifier: GPL-3.0-or-later
#include "cmcPageNames.h"

#include "cmcBankCaption.h"
#include "cmcPageIndex.h"

// The page ranges are tested before the switch. A memory page keeps its raw page index, while a
// bank or link page is numbered from the first page of its range, so FirstLinkPage + 2 gives
// "link:2".
QByteArray cmcPageNames::name(cmcGTex& table, int pageIndex) {
    using P = cmcPageIndex;
    if (pageIndex >= P::FirstMemoryPage && pageIndex <= P::LastMemoryPage)
        return "memory:" + QByteArray::number(pageIndex);
    if (pageIndex >= P::FirstBankPage && pageIndex <= P::LastBankPage)
        return "bank:" + QByteArray(1, cmcBankCaption::letter(table, pageIndex - P::FirstBankPage));
    if (pageIndex >= P::FirstLinkPage && pageIndex <= P::LastLinkPage)
        return "link:" + QByteArray::number(pageIndex - P::FirstLinkPage);
    switch (pageIndex) {
    case P::ScanEdgePage:
        return "scanedge";
    case P::AutoWritePage:
        return "autowrite";
    case P::CommonPage:
        return "common";
    case P::LinkNamePage:
        return "links";
    case BankNamePage:
        return "banknames";
    // Any index that no range or case matches is written as its bare number.
    default:
        return QByteArray::number(pageIndex);
    }
}
