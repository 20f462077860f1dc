// SPDX-License-Identifier: GPL-3.0-or-later
#include "cmcPageModels.h"

#include "cmcBankNameCells.h"
#include "cmcBankPageModel.h"
#include "cmcCommonCells.h"
#include "cmcCommonPageModel.h"
#include "cmcListPageCells.h"
#include "cmcMiscLinks.h"
#include "cmcPageCall.h"

// Without the program's handler (printing from the command line, tests of single pages) the
// links every sheet may hold are still answered.
cmcCellHandler& cmcPageModels::fallback() {
    // This is a function-local static, built on the first call and shared afterwards; whenever
    // cmcCellHandler::app() returns a handler, that handler takes precedence on this call.
    static cmcMiscLinks common;
    cmcCellHandler* program = cmcCellHandler::app();
    return program ? *program : common;
}

cmcPageModels::Kind cmcPageModels::kindOf(const cmcPageCall& call, const cmcPageData* data) {
    // Without a document the page class in the call is ignored, so every page is built as a plain
    // sheet.
    if (!data)
        return Kind::Plain;
    // St_ColCut and St_PLink both map to the list model.
    if (call.pageType == "St_ColCut" || call.pageType == "St_PLink")
        return Kind::List;
    if (call.pageType == "St_CCBank")
        return Kind::Bank;
    if (call.pageType == "St_Common")
        return Kind::Common;
    return Kind::Plain;
}

std::unique_ptr<cmcSheetModel> cmcPageModels::create(const cmcPageCall& call, cmcGTex& table,
                                                     cmcPageData* data) {
    switch (kindOf(call, data)) {
    case Kind::List:
        return listPage(call, table, *data);
    case Kind::Bank:
        return bankPage(call, table, *data);
    case Kind::Common:
        // create passes no dialog, so bank link cells on a common page built here stay unchanged
        // on Enter.
        return commonPage(call, table, *data, nullptr);
    case Kind::Plain:
        break;
    }
    // Plain also hands data through, so a bank name sheet still gets its cells in plainPage.
    return plainPage(call, table, data);
}

void cmcPageModels::addListCells(cmcListPageModel& model, const cmcPageCall& call,
                                 cmcPageData& data) {
    // cmcListPageCells::create may return nothing for a page index; the model is then returned
    // without a value provider being set here.
    if (auto cells = cmcListPageCells::create(call.pageIndex, data, fallback()))
        model.setValueProvider(std::move(cells));
}

std::unique_ptr<cmcListPageModel> cmcPageModels::listPage(const cmcPageCall& call, cmcGTex& table,
                                                          cmcPageData& data) {
    auto model = std::make_unique<cmcListPageModel>(table, call, data);
    addListCells(*model, call, data);
    return model;
}

std::unique_ptr<cmcBankPageModel> cmcPageModels::bankPage(const cmcPageCall& call, cmcGTex& table,
                                                          cmcPageData& data) {
    // A bank model is passed as a list model, so bank pages get their cells from cmcListPageCells
    // by page index, just as list pages do.
    auto model = std::make_unique<cmcBankPageModel>(table, call, data);
    addListCells(*model, call, data);
    return model;
}

std::unique_ptr<cmcCommonPageModel> cmcPageModels::commonPage(const cmcPageCall& call,
                                                              cmcGTex& table, cmcPageData& data,
                                                              cmcFBitsDialog* bankLinkDialog) {
    auto model = std::make_unique<cmcCommonPageModel>(table, call, data);
    // Unlike the list pages, the common page always gets a value provider here; the dialog pointer
    // may be null.
    model->setValueProvider(std::make_unique<cmcCommonCells>(data, fallback(), bankLinkDialog));
    return model;
}

std::unique_ptr<cmcSheetModel> cmcPageModels::plainPage(const cmcPageCall& call, cmcGTex& table,
                                                        cmcPageData* data) {
    // A plain sheet addresses its records through the call: the identity becomes the call argument
    // and the first record number the index base.
    auto model = std::make_unique<cmcSheetModel>(table, call.sheetKey);
    model->setCallArgument(call.identity);
    model->setIndexBase(call.firstRecord);
    // The bank name sheet is recognised by its sheet key rather than by a page class, and gets
    // cells only when a document exists.
    if (data && call.sheetKey == "GI_Sheet_BankName")
        model->setValueProvider(std::make_unique<cmcBankNameCells>(*data, fallback()));
    return model;
}
