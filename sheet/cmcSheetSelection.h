// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

class cmcSheetModel;

// The cells chosen on a sheet beyond the cursor: a block stretched from an anchor with Shift or
// the mouse, or a range a cell's handler asks for. The marks live in the model's cell matrix;
// on sheets that select lines, a marked cell marks its whole line from the first column after
// the fixed ones.
class cmcSheetSelection {
public:
    // A cursor move stretches the block from the anchor, or starts a new block at the cursor.
    enum class Move { Start, Extend };

    explicit cmcSheetSelection(cmcSheetModel& model);

    bool inRangeMode() const { return rangeMode; }
    // Whether the cell lies in a block chosen with the mouse or Shift, beyond the cursor alone.
    bool inSelectedBlock(int column, int row) const;
    // Nothing marked, the anchor on the cursor: a page freshly laid out.
    void restart(int column, int row);
    // The cursor moved between two cells of the matrix; a block extends only between cells
    // that take part in blocks. The rows to repaint: those whose marks changed, and every row
    // of a stretched block.
    std::vector<int> follow(int oldColumn, int oldRow, int column, int row, Move move);
    // Marks the selectable cells with `link` whose index lies in first..last as a range.
    void selectRange(int link, int first, int last);
    // Drops every mark; true when anything was marked or a range was on.
    bool clear();

private:
    void stretch(int oldColumn, int oldRow, int column, int row);
    void startAt(int oldColumn, int oldRow, int column, int row);
    void markLines();

    cmcSheetModel& sheet;
    bool rangeMode = false;
    int anchorColumn = -1;
    int anchorRow = -1;
};
