// SPDX-License-Identifier: GPL-3.0-or-later
#include "cmcCellMatrix.h"

#include "cmcFatal.h"

void cmcCellMatrix::reset(int columnCount, int rowCount) {
    columns = columnCount;
    rows = rowCount;
    // Every slot is replaced by a default one, clearing cells and all selection bits; the row
    // table is left untouched.
    entries.assign(size_t(columns) * size_t(rows), Slot());
}

cmcCellMatrix::Slot& cmcCellMatrix::slot(int column, int row) {
    if (!contains(column, row))
        cmcFatal::stop("Illegal Cell selection");
    // Row-major: with 5 columns, cell (2, 3) is entry 3 * 5 + 2 = 17.
    return entries[size_t(row) * size_t(columns) + size_t(column)];
}

const cmcCellMatrix::Slot& cmcCellMatrix::slot(int column, int row) const {
    // Shares the bounds check, and so the fatal stop, of the non-const overload.
    return const_cast<cmcCellMatrix*>(this)->slot(column, row);
}

int cmcCellMatrix::ownerColumn(int column, int row) const {
    if (!contains(column, row))
        return -1;
    // Walks left from the cell: a selectable cell owns the run, and any cell that is neither
    // selectable nor a trailer ends it with -1.
    for (int c = column; c >= 0; --c) {
        const cmcCellObj& candidate = cell(c, row);
        if (candidate.selectable())
            return c;
        if (!candidate.trailer())
            return -1;
    }
    return -1;
}

bool cmcCellMatrix::anyMarked() const {
    for (const Slot& each : entries) {
        if (each.inCellRange || each.inLineRange)
            return true;
    }
    return false;
}

std::vector<bool> cmcCellMatrix::markedRows() const {
    std::vector<bool> marked(size_t(rows), false);
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].inCellRange || entries[i].inLineRange)
            marked[i / size_t(columns)] = true;
    }
    return marked;
}

void cmcCellMatrix::clearMarks() {
    for (Slot& each : entries)
        each.inCellRange = each.inLineRange = false;
}

void cmcCellMatrix::markLines(int firstColumn) {
    for (int row = 0; row < rows; ++row) {
        // Line marks are rewritten for every row, so rows without a cell of the range lose theirs;
        // columns left of firstColumn never get one.
        bool holdsRange = false;
        for (int column = 0; column < columns && !holdsRange; ++column)
            holdsRange = slot(column, row).inCellRange;
        for (int column = 0; column < columns; ++column)
            slot(column, row).inLineRange = holdsRange && column >= firstColumn;
    }
}
