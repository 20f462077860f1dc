// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cmcEventId.h"
#include "cmcListPageModel.h"
#include "cuiSheet.h"

class cmcPageData;

// The window of a list page: it answers the program's questions for the page's title and
// index while it is open.
class iuiSh_ColCut_A : public cuiSheet {
    Q_OBJECT
public:
    iuiSh_ColCut_A(QWidget* owner, cuiDispatch* dispatch, std::unique_ptr<cmcListPageModel> model,
                   cmcPageData& data);

    const cmcListPageModel& listModel() const { return listPage; }

protected:
    void notification(cmcEvent& event) override;
    // The page-index question of its own that the page answers besides the common one.
    virtual cmcEventId indexQuestion() const { return cmcEventId::ListPageIndex; }

    cmcPageData& data;

private:
    const cmcListPageModel& listPage;
};
