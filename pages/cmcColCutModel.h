// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cmcSheetModel.h"

// A list page's sheet whose columns can vanish: a column with a hidden cell is 0 wide (with a
// 0-wide neighbour on its left kept so) and none of its cells is selectable, so the cursor
// skips it.
class cmcColCutModel : public cmcSheetModel {
public:
    using cmcSheetModel::cmcSheetModel;

protected:
    void fillPass() override;
    virtual bool hiddenCell(const cmcCellObj& cell) const {
        (void)cell;
        return false;
    }

private:
    bool columnHidden(int column) const;
};
