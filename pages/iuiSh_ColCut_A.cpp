// SPDX-License-Identifier: GPL-3.0-or-later
#include "iuiSh_ColCut_A.h"

#include "cmcEvMan.h"
#include "cmcEvent.h"
#include "cmcPageData.h"

// listPage refers to the model that cuiSheet now owns; the cast holds because only a
// cmcListPageModel is taken.
iuiSh_ColCut_A::iuiSh_ColCut_A(QWidget* owner, cuiDispatch* dispatch,
                               std::unique_ptr<cmcListPageModel> model, cmcPageData& pageData)
    : cuiSheet(owner, dispatch, 0, 0, std::move(model)), data(pageData),
      listPage(static_cast<const cmcListPageModel&>(cuiSheet::model())) {}

// Only Question events are answered. The index is given both for the common PageIndex question and
// for the question of this page's class, ListPageIndex here or one a subclass names.
void iuiSh_ColCut_A::notification(cmcEvent& event) {
    cuiSheet::notification(event);
    if (event.mode != cmcEvent::Question)
        return;
    if (event.id() == cmcEventId::PageTitle) {
        const QByteArray title = listPage.sheetName();
        data.events().AnswerData(title.constData(), int32_t(title.size()));
    } else if (event.id() == cmcEventId::PageIndex || event.id() == indexQuestion()) {
        data.events().Answer(listPage.pageIndex());
    }
}
