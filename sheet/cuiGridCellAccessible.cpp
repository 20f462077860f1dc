// SPDX-License-Identifier: GPL-3.0-or-later
#include "cuiGridCellAccessible.h"

#include "cuiGrid.h"
#include "cuiGridAccessible.h"
#include "cuiGridClient.h"

#include <QWidget>
#include <QWindow>

cuiGridCellAccessible::cuiGridCellAccessible(cuiGrid* owner, int row, int column)
    : grid(owner), tableRow(row), tableColumn(column) {}

cuiGridAccessible* cuiGridCellAccessible::owner() const {
    // The QPointer turns null once the grid is destroyed, so every lookup that goes through the
    // owner then fails.
    if (!grid)
        return nullptr;
    return dynamic_cast<cuiGridAccessible*>(QAccessible::queryAccessibleInterface(grid.data()));
}

bool cuiGridCellAccessible::gridCell(int& gridColumn, int& gridRow) const {
    const cuiGridAccessible* table = owner();
    // This fails when the table is gone, or when the stored table position lies outside the
    // table's present shape.
    return table && table->gridCell(tableRow, tableColumn, gridColumn, gridRow);
}

bool cuiGridCellAccessible::isValid() const {
    int column;
    int row;
    return gridCell(column, row);
}

QWindow* cuiGridCellAccessible::window() const {
    // The accessible window is the one of the grid's top-level widget.
    return grid ? grid->window()->windowHandle() : nullptr;
}

QAccessibleInterface* cuiGridCellAccessible::parent() const {
    return owner();
}

QAccessibleInterface* cuiGridCellAccessible::table() const {
    return owner();
}

QString cuiGridCellAccessible::currentText() const {
    int column;
    int row;
    if (!gridCell(column, row))
        return {};
    const cuiGridClient& client = grid->client();
    // A column header gives its column's caption. The corner, with both coordinates at -1, uses
    // the caption of column 0.
    if (row < 0)
        return client.columnCaption(column < 0 ? 0 : column);
    if (column < 0)
        return client.rowCaption(row);
    return client.speech(column, row).text;
}

QString cuiGridCellAccessible::text(QAccessible::Text type) const {
    int column;
    int row;
    if (!gridCell(column, row))
        return {};
    switch (type) {
    case QAccessible::Name: {
        const QString now = currentText();
        // Only data cells record what was told, because announceChangedValues compares only them.
        if (isData())
            told = now;
        return now;
    }
    case QAccessible::Description:
        return isData() ? grid->client().speech(column, row).description : QString();
    default:
        return {};
    }
}

QRect cuiGridCellAccessible::rect() const {
    int column;
    int row;
    if (!gridCell(column, row))
        return {};
    // A header stands over the fixed rows or left of the fixed columns as a whole.
    const int firstColumn = column < 0 ? 0 : column;
    const int lastColumn = column < 0 ? grid->fixedColumns() - 1 : column;
    const int firstRow = row < 0 ? 0 : row;
    const int lastRow = row < 0 ? grid->fixedRows() - 1 : row;
    const QRect area =
        grid->cellRect(firstColumn, firstRow).united(grid->cellRect(lastColumn, lastRow));
    if (area.isEmpty())
        return {};
    // The grid's rectangles are in viewport coordinates, and assistive technology wants screen
    // ones.
    return QRect(grid->viewport()->mapToGlobal(area.topLeft()), area.size());
}

QAccessible::Role cuiGridCellAccessible::role() const {
    if (tableRow < 0)
        return QAccessible::ColumnHeader;
    if (tableColumn < 0)
        return QAccessible::RowHeader;
    return QAccessible::Cell;
}

QAccessible::State cuiGridCellAccessible::state() const {
    QAccessible::State state;
    int column;
    int row;
    if (!gridCell(column, row)) {
        state.invalid = true;
        return state;
    }
    // A cell scrolled out of view has an empty rect, so it reports as offscreen.
    state.offscreen = rect().isEmpty();
    state.readOnly = true;
    // Headers stay read-only and carry no focus or selection state.
    if (!isData())
        return state;
    const datCellSpeech speech = grid->client().speech(column, row);
    state.focusable = speech.states.testFlag(datCellSpeech::Selectable);
    state.selectable = state.focusable;
    // The focused state needs both grid focus and the cursor on this cell, which matches
    // focusChild.
    state.focused =
        grid->hasFocus() && column == grid->currentColumn() && row == grid->currentRow();
    state.selected = grid->client().cellSelected(column, row);
    state.editable = speech.states.testFlag(datCellSpeech::Editable);
    state.readOnly = !state.editable;
    state.disabled = speech.states.testFlag(datCellSpeech::Greyed);
    return state;
}

void* cuiGridCellAccessible::interface_cast(QAccessible::InterfaceType type) {
    // Headers offer no table cell interface, and no cell offers any other interface.
    if (type == QAccessible::TableCellInterface && isData())
        return static_cast<QAccessibleTableCellInterface*>(this);
    return nullptr;
}

bool cuiGridCellAccessible::isSelected() const {
    int column;
    int row;
    return isData() && gridCell(column, row) && grid->client().cellSelected(column, row);
}

QList<QAccessibleInterface*> cuiGridCellAccessible::columnHeaderCells() const {
    const cuiGridAccessible* table = owner();
    if (!table || !isData() || grid->fixedRows() == 0)
        return {};
    // The one column header sits in the header row at this cell's table column.
    return {table->child(table->indexOf(-1, tableColumn))};
}

QList<QAccessibleInterface*> cuiGridCellAccessible::rowHeaderCells() const {
    const cuiGridAccessible* table = owner();
    if (!table || !isData() || grid->fixedColumns() == 0)
        return {};
    return {table->child(table->indexOf(tableRow, -1))};
}
