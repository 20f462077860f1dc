// SPDX-License-Identifier: GPL-3.0-or-later
#include "cuiSortDialog.h"

#include "cmcGTex.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>

cuiSortDialog::cuiSortDialog(QWidget* owner, cmcGTex& table, int selectedFirst, int selectedLast)
    : QDialog(owner) {
    setWindowTitle(table.display(table.GetText("GI_AppInd_Sort_Title")));
    auto* form = new QFormLayout(this);
    // Fills a combo box from the lines of a multi-line text, gives it a label that is its mnemonic
    // buddy, and names it for assistive technology without the '&'.
    const auto labelled = [&](const char* key, QComboBox* field, const char* items) {
        field->addItems(table.display(table.multiLineText(items)).split('\n'));
        auto* label = new QLabel(table.display(table.GetText(key)), this);
        label->setBuddy(field);
        field->setAccessibleName(label->text().remove('&'));
        form->addRow(label, field);
    };
    keys = new QComboBox(this);
    labelled("GI_AppInd_Sort_Key", keys, "GI_AppInd_Sort_Keys");
    orders = new QComboBox(this);
    labelled("GI_AppInd_Sort_Order", orders, "GI_AppInd_Sort_Orders");
    // Negative bounds are shown as 0 only in the text; without a selection the box is hidden
    // anyway.
    selected = new QCheckBox(
        table.display(cmcGTex::formatted(table.GetText("GI_AppInd_Sort_Selected"),
                                         std::max(selectedFirst, 0), std::max(selectedLast, 0))),
        this);
    // With a selection the box shows and starts checked, so the sort covers the selection unless
    // unchecked; without one it is hidden and unchecked, so selectedOnly is false.
    selected->setVisible(selectedFirst >= 0);
    selected->setChecked(selectedFirst >= 0);
    form->addRow(selected);
    auto* note = new QLabel(table.display(table.GetText("GI_AppInd_Sort_Note")), this);
    note->setWordWrap(true);
    form->addRow(note);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

cmcChannelSort::Key cuiSortDialog::key() const {
    // The index is cast straight to the enum, so the lines of GI_AppInd_Sort_Keys must follow the
    // enum's order.
    return static_cast<cmcChannelSort::Key>(keys->currentIndex());
}

cmcChannelSort::Order cuiSortDialog::order() const {
    // Likewise, the lines of GI_AppInd_Sort_Orders must follow the enum's order.
    return static_cast<cmcChannelSort::Order>(orders->currentIndex());
}

bool cuiSortDialog::selectedOnly() const {
    return selected->isChecked();
}
