// SPDX-License-Identifier: GPL-3.0-or-later
#include "iuiSh_ColCutBank.h"

#include "cmcEvent.h"

// The base keeps the model passed in, which is a cmcBankPageModel, so the downcast of listModel()
// is valid.
iuiSh_ColCutBank::iuiSh_ColCutBank(QWidget* owner, cuiDispatch* dispatch,
                                   std::unique_ptr<cmcBankPageModel> model, cmcPageData& pageData)
    : iuiSh_ColCut_A(owner, dispatch, std::move(model), pageData),
      bankPage(static_cast<const cmcBankPageModel&>(listModel())) {}

// The title is set again only when the caption or the free count differs from what was last shown;
// shownFree starts at 65535.
void iuiSh_ColCutBank::refreshTitle() {
    const QByteArray now = bankPage.caption();
    const int free = bankPage.freeChannels();
    if (now == shownCaption && free == shownFree)
        return;
    shownCaption = now;
    shownFree = free;
    setTitleText(bankPage.titleText());
}

// The base class answers its questions first; the title is checked only when the page is shown or
// its index changes.
void iuiSh_ColCutBank::notification(cmcEvent& event) {
    iuiSh_ColCut_A::notification(event);
    if (event.id() == cmcEventId::PageShown || event.id() == cmcEventId::PageIndex)
        refreshTitle();
}
