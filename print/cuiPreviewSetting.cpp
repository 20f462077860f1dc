// SPDX-License-Identifier: GPL-3.0-or-later
#include "cuiPreviewSetting.h"

#include "cmcFont.h"
#include "cmcGTex.h"
#include "cuiLook.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

cuiPreviewSetting::cuiPreviewSetting(cmcGTex& table, int points, QWidget* owner) : QDialog(owner) {
    setObjectName("PreviewSetting");
    cmcFont font;
    font.apply(table.GetText("CellModel_BasicDialog"));
    setFont(cuiLook::font(font));
    const auto text = [&table](const char* key, int line) {
        return table.display(table.GetText(key, line));
    };
    setWindowTitle(text("GI_AppInd_Preview_Setting_Caption", 0));
    choice = new QComboBox(this);
    // The items come from the definition's lines in order; item index i stands for FirstPoints + i
    // points.
    for (const QByteArray& size : table.listLines("GI_AppInd_Preview_Setting_Sizes"))
        choice->addItem(table.display(size));
    // The start size is clamped to 8–12 so that an item is always selected: 9 points selects index
    // 1, and 20 selects index 4.
    choice->setCurrentIndex(std::clamp(points, FirstPoints, LastPoints) - FirstPoints);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(text("GI_AppInd_Preview_Setting_Caption", 1), this));
    row->addWidget(choice, 1);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(text("GI_AppInd_Button_OkCancel", 0), QDialogButtonBox::AcceptRole);
    buttons->addButton(text("GI_AppInd_Button_OkCancel", 1), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(buttons);
    // The dialog keeps the size its layout needs and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

int cuiPreviewSetting::points() const {
    // The inverse of the constructor's mapping: index 2 gives 10 points.
    return FirstPoints + choice->currentIndex();
}
