// SPDX-License-Identifier: GPL-3.0-or-later
#include "cmcColCutModel.h"

// One hidden cell anywhere in the column hides the whole column; a sheet with no rows hides none.
bool cmcColCutModel::columnHidden(int column) const {
    const cmcCellMatrix& cells = matrix();
    for (int row = 0; row < cells.rowCount(); ++row) {
        if (hiddenCell(cells.cell(column, row)))
            return true;
    }
    return false;
}

void cmcColCutModel::fillPass() {
    // The base pass runs first, so the widths and selectability set below replace whatever it gave
    // these columns.
    cmcSheetModel::fillPass();
    cmcCellMatrix& cells = matrix();
    for (int column = 0; column < cells.columnCount(); ++column) {
        if (!columnHidden(column))
            continue;
        setColumnWidth(column, 0);
        // Every cell is made unselectable, so the cursor never lands in a 0-wide column.
        for (int row = 0; row < cells.rowCount(); ++row)
            cells.cell(column, row).setSelectable(false);
    }
}
