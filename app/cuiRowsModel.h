// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

class QTableView;
class QWidget;

// A list of results as rows of texts under column titles, for a table view that a screen
// reader can walk.
class cuiRowsModel : public QAbstractTableModel {
public:
    cuiRowsModel(QStringList titles, QObject* owner);

    void setRows(QList<QStringList> rows);
    // A view of the rows as the result lists show them: whole rows chosen one at a time, Tab
    // leaving the list, named for assistive technology.
    QTableView* newView(const QString& name, QWidget* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QStringList titles;
    QList<QStringList> texts;
};
