// SPDX-License-Identifier: GPL-3.0-or-later
#include "cuiGridAccessible.h"

#include "cuiAccessibility.h"
#include "cuiGrid.h"
#include "cuiGridCellAccessible.h"
#include "cuiGridClient.h"

cuiGridAccessible::cuiGridAccessible(cuiGrid* grid) : QAccessibleWidget(grid, QAccessible::Table) {}

// Deleting every cell made so far here keeps registered cell interfaces from outliving the table
// and pointing at a table that is gone.
cuiGridAccessible::~cuiGridAccessible() {
    dropCells();
}

// Any other object gets null, so Qt goes on to its other factories.
QAccessibleInterface* cuiGridAccessible::create(const QString&, QObject* object) {
    if (auto* grid = qobject_cast<cuiGrid*>(object))
        return new cuiGridAccessible(grid);
    return nullptr;
}

// While nothing listens this returns null before querying, so callers do not create the table's
// interface just to announce into silence. The cast also yields null when the grid's interface is
// of some other type.
cuiGridAccessible* cuiGridAccessible::of(cuiGrid* grid) {
    if (!cuiAccessibility::listening())
        return nullptr;
    return dynamic_cast<cuiGridAccessible*>(QAccessible::queryAccessibleInterface(grid));
}

cuiGrid* cuiGridAccessible::grid() const {
    return static_cast<cuiGrid*>(widget());
}

// Fixed columns and zero-width columns are left out. For example, with one fixed column and widths
// {30, 50, 0, 40}, the shown columns are {1, 3}.
std::vector<int> cuiGridAccessible::shownColumns() const {
    std::vector<int> shown;
    const cuiGrid* view = grid();
    for (int column = view->fixedColumns(); column < view->columnCount(); ++column) {
        if (view->columnWidth(column) > 0)
            shown.push_back(column);
    }
    return shown;
}

int cuiGridAccessible::columnCount() const {
    return int(shownColumns().size());
}

int cuiGridAccessible::rowCount() const {
    // The clamp keeps the count at zero when the fixed rows number as many as the rows or more.
    return std::max(0, grid()->rowCount() - grid()->fixedRows());
}

// Row -1 counts only when fixed rows exist, and column -1 only when fixed columns exist. With two
// fixed rows and shown columns {1, 3}, table cell (0, 1) maps to grid row 2 and grid column 3. A
// header maps to -1.
bool cuiGridAccessible::gridCell(int row, int column, int& gridColumn, int& gridRow) const {
    const cuiGrid* view = grid();
    const std::vector<int> shown = shownColumns();
    const bool headerRow = row == -1 && view->fixedRows() > 0;
    const bool headerColumn = column == -1 && view->fixedColumns() > 0;
    if ((row < 0 && !headerRow) || (column < 0 && !headerColumn) || row >= rowCount() ||
        column >= int(shown.size()))
        return false;
    gridRow = row < 0 ? -1 : view->fixedRows() + row;
    gridColumn = column < 0 ? -1 : shown[size_t(column)];
    return true;
}

int cuiGridAccessible::headerRows() const {
    return grid()->fixedRows() > 0 ? 1 : 0;
}

int cuiGridAccessible::headerColumns() const {
    return grid()->fixedColumns() > 0 ? 1 : 0;
}

// Each row is as wide as the shown columns plus the header column. With one header row, one header
// column and two shown columns, the width is 3, so indexOf(0, 1) = 1*3 + 1 + 1 = 5 and indexOf(-1,
// -1) = 0, the corner.
int cuiGridAccessible::indexOf(int row, int column) const {
    return (row + headerRows()) * (columnCount() + headerColumns()) + column + headerColumns();
}

// Headers cannot be reached from grid coordinates. Fixed and hidden columns are not among the
// shown columns, and fixed rows fall below zero, so all of them give -1.
int cuiGridAccessible::childIndexOf(int gridColumn, int gridRow) const {
    const std::vector<int> shown = shownColumns();
    const auto found = std::find(shown.begin(), shown.end(), gridColumn);
    const int row = gridRow - grid()->fixedRows();
    if (found == shown.end() || row < 0 || row >= rowCount())
        return -1;
    return indexOf(row, int(found - shown.begin()));
}

int cuiGridAccessible::childCount() const {
    return (rowCount() + headerRows()) * (columnCount() + headerColumns());
}

