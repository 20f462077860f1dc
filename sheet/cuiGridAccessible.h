// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleWidget>
#include <unordered_map>

class cuiGrid;

// The grid as a table to assistive technology. Its rows are the grid's rows below the header
// rows and its columns the columns right of the fixed ones that are wide enough to be seen;
// the header rows make one column header for each column and the fixed columns one row header
// for each row. Children are laid out as Qt's own tables lay them out: row by row, the header
// row first and each row's header first. Cells are made when asked for and go with the table,
// so nothing outlives the grid.
class cuiGridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit cuiGridAccessible(cuiGrid* grid);
    ~cuiGridAccessible() override;

    // The factory that Qt asks for every object; answers for grids only.
    static QAccessibleInterface* create(const QString& className, QObject* object);
    // The table of a grid, when assistive technology is listening; null otherwise.
    static cuiGridAccessible* of(cuiGrid* grid);

    cuiGrid* grid() const;
    // Grid coordinates of a table cell (-1 for the header row or column); false outside.
    bool gridCell(int row, int column, int& gridColumn, int& gridRow) const;
    // -1 when the grid cell is no table cell.
    int childIndexOf(int gridColumn, int gridRow) const;
    // The child index of a table cell; row -1 is the header row and column -1 the header column.
    int indexOf(int row, int column) const;
    // Cells whose text changed since assistive technology last heard it say so.
    void announceChangedValues();

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface*> selectedCells() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent* event) override;

private:
    std::vector<int> shownColumns() const;
    // 1 when the grid has fixed rows (columns) that make a header row (column), else 0.
    int headerRows() const;
    int headerColumns() const;
    void dropCells();

    mutable std::unordered_map<int, QAccessible::Id> cells;
};
