// SPDX-License-Identifier: GPL-3.0-or-later
#include "iuiSh_Common.h"

#include "cmcEvMan.h"
#include "cmcEvent.h"
#include "cmcPageData.h"
#include "cmcPageIndex.h"
#include "cuiFBitsR.h"

// Takes ownership of the bank link dialog and makes this sheet its owner, so `dialog` must not be
// null.
iuiSh_Common::iuiSh_Common(QWidget* owner, cuiDispatch* dispatch,
                           std::unique_ptr<cmcCommonPageModel> model, cmcPageData& pageData,
                           std::unique_ptr<cuiFBitsR> dialog)
    : cuiSheet(owner, dispatch, 0, 0, std::move(model)), data(pageData),
      bankLinkDialog(std::move(dialog)) {
    bankLinkDialog->setOwner(this);
}

// Defined here, where cuiFBitsR is a complete type, because the header only declares it and the
// unique_ptr must be able to delete it.
iuiSh_Common::~iuiSh_Common() = default;

// The index answered is always CommonPage, not one taken from the model; this page answers no
// index question of its own.
void iuiSh_Common::notification(cmcEvent& event) {
    cuiSheet::notification(event);
    if (event.mode != cmcEvent::Question)
        return;
    if (event.id() == cmcEventId::PageTitle) {
        const QByteArray title = model().sheetName();
        data.events().AnswerData(title.constData(), int32_t(title.size()));
    } else if (event.id() == cmcEventId::PageIndex) {
        data.events().Answer(cmcPageIndex::CommonPage);
    }
}