QAccessibleInterface* cuiGridAccessible::child(int index) const {
    if (index < 0 || index >= childCount())
        return nullptr;
    // Cells are cached by child index, so asking twice returns the same interface. The map is
    // mutable so that this const lookup can fill it.
    if (const auto known = cells.find(index); known != cells.end())
        return QAccessible::accessibleInterface(known->second);
    // This reverses indexOf. With a width of 3 and one header row and column, index 5 gives row
    // 5/3 - 1 = 0 and column 5%3 - 1 = 1.
    const int width = columnCount() + headerColumns();
    auto* made = new cuiGridCellAccessible(grid(), index / width - headerRows(),
                                           index % width - headerColumns());
    cells[index] = QAccessible::registerAccessibleInterface(made);
    return made;
}

int cuiGridAccessible::indexOfChild(const QAccessibleInterface* child) const {
    const auto* cell = dynamic_cast<const cuiGridCellAccessible*>(child);
    // A cell whose position no longer fits the table's shape has no index.
    if (!cell || !cell->isValid())
        return -1;
    return indexOf(cell->rowIndex(), cell->columnIndex());
}

QAccessibleInterface* cuiGridAccessible::cellAt(int row, int column) const {
    // Only data cells are accepted here; negative header positions are refused.
    if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
        return nullptr;
    return child(indexOf(row, column));
}

QAccessibleInterface* cuiGridAccessible::childAt(int x, int y) const {
    const cuiGrid* view = grid();
    int column;
    int row;
    // Assistive technology gives screen coordinates, and cellAt wants viewport ones. A fixed cell
    // gives child index -1, and child turns that into null.
    if (!view->cellAt(view->viewport()->mapFromGlobal(QPoint(x, y)), column, row))
        return nullptr;
    return child(childIndexOf(column, row));
}

QAccessibleInterface* cuiGridAccessible::focusChild() const {
    const cuiGrid* view = grid();
    // A grid without focus reports no focused cell, even though it still has a cursor.
    if (!view->hasFocus())
        return nullptr;
    return child(childIndexOf(view->currentColumn(), view->currentRow()));
}

void* cuiGridAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

int cuiGridAccessible::selectedCellCount() const {
    return int(selectedCells().size());
}

QList<QAccessibleInterface*> cuiGridAccessible::selectedCells() const {
    QList<QAccessibleInterface*> chosen;
    const cuiGrid* view = grid();
    // Every data row and every shown column is asked of the client, so the cost grows with rows
    // times columns. shownColumns is also rebuilt for each row.
    for (int row = view->fixedRows(); row < view->rowCount(); ++row) {
        for (const int column : shownColumns()) {
            if (view->client().cellSelected(column, row))
                chosen.append(child(childIndexOf(column, row)));
        }
    }
    return chosen;
}

QString cuiGridAccessible::columnDescription(int column) const {
    int gridColumn;
    int gridRow;
    // Table row 0 only serves to resolve the column, so a grid with no data rows describes no
    // column.
    return gridCell(0, column, gridColumn, gridRow) ? grid()->client().columnCaption(gridColumn)
                                                    : QString();
}

QString cuiGridAccessible::rowDescription(int row) const {
    int gridColumn;
    int gridRow;
    // Likewise, a grid with no shown columns describes no row.
    return gridCell(row, 0, gridColumn, gridRow) ? grid()->client().rowCaption(gridRow) : QString();
}

void cuiGridAccessible::modelChange(QAccessibleTableModelChangeEvent*) {
    // After a change of shape the old indices mean other cells, so every cached cell is dropped
    // and made afresh when asked for.
    dropCells();
}

void cuiGridAccessible::dropCells() {
    for (const auto& [index, id] : cells)
        QAccessible::deleteAccessibleInterface(id);
    cells.clear();
}

void cuiGridAccessible::announceChangedValues() {
    // Telling may make new cells, which must not disturb this walk.
    const auto known = cells;
    // Only cells whose name has been given out are compared, so cells that no one has read are
    // never announced.
    for (const auto& [index, id] : known) {
        // The cache holds only cuiGridCellAccessible objects, so the static cast matches. A null
        // result means the interface is already gone.
        auto* cell = static_cast<cuiGridCellAccessible*>(QAccessible::accessibleInterface(id));
        if (!cell || !cell->toldText())
            continue;
        const QString now = cell->currentText();
        if (now == *cell->toldText())
            continue;
        // The new text is recorded before telling, so the same change is not announced twice. Both
        // a value change and a name change go out, because the cell's name is its text.
        cell->setToldText(now);
        QAccessibleValueChangeEvent value(grid(), now);
        value.setChild(index);
        cuiAccessibility::tell(value);
        QAccessibleEvent name(grid(), QAccessible::NameChanged);
        name.setChild(index);
        cuiAccessibility::tell(name);
    }
}
