// SPDX-License-Identifier: GPL-3.0-or-later
#include "cuiSheetPainter.h"

#include "cmcSheetModel.h"

// Works out, for one grid position, which cell's look fills it, and paints that look through
// cuiCellPainter. spanStart walks left over span cells to where the span starts, widening the
// rectangle by each column it passes. paint then takes the look and text from that owner cell, but
// the right rule from the painted column. The painter keeps references to the model and the
// widths, so both must outlive it.
cuiSheetPainter::cuiSheetPainter(const cmcSheetModel& sheetModel,
                                 const std::vector<int>& columnWidths)
    : model(sheetModel), widths(columnWidths) {}

int cuiSheetPainter::spanStart(int column, int row, QRect& area) const {
    int owner = column;
    // Column 0 is never walked past. Example: columns 3 and 4 span on from 2, with widths[3]=30
    // and widths[2]=40; from column 4 the left edge moves 30, then 40, and 2 is returned.
    while (owner > 0 && model.cellAt(owner, row).span()) {
        --owner;
        area.setLeft(area.left() - widths[size_t(owner)]);
    }
    return owner;
}

void cuiSheetPainter::paint(QPainter& painter, const cuiCellPainter::Context& context, int column,
                            int row, int owner, const QRect& area,
                            const Decoration& decoration) const {
    const cmcCellMatrix& cells = model.matrix();
    const bool spannedOnRight =
        column + 1 < cells.columnCount() && cells.cell(column + 1, row).span();
    datCellReq look = model.request(owner, row);
    look.selected = decoration.background == cuiCellPainter::Highlight ||
                    decoration.background == cuiCellPainter::CellTint;
    cuiCellPainter::Cell paint;
    paint.cell = look.cell;
    paint.rect = area;
    paint.background = decoration.background;
    // No rule is drawn where the next column carries the span on, so a spanned block shows one
    // rule at its right end.
    paint.rightRule = spannedOnRight ? cmcCellObj::RuleNone : cells.cell(column, row).rightRule();
    paint.text = model.shownText(look);
    paint.textColour = look.textColour;
    paint.warning = look.warningMark;
    paint.error = look.errorMark;
    paint.focusFrame = decoration.focusFrame;
    cuiCellPainter::paint(painter, context, paint);
}
