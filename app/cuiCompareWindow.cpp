// SPDX-License-Identifier: GPL-3.0-or-later
#include "cuiCompareWindow.h"

#include "cmcGTex.h"
#include "cmcPageNames.h"
#include "cuiRowsModel.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

cuiCompareWindow::cuiCompareWindow(QWidget* owner, cmcGTex& table, const QString& otherFile,
                                   bool converted, std::vector<datDifference> differences)
    : QDialog(owner), found(std::move(differences)) {
    // The title and the converted notice name the other file by its file name alone, without its
    // folder.
    const QByteArray name = table.stored(QFileInfo(otherFile).fileName());
    setWindowTitle(table.display(
        cmcGTex::formatted(table.GetText("GI_AppInd_Compare_Title"), name.constData())));
    auto* layout = new QVBoxLayout(this);
    // No differences picks the equal text; otherwise the count text is filled with the number of
    // differences, e.g. 12.
    QString summary =
        table.display(found.empty() ? table.GetText("GI_AppInd_Compare_Equal")
                                    : cmcGTex::formatted(table.GetText("GI_AppInd_Compare_Count"),
                                                         int(found.size())));
    // A converted other file adds its notice as a second line under the summary.
    if (converted)
        summary += '\n' + table.display(cmcGTex::formatted(
                              table.GetText("GI_AppMess_Survey_Converted"), name.constData()));
    auto* label = new QLabel(summary, this);
    label->setWordWrap(true);
    layout->addWidget(label);

    // The column headers come from a multi-line text, one line per column.
    auto* rows = new cuiRowsModel(
        table.display(table.multiLineText("GI_AppInd_Compare_Columns")).split('\n'), this);
    QList<QStringList> texts;
    // Rows are appended in the order of `found`, so a model row index is also an index into
    // `found`. Each row holds the page name, the record number, the field and the two values `a`
    // and `b`.
    for (const datDifference& d : found)
        texts.append({table.display(cmcPageNames::name(table, d.pageIndex)),
                      QString::number(d.record), table.display(d.field), table.display(d.a),
                      table.display(d.b)});
    rows->setRows(texts);
    QTableView* view = rows->newView(summary, this);
    layout->addWidget(view, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    // The row is checked against `found` before it is used, so an index outside the rows emits
    // nothing.
    connect(view, &QTableView::activated, this, [this](const QModelIndex& at) {
        if (at.row() >= 0 && at.row() < int(found.size()))
            emit chosen(found[size_t(at.row())]);
    });
    // The first row is selected only when there is one; an empty table is left without a
    // selection.
    if (!found.empty())
        view->selectRow(0);
    view->setFocus();
    resize(640, 420);
}
