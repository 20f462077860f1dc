// SPDX-License-Identifier: GPL-3.0-or-later
#include "iuiPageFactory.h"

#include "cmcBankPageModel.h"
#include "cmcCommonPageModel.h"
#include "cmcPageCall.h"
#include "cmcPageModels.h"
#include "cuiFBitsR.h"
#include "iuiRowCommands.h"
#include "iuiSh_ColCutBank.h"
#include "iuiSh_ColCut_A.h"
#include "iuiSh_Common.h"

namespace {

// The row commands go in front of a list page's cells, when the page has cells of its own.
std::unique_ptr<cuiSheet> withRowCommands(std::unique_ptr<iuiSh_ColCut_A> page, cmcPageData& data) {
    // Row commands are put in front only when the model has cells; otherwise the page is returned
    // without them. The handler keeps references to the page, the data and the cells, so it must
    // not outlive them.
    if (cmcCellHandler* cells = page->model().valueProvider())
        page->setFrontHandler(std::make_unique<iuiRowCommands>(*page, data, *cells));
    return page;
}

} // namespace

// The List, Bank and Common cases dereference `data`, so they rely on kindOf giving Plain when
// there is no document, as the header says.
std::unique_ptr<cuiSheet> iuiPageFactory::create(const cmcPageCall& call, QWidget* owner,
                                                 cuiDispatch* dispatch, cmcGTex& table,
                                                 cmcPageData* data) {
    switch (cmcPageModels::kindOf(call, data)) {
    case cmcPageModels::Kind::List:
        return withRowCommands(
            std::make_unique<iuiSh_ColCut_A>(owner, dispatch,
                                             cmcPageModels::listPage(call, table, *data), *data),
            *data);
    case cmcPageModels::Kind::Bank:
        return withRowCommands(
            std::make_unique<iuiSh_ColCutBank>(owner, dispatch,
                                               cmcPageModels::bankPage(call, table, *data), *data),
            *data);
    case cmcPageModels::Kind::Common: {
        // The dialog is made before the model so that the model can be given a pointer to it;
        // ownership then moves into the sheet.
        auto dialog = std::make_unique<cuiFBitsR>(table);
        auto model = cmcPageModels::commonPage(call, table, *data, dialog.get());
        return std::make_unique<iuiSh_Common>(owner, dispatch, std::move(model), *data,
                                              std::move(dialog));
    }
    // Plain breaks out to the plain sheet below, which also gets `data` as a pointer that may be
    // null.
    case cmcPageModels::Kind::Plain:
        break;
    }
    return std::make_unique<cuiSheet>(owner, dispatch, 0, 0,
                                      cmcPageModels::plainPage(call, table, data));
}
