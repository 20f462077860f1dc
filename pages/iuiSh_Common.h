// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cmcCommonPageModel.h"
#include "cuiSheet.h"

#include <memory>

class cmcPageData;
class cuiFBitsR;

// The window of the common settings page: it owns the bank link dialog its cells open, and
// answers the program's questions for the page's title and index while it is open.
class iuiSh_Common : public cuiSheet {
    Q_OBJECT
public:
    iuiSh_Common(QWidget* owner, cuiDispatch* dispatch, std::unique_ptr<cmcCommonPageModel> model,
                 cmcPageData& data, std::unique_ptr<cuiFBitsR> bankLinkDialog);
    ~iuiSh_Common() override;

protected:
    void notification(cmcEvent& event) override;

private:
    cmcPageData& data;
    std::unique_ptr<cuiFBitsR> bankLinkDialog;
};
