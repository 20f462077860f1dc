// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleInterface>
#include <QPointer>
#include <optional>

class cuiGrid;
class cuiGridAccessible;

// One cell of the grid's accessible table, a column header, a row header or the corner over
// the row headers. It holds its table position, not the grid cell: after the grid changes
// shape the table drops it, and one held on to by a client turns invalid when the grid goes.
class cuiGridCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    // `row` -1 is the header row and `column` -1 the header column.
    cuiGridCellAccessible(cuiGrid* grid, int row, int column);

    // The text last given out, when it was; a change of it is worth telling.
    const std::optional<QString>& toldText() const { return told; }
    QString currentText() const;
    void setToldText(const QString& text) const { told = text; }

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text type) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    bool isSelected() const override;
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override;
    int columnIndex() const override { return tableColumn; }
    int rowIndex() const override { return tableRow; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override;

private:
    cuiGridAccessible* owner() const;
    bool gridCell(int& gridColumn, int& gridRow) const;
    bool isData() const { return tableRow >= 0 && tableColumn >= 0; }

    QPointer<cuiGrid> grid;
    int tableRow;
    int tableColumn;
    mutable std::optional<QString> told;
};
