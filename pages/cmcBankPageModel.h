// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cmcListPageModel.h"

// A bank's page: its rows are the bank's 100 positions, and its title names the bank and
// counts the memory channels still free. Showing it tells the program, so that titles that
// count free channels catch up.
class cmcBankPageModel : public cmcListPageModel {
public:
    static constexpr int NoBank = 255;

    cmcBankPageModel(cmcGTex& table, const cmcPageCall& call, cmcPageData& data);

    void shown() override;
    int bankNumber() const { return bank; }
    int rowBank() const override { return bank == NoBank ? -1 : bank; }
    QByteArray sheetName() const override;
    // The bank's caption, as the receiver names it.
    QByteArray caption() const;
    // The caption with its leading blank, six blanks and the free channel count.
    QByteArray titleText() const;
    int freeChannels() const;

protected:
    void styleKey(QByteArrayView group) override;

private:
    int bank;
};
