// SPDX-License-Identifier: GPL-3.0-or-later
#include "cuiFBitsR.h"

#include "cmcFBitsR.h"
#include "cmcFont.h"
#include "cmcGTex.h"
#include "cuiGrid.h"
#include "cuiLook.h"
#include "cuiSheet.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

// A modal dialog over the owner window, or without one while no owner is set. The sheet reads and
// writes its cells through `bits`. Returns true only when OK closes the dialog.
bool cuiFBitsR::run(cmcFBitsR& bits) {
    QDialog dialog(owner);
    dialog.setObjectName("BankLinkDialog");
    cmcFont font;
    font.apply(table.GetText("CellModel_BasicDialog"));
    dialog.setFont(cuiLook::font(font));
    dialog.setWindowTitle(table.display(table.GetText("GI_Sys_AppTitle")));
    cuiSheet sheet(&dialog, nullptr, 0, 0, table, "GI_Sheet_FBitsR");
    sheet.setValueProvider(&bits);
    sheet.Show();
    // The sheet never shrinks below the grid's natural size.
    sheet.setMinimumSize(sheet.grid().naturalSize());

    // The buttons and the layout are owned by the dialog.
    auto* buttons = new QDialogButtonBox(&dialog);
    // Entry 0 of the OK/Cancel text is the OK button, which is also the default; entry 1 is
    // Cancel.
    buttons
        ->addButton(table.display(table.GetText("GI_AppInd_Button_OkCancel", 0)),
                    QDialogButtonBox::AcceptRole)
        ->setDefault(true);
    buttons->addButton(table.display(table.GetText("GI_AppInd_Button_OkCancel", 1)),
                       QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(&sheet);
    layout->addWidget(buttons);
    // The dialog takes the layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Focus goes to the grid so that keys go to the cells first.
    sheet.grid().setFocus();
    return dialog.exec() == QDialog::Accepted;
}
