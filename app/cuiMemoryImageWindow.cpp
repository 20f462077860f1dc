// SPDX-License-Identifier: GPL-3.0-or-later
#include "cuiMemoryImageWindow.h"

#include "cmcEeprom.h"
#include "cmcGTex.h"
#include "cuiMemoryImageModel.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// How often the open window looks whether the document changed.
constexpr int WatchInterval = 300;

} // namespace

// The model reads the image and the saved copy by reference, so each timer tick can show edits
// made in the document while the window is open.
cuiMemoryImageWindow::cuiMemoryImageWindow(QWidget* owner, cmcGTex& table, const cmcEeprom& image,
                                           const cmcEeprom& saved)
    : QDialog(owner), table(table), image(image) {
    setWindowTitle(table.display(table.GetText("GI_AppInd_MemoryImage_Title")));
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(table.display(table.GetText("GI_AppInd_MemoryImage_GoTo")), this);
    address = new QLineEdit(this);
    label->setBuddy(address);
    // The line edit's accessible name is the label without its mnemonic marker.
    address->setAccessibleName(label->text().remove('&'));
    auto* go = new QPushButton(table.display(table.GetText("GI_AppInd_MemoryImage_Go")), this);
    row->addWidget(label);
    row->addWidget(address, 1);
    row->addWidget(go);
    layout->addLayout(row);
    status = new QLabel(this);
    layout->addWidget(status);

    lines = new cuiMemoryImageModel(table, image, saved, this);
    view = new QTableView(this);
    view->setModel(lines);
    // A fixed-width font keeps the hex columns lined up.
    view->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table instead of walking its cells.
    view->setTabKeyNavigation(false);
    view->verticalHeader()->hide();
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    view->setAccessibleName(windowTitle());
    layout->addWidget(view, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    // The Go button and Return in the address field do the same.
    const auto jump = [this] { goTo(address->text()); };
    connect(go, &QPushButton::clicked, this, jump);
    connect(address, &QLineEdit::returnPressed, this, jump);
    // While hidden nothing is compared; the snapshots keep the last state shown, so the first tick
    // after showing again reports everything changed since.
    connect(&watch, &QTimer::timeout, this, [this] {
        if (isVisible())
            lines->refresh();
    });
    watch.start(WatchInterval);
    resize(900, 520);
}

bool cuiMemoryImageWindow::goTo(const QString& text) {
    bool ok = false;
    // Read as hexadecimal after trimming: "1F" is 31; empty or non-hex text fails.
    const int at = text.trimmed().toInt(&ok, 16);
    if (!ok || !image.isValidAddress(at)) {
        status->setText(table.display(table.GetText("GI_AppInd_MemoryImage_BadAddress")));
        return false;
    }
    status->clear();
    // Address 31 lands on row 31 / 16 = 1, column FirstByte + 31 % 16 = 16.
    const QModelIndex line =
        lines->index(at / cuiMemoryImageModel::BytesPerLine,
                     cuiMemoryImageModel::FirstByte + at % cuiMemoryImageModel::BytesPerLine);
    view->setCurrentIndex(line);
    view->scrollTo(line, QAbstractItemView::PositionAtCenter);
    // Focus moves to the table so the arrow keys carry on from that byte.
    view->setFocus();
    return true;
}
