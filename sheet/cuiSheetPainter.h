// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cuiCellPainter.h"

#include <QRect>
#include <vector>

class QPainter;
class cmcSheetModel;

// Paints the cells of a laid-out sheet model, on screen, into a preview and on paper. A cell
// that a span carries on from its left is painted from the cell the span starts at; what the
// cell shows comes from the model's value provider.
class cuiSheetPainter {
public:
    // What the page adds to a cell's own look: the cursor's or a block's background, and the
    // cursor's frame.
    struct Decoration {
        cuiCellPainter::Background background = cuiCellPainter::Own;
        bool focusFrame = false;
    };

    cuiSheetPainter(const cmcSheetModel& model, const std::vector<int>& columnWidths);

    // The column of the cell whose look fills `area` at (column, row): `area` grows left to
    // the start of the span.
    int spanStart(int column, int row, QRect& area) const;
    void paint(QPainter& painter, const cuiCellPainter::Context& context, int column, int row,
               int owner, const QRect& area, const Decoration& decoration) const;

private:
    const cmcSheetModel& model;
    const std::vector<int>& widths;
};
