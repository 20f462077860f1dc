// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

class cmcBankPageModel;
class cmcCellHandler;
class cmcCommonPageModel;
class cmcFBitsDialog;
class cmcGTex;
class cmcListPageModel;
class cmcPageData;
class cmcSheetModel;
struct cmcPageCall;

// Creates the sheet model of the page a call text names, by its page class, with the cells
// that answer for it. Classes that do not exist give the plain sheet, which still addresses
// the records of its page; without a document every page is a plain sheet.
class cmcPageModels {
public:
    enum class Kind { Plain, List, Bank, Common };

    static Kind kindOf(const cmcPageCall& call, const cmcPageData* data);
    // Any page, as printing lays it out: the common page without its bank link dialog.
    static std::unique_ptr<cmcSheetModel> create(const cmcPageCall& call, cmcGTex& table,
                                                 cmcPageData* data);

    static std::unique_ptr<cmcListPageModel> listPage(const cmcPageCall& call, cmcGTex& table,
                                                      cmcPageData& data);
    static std::unique_ptr<cmcBankPageModel> bankPage(const cmcPageCall& call, cmcGTex& table,
                                                      cmcPageData& data);
    // `bankLinkDialog` runs for Enter on a bank link cell; without one those cells stay.
    static std::unique_ptr<cmcCommonPageModel> commonPage(const cmcPageCall& call, cmcGTex& table,
                                                          cmcPageData& data,
                                                          cmcFBitsDialog* bankLinkDialog);
    static std::unique_ptr<cmcSheetModel> plainPage(const cmcPageCall& call, cmcGTex& table,
                                                    cmcPageData* data);

private:
    static cmcCellHandler& fallback();
    static void addListCells(cmcListPageModel& model, const cmcPageCall& call, cmcPageData& data);
};
