// SPDX-License-Identifier: GPL-3.0-or-later
#include "cmcSheetSelection.h"

#include "cmcSheetModel.h"

#include <algorithm>

cmcSheetSelection::cmcSheetSelection(cmcSheetModel& model) : sheet(model) {}

bool cmcSheetSelection::inSelectedBlock(int column, int row) const {
    const cmcCellMatrix& cells = sheet.matrix();
    // Outside range mode no cell counts as in a block, even when marks remain on the matrix.
    if (!rangeMode || !cells.contains(column, row))
        return false;
    const cmcCellMatrix::Slot& slot = cells.slot(column, row);
    return slot.inCellRange || slot.inLineRange;
}

void cmcSheetSelection::restart(int column, int row) {
    // Clears every mark and makes the given cell the anchor for the next extend.
    sheet.matrix().clearMarks();
    rangeMode = false;
    anchorColumn = column;
    anchorRow = row;
}

std::vector<int> cmcSheetSelection::follow(int oldColumn, int oldRow, int column, int row,
                                           Move move) {
    // Sheets without multi-select mark nothing and ask for no row to be repainted.
    if (sheet.style().multiSelect == datSheetStyle::SelectNone)
        return {};
    cmcCellMatrix& cells = sheet.matrix();
    // Extends only for an Extend move from a cell inside the matrix, with both cells multi-select
    // and an anchor set; otherwise the selection starts over at the new cell.
    const bool extend = move == Move::Extend && cells.contains(oldColumn, oldRow) &&
                        cells.slot(oldColumn, oldRow).multiSelect &&
                        cells.slot(column, row).multiSelect && anchorColumn >= 0;
    const std::vector<bool> before = cells.markedRows();
    if (extend)
        stretch(oldColumn, oldRow, column, row);
    else
        startAt(oldColumn, oldRow, column, row);
    // The cursor cell is marked in both cases, so a single cell counts as a range of one.
    cells.slot(column, row).inCellRange = true;
    markLines();
    // Only rows whose marks changed are repainted, so a plain cursor move stays cheap.
    const std::vector<bool> after = cells.markedRows();
    // While extending, every row of the box spanning anchor, old and new cursor is repainted,
    // since its cells can change while the row stays marked.
    const int boxTop = std::min({anchorRow, oldRow, row});
    const int boxBottom = std::max({anchorRow, oldRow, row});
    std::vector<int> changed;
    for (int r = 0; r < cells.rowCount(); ++r) {
        if (before[size_t(r)] != after[size_t(r)] || (extend && r >= boxTop && r <= boxBottom))
            changed.push_back(r);
    }
    return changed;
}

// Cells in the rectangle from the anchor to the cursor are marked; those of the rectangle the
// last cursor made are cleared.
void cmcSheetSelection::stretch(int oldColumn, int oldRow, int column, int row) {
    cmcCellMatrix& cells = sheet.matrix();
    // The rectangle from anchor to cursor stays marked; the sweep covers the box of anchor, old
    // and new cursor, so cells the old rectangle left behind are cleared. Anchor (1,1), old (4,4),
    // new (2,2): columns and rows 1 to 4 are swept, and only 1 to 2 stay marked.
    const auto [lowColumn, highColumn] = std::minmax(anchorColumn, column);
    const auto [lowRow, highRow] = std::minmax(anchorRow, row);
    const int boxLeft = std::min({anchorColumn, oldColumn, column});
    const int boxRight = std::max({anchorColumn, oldColumn, column});
    for (int r = std::min({anchorRow, oldRow, row}); r <= std::max({anchorRow, oldRow, row}); ++r) {
        for (int c = boxLeft; c <= boxRight; ++c)
            cells.slot(c, r).inCellRange =
                c >= lowColumn && c <= highColumn && r >= lowRow && r <= highRow;
    }
    rangeMode = true;
}

void cmcSheetSelection::startAt(int oldColumn, int oldRow, int column, int row) {
    cmcCellMatrix& cells = sheet.matrix();
    // Leaving range mode clears every mark; otherwise only the old cursor's single mark is
    // dropped.
    if (rangeMode)
        cells.clearMarks();
    else if (cells.contains(oldColumn, oldRow))
        cells.slot(oldColumn, oldRow).inCellRange = false;
    rangeMode = false;
    anchorColumn = column;
    anchorRow = row;
}

void cmcSheetSelection::markLines() {
    if (sheet.style().multiSelect == datSheetStyle::SelectLine)
        sheet.matrix().markLines(sheet.fixedColumns());
}

void cmcSheetSelection::selectRange(int link, int first, int last) {
    cmcCellMatrix& cells = sheet.matrix();
    for (int row = 0; row < cells.rowCount(); ++row) {
        for (int column = 0; column < cells.columnCount(); ++column) {
            const cmcCellObj& cell = cells.cell(column, row);
            // Every selectable cell with the link and an index from first to last, both included,
            // joins the range; with first above last none does.
            if (cell.selectable() && cell.link() == link && cell.index() >= first &&
                cell.index() <= last)
                cells.slot(column, row).inCellRange = true;
        }
    }
    rangeMode = true;
    markLines();
}

bool cmcSheetSelection::clear() {
    cmcCellMatrix& cells = sheet.matrix();
    // Tells the caller whether there was anything to clear, and so whether to repaint.
    const bool marked = rangeMode || cells.anyMarked();
    cells.clearMarks();
    rangeMode = false;
    return marked;
}
