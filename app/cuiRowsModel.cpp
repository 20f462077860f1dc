// SPDX-License-Identifier: GPL-3.0-or-later
#include "cuiRowsModel.h"

#include <QHeaderView>
#include <QTableView>

// The number of columns is fixed by the titles.
cuiRowsModel::cuiRowsModel(QStringList titles, QObject* owner)
    : QAbstractTableModel(owner), titles(std::move(titles)) {}

// Replacing the rows resets the model, so attached views lose their current row and selection.
void cuiRowsModel::setRows(QList<QStringList> rows) {
    beginResetModel();
    texts = std::move(rows);
    endResetModel();
}

int cuiRowsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(texts.size());
}

int cuiRowsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(titles.size());
}

QVariant cuiRowsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole))
        return {};
    // Out-of-range lookups give an empty string, so a row shorter than the titles shows blank
    // cells.
    return texts.value(index.row()).value(index.column());
}

QVariant cuiRowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    // Vertical sections are numbered from 1.
    return orientation == Qt::Horizontal ? QVariant(titles.value(section)) : QVariant(section + 1);
}

// The view gets the given parent, while the model stays with the owner it was made with.
QTableView* cuiRowsModel::newView(const QString& name, QWidget* parent) {
    auto* view = new QTableView(parent);
    view->setModel(this);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setTabKeyNavigation(false);
    view->verticalHeader()->hide();
    view->horizontalHeader()->setStretchLastSection(true);
    view->setAccessibleName(name);
    return view;
}
