// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cmcSheetModel.h"

class cmcPageData;
struct cmcPageCall;

// The common settings page: its title line chosen by its index, and lines kept or skipped by
// the destination directives.
class cmcCommonPageModel : public cmcSheetModel {
public:
    cmcCommonPageModel(cmcGTex& table, const cmcPageCall& call, cmcPageData& data);

    int pageIndex() const override;

protected:
    void styleKey(QByteArrayView group) override;
    void directiveKey(QByteArrayView group) override;

private:
    cmcPageData& data;
};
