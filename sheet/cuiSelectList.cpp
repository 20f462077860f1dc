// SPDX-License-Identifier: GPL-3.0-or-later
#include "cuiSelectList.h"

#include "cmcCellSpeech.h"
#include "cmcGTex.h"
#include "cuiActiveCell.h"
#include "cuiGrid.h"
#include "cuiListPlacement.h"
#include "cuiSheet.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

// As a Qt::Popup child of the owner sheet, the list closes when the user clicks outside it.
cuiSelectList::cuiSelectList(cuiSheet& ownerSheet, const datCellReq& ownerRequest, cmcGTex& table,
                             const QByteArray& sheetKey, int choice, const QRect& cellRect)
    : QWidget(&ownerSheet, Qt::Popup), owner(ownerSheet), request(ownerRequest) {
    // Closing, whether by a choice, Escape or loss of activation, also deletes the widget.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(table.display(table.GetText("GI_Sys_AppTitle")));
    if (QWidget* main = ownerSheet.window())
        setFont(main->font());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // With no dispatch, the list reports no current cell outward. `choice` becomes the list
    // sheet's focus index, which its placeCursor looks up when it has no saved position.
    list = new cuiSheet(this, nullptr, cmcCellNames::Flex0, choice, table, sheetKey);
    // Set before Show, so the build gives the list's frame and margins and turns off column
    // sizing.
    list->setListMode(true);
    list->Show();
    // A screen reader names the list after the column of the cell it fills.
    list->setSpokenName(cmcCellSpeech(ownerSheet.model()).columnCaption(ownerRequest.column));
    layout->addWidget(list);
    connect(list, &cuiSheet::chosen, this, &cuiSelectList::choose);
    connect(list, &cuiSheet::cancelled, this, &cuiSelectList::leave);
    // Placed after Show, because the natural size comes from the built grid.
    place(cellRect);
}

void cuiSelectList::place(const QRect& cellRect) {
    const QScreen* screen = QGuiApplication::screenAt(cellRect.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect work = screen->availableGeometry();
    // The extra 4 pixels cover the list sheet's 2-pixel contents margin on each side.
    QSize natural = list->grid().naturalSize() + QSize(4, 4);
    // A list cut to the screen makes room for the scroll bar it then needs.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    if (natural.height() > work.height())
        natural.rwidth() += bar;
    if (natural.width() > work.width())
        natural.rheight() += bar;
    const auto placed = cuiListPlacement::place(cellRect, natural, work);
    // Scroll bars show only when the list was cut to the work area; otherwise they stay off.
    const Qt::ScrollBarPolicy bars =
        placed.scrolls ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    list->grid().setHorizontalScrollBarPolicy(bars);
    list->grid().setVerticalScrollBarPolicy(bars);
    setGeometry(placed.bounds);
}

void cuiSelectList::choose(int column, int row) {
    // Stops a second choice from reaching the handler while the popup is closing.
    if (chosen)
        return;
    chosen = true;
    datCellReq choice = request;
    choice.clearAnswers();
    // The choice is a ListChoice with no answers carried over. It points at this popup's copy of
    // the request and at the chosen cell of the list sheet.
    choice.owner = &request;
    choice.mode = datCellReq::ListChoice;
    choice.cell = &list->cellAt(column, row);
    hide();
    owner.activeCell().listChoice(choice);
    leave();
}

// Keys go back to the grid, where the cursor still stands on the cell of the list.
void cuiSelectList::leave() {
    close();
    owner.grid().setFocus(Qt::PopupFocusReason);
}

void cuiSelectList::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        leave();
        return;
    }
    QWidget::keyPressEvent(event);
}

void cuiSelectList::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The isVisible test means the hide() in choose does not close the popup a second time.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible())
        close();
}
