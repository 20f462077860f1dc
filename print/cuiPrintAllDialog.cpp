// SPDX-License-Identifier: GPL-3.0-or-later
#include "cuiPrintAllDialog.h"

#include "cmcFont.h"
#include "cmcGTex.h"
#include "cuiLook.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Lines of GI_AppInd_Print_All_Setting_Caption.
enum Text { Caption, MemoryGroup, AllMemory, BankPages };
// The line of GI_AppInd_Preview_Choices the preview's own check box shows.
constexpr int UsedOnlyLine = 3;

} // namespace

cuiPrintAllDialog::cuiPrintAllDialog(cmcGTex& table, const cmcPrintChoices& initial, QWidget* owner)
    : QDialog(owner) {
    setObjectName("PrintAll");
    cmcFont font;
    font.apply(table.GetText("CellModel_BasicDialog"));
    setFont(cuiLook::font(font));
    const auto text = [&table](const char* key, int line) {
        return table.display(table.GetText(key, line));
    };
    const char* captions = "GI_AppInd_Print_All_Setting_Caption";
    setWindowTitle(text(captions, Caption));
    auto* group = new QGroupBox(text(captions, MemoryGroup), this);
    memory = new QCheckBox(text(captions, AllMemory), group);
    memory->setObjectName("All");
    // The boxes start from the choices the job had before.
    memory->setChecked(initial.memoryChannels);
    banks = new QCheckBox(text(captions, BankPages), group);
    banks->setObjectName("BankCH");
    banks->setChecked(initial.bankChannels);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(memory);
    groupLayout->addWidget(banks);
    // This check box shows the same text as the preview's used-rows check box.
    usedOnly = new QCheckBox(text("GI_AppInd_Preview_Choices", UsedOnlyLine), this);
    usedOnly->setObjectName("UsedOnly");
    // Only UsedRows checks it; any other rows value leaves it clear.
    usedOnly->setChecked(initial.rows == cmcPrintOptions::UsedRows);
    auto* buttons = new QDialogButtonBox(this);
    const char* labels = "GI_AppInd_Print_All_Setting_Buttons";
    buttons->addButton(text(labels, 0), QDialogButtonBox::AcceptRole);
    buttons->addButton(text(labels, 1), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(usedOnly);
    layout->addWidget(buttons);
    // The dialog keeps the size its layout needs and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

cmcPrintChoices cuiPrintAllDialog::choices() const {
    // The braces fill cmcPrintChoices in member order: the memory box, the bank box, then the rows
    // choice.
    return {memory->isChecked(), banks->isChecked(),
            usedOnly->isChecked() ? cmcPrintOptions::UsedRows : cmcPrintOptions::AllRows};
}
