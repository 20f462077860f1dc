// SPDX-License-Identifier: GPL-3.0-or-later
#include "cuiSavedWidths.h"

#include "cmcSheetModel.h"
#include "cuiColumnWidths.h"

#include <QMap>

QByteArray cuiSavedWidths::storeName(const cmcSheetModel& model) {
    return cuiColumnWidths::storeName(model.definitions(), model.callText());
}

// Does nothing for a sheet without a store name. Otherwise it applies each saved width to its
// column, skipping columns not selectable on the reference row.
void cuiSavedWidths::load(cmcSheetModel& model, const PrintFont& font) {
    const QByteArray name = storeName(model);
    if (name.isEmpty())
        return;
    const cmcCellMatrix& cells = model.matrix();
    // The reference is the first row after the fixed rows, limited to the last row of the matrix.
    const int reference = std::min(model.style().fixedRows, cells.rowCount() - 1);
    const QMap<int, int> widths = cuiColumnWidths::load(name);
    for (auto it = widths.begin(); it != widths.end(); ++it) {
        if (!cells.selectable(it.key(), reference))
            continue;
        int width = it.value();
        // On paper, the saved screen width is converted to the printer's font. It never exceeds
        // the column's laid-out width.
        if (model.isPrinting())
            width = std::min(model.columnWidth(it.key()),
                             cuiColumnWidths::printedWidth(width, font.points, font.pixelRatio,
                                                           cmcSheetModel::fontPercentage()));
        model.setColumnWidth(it.key(), width);
    }
}
