// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

class cmcSheetModel;

// The column widths the user set on a sheet, applied to its model as it is laid out: only to
// columns selectable on the first row after the fixed ones, and on paper never wider than the
// laid-out column, at the printer's font.
class cuiSavedWidths {
public:
    // The printer's font size in points and its pixels per inch over the screen's.
    struct PrintFont {
        int points = 10;
        double pixelRatio = 1.0;
    };

    // The store's name of the model's sheet; empty when the sheet keeps no widths.
    static QByteArray storeName(const cmcSheetModel& model);
    // `font` counts only for a model laid out for printing.
    static void load(cmcSheetModel& model, const PrintFont& font);
};
