// SPDX-License-Identifier: GPL-3.0-or-later
#include "cmcBankPageModel.h"

#include "cmcBankTitle.h"
#include "cmcEvMan.h"
#include "cmcPageCall.h"
#include "cmcPageData.h"
#include "cmcPageIndex.h"

// A page index from FirstBankPage to LastBankPage gives the bank counted from 0, e.g.
// FirstBankPage + 3 gives bank 3; any other index gives NoBank (255).
cmcBankPageModel::cmcBankPageModel(cmcGTex& table, const cmcPageCall& call, cmcPageData& pageData)
    : cmcListPageModel(table, call, pageData),
      bank(call.pageIndex >= cmcPageIndex::FirstBankPage &&
                   call.pageIndex <= cmcPageIndex::LastBankPage
               ? call.pageIndex - cmcPageIndex::FirstBankPage
               : NoBank) {
    // Rows are positions, not records.
    setIndexBase(0);
}

void cmcBankPageModel::shown() {
    // PageShown is sent on every showing; the row operations raise the same event after they
    // change channels.
    data.events().Send(cmcEventId::PageShown);
}

QByteArray cmcBankPageModel::caption() const {
    return cmcBankTitle::title(data.image(), data.table(), bank);
}

QByteArray cmcBankPageModel::sheetName() const {
    return caption();
}

// The title from the base class stays when the caption is empty or all blanks, as it is for a page
// without a bank.
void cmcBankPageModel::styleKey(QByteArrayView group) {
    cmcListPageModel::styleKey(group);
    const QByteArray title = caption();
    if (!title.trimmed().isEmpty())
        setTitle(title);
}

int cmcBankPageModel::freeChannels() const {
    // Counted afresh from the image on each call, so it follows every channel change.
    return cmcBankTitle::freeChannels(data.image());
}

QByteArray cmcBankPageModel::titleText() const {
    return cmcBankTitle::label(data.image(), data.table(), bank, freeChannels());
}
