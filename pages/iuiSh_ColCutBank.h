// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cmcBankPageModel.h"
#include "iuiSh_ColCut_A.h"

// The window of a bank's page: its title bar names the bank and counts the memory channels
// still free, kept current whenever the page is shown or refreshed.
class iuiSh_ColCutBank : public iuiSh_ColCut_A {
    Q_OBJECT
public:
    iuiSh_ColCutBank(QWidget* owner, cuiDispatch* dispatch, std::unique_ptr<cmcBankPageModel> model,
                     cmcPageData& data);

    const cmcBankPageModel& bankModel() const { return bankPage; }

protected:
    void notification(cmcEvent& event) override;
    cmcEventId indexQuestion() const override { return cmcEventId::BankPageIndex; }

private:
    void refreshTitle();

    const cmcBankPageModel& bankPage;
    QByteArray shownCaption;
    int shownFree = 65535;
};
