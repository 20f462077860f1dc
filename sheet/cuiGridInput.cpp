// SPDX-License-Identifier: GPL-3.0-or-later
#include "cuiGridInput.h"

#include "cmcCellNames.h"
#include "cmcEvMan.h"
#include "cuiDispatch.h"
#include "cuiFlector.h"
#include "cuiGrid.h"
#include "cuiSheet.h"

#include <QAction>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

cuiGridInput::cuiGridInput(cuiSheet& owner) : sheet(owner) {}

cuiGridInput::~cuiGridInput() = default;

bool cuiGridInput::extending() const {
    // The live keyboard state is read rather than an event's modifiers, so Shift counts during key
    // moves and drags alike.
    return dragging || (QGuiApplication::keyboardModifiers() & Qt::ShiftModifier);
}

bool cuiGridInput::moveKey(int dx, int dy, int edgeKey) {
    // When the cursor cannot move and an edge key is given, the current cell hears that key. Zero
    // means no edge key. The result is always true, so the grid never passes on a move key.
    if (!sheet.moveCursor(dx, dy) && edgeKey)
        sheet.cellAction(sheet.grid().currentColumn(), sheet.grid().currentRow(), edgeKey);
    return true;
}

cuiDispatch::KeyKind cuiGridInput::kindOf(const QKeyEvent& event) {
    // The navigation keys count as Move and every other key as Edit. The dispatcher clears its
    // information according to that kind.
    switch (event.key()) {
    case Qt::Key_Right:
    case Qt::Key_Left:
    case Qt::Key_Down:
    case Qt::Key_Up:
    case Qt::Key_PageDown:
    case Qt::Key_PageUp:
    case Qt::Key_Home:
    case Qt::Key_End:
        return cuiDispatch::KeyKind::Move;
    default:
        return cuiDispatch::KeyKind::Edit;
    }
}

bool cuiGridInput::key(QKeyEvent* event) {
    if (cuiDispatch* sink = sheet.dispatch())
        sink->clearInformation(kindOf(*event));
    // Ctrl counts as alone also when the key comes from the keypad. Ctrl with only Down or Up
    // returns false, so the grid passes those keys on.
    const bool ctrlAlone = (event->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_Right:
        return moveKey(1, 0, datCellReq::KeyRightEdge);
    case Qt::Key_Left:
        return moveKey(-1, 0, datCellReq::KeyLeftEdge);
    case Qt::Key_Down:
        return ctrlAlone ? false : moveKey(0, 1, 0);
    case Qt::Key_Up:
        return ctrlAlone ? false : moveKey(0, -1, 0);
    case Qt::Key_PageDown:
        return moveKey(0, 10, 0);
    case Qt::Key_PageUp:
        return moveKey(0, -10, 0);
    case Qt::Key_Home:
    case Qt::Key_End:
        // Home and End are taken but do nothing.
        return true;
    case Qt::Key_Escape:
        // Escape cancels only in list mode; otherwise it falls through to the byte check below.
        if (sheet.isListMode()) {
            emit sheet.cancelled();
            return true;
        }
        break;
    default:
        break;
    }
    const int column = sheet.grid().currentColumn();
    const int row = sheet.grid().currentRow();
    if (event->key() >= Qt::Key_F1 && event->key() <= Qt::Key_F12) {
        // Each function key is numbered from 0x70 upward and shifted into the high byte. For
        // example, F1 gives 0x70 << 8 = 0x7000, and F3 gives 0x72 << 8 = 0x7200.
        sheet.cellAction(column, row, (0x70 + event->key() - Qt::Key_F1) << 8);
        return true;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        sheet.cellAction(column, row, datCellReq::KeyEnter);
        return true;
    }
    // The key's text is turned into the sheet's stored bytes. Only a single byte counts, and never
    // one typed with Ctrl or Alt. The byte goes out as unsigned, so values of 128 and above stay
    // positive.
    const QByteArray typed = sheet.definitions().stored(event->text());
    if (typed.size() != 1 || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    sheet.cellAction(column, row, static_cast<unsigned char>(typed[0]));
    return true;
}

// A row's number stands for its whole line on pages that select lines: the cursor goes to the
// row's cell in the cursor's column, or its first cell that takes part in a block.
int cuiGridInput::lineColumn(int column, int row) const {
    const cuiGrid& grid = sheet.grid();
    // This applies only to pages that select lines, and only to a fixed column in a row below the
    // fixed rows; anything else gives -1.
    if (sheet.model().style().multiSelect != datSheetStyle::SelectLine || column < 0 ||
        column >= grid.fixedColumns() || row < grid.fixedRows())
        return -1;
    const cmcCellMatrix& cells = sheet.matrix();
    const auto joins = [&](int c) {
        return cells.selectable(c, row) && cells.slot(c, row).multiSelect;
    };
    // Staying in the cursor's column keeps the cursor from jumping sideways while rows are picked.
    if (joins(grid.currentColumn()))
        return grid.currentColumn();
    for (int c = grid.fixedColumns(); c < cells.columnCount(); ++c) {
        if (joins(c))
            return c;
    }
    return -1;
}

void cuiGridInput::mousePress(QMouseEvent* event, int column, int row) {
    // A left press on a row's number moves the cursor into the line and starts a drag, whatever
    // the page's block style.
    if (event->button() == Qt::LeftButton && lineColumn(column, row) >= 0) {
        sheet.putCursor(lineColumn(column, row), row);
        dragging = true;
        return;
    }
    const int owner = sheet.matrix().ownerColumn(column, row);
    // The press counts as on the current cell by the cell's owner column, so a press anywhere on a
    // wide cell counts.
    const bool onCurrent =
        owner == sheet.grid().currentColumn() && row == sheet.grid().currentRow();
    if (event->button() == Qt::RightButton) {
        // The popup's row commands act on the block the user sees chosen.
        if (owner >= 0)
            sheet.putCursor(owner, row,
                            sheet.selection().inSelectedBlock(owner, row)
                                ? cuiSheet::RangeRule::Keep
                                : cuiSheet::RangeRule::Follow);
        showPopupMenu(column, row, event->globalPosition().toPoint());
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    // The release acts on a cell only when this press was already on the cursor's cell.
    pressOnCurrent = onCurrent;
    if (owner >= 0) {
        sheet.putCursor(owner, row);
        // Dragging extends blocks only on pages that allow multiple selection.
        dragging = sheet.model().style().multiSelect != datSheetStyle::SelectNone;
    }
}

void cuiGridInput::mouseMove(QMouseEvent* event, int column, int row) {
    // In list mode the cursor follows the pointer over selectable cells with no button held.
    if (sheet.isListMode()) {
        if (sheet.matrix().selectable(column, row))
            sheet.putCursor(column, row);
        return;
    }
    if (!dragging || !(event->buttons() & Qt::LeftButton))
        return;
    if (lineColumn(column, row) >= 0) {
        sheet.putCursor(lineColumn(column, row), row);
        return;
    }
    // A drag moves only onto cells that take part in blocks, so the block never stretches over
    // other cells.
    if (sheet.matrix().selectable(column, row) && sheet.matrix().slot(column, row).multiSelect)
        sheet.putCursor(column, row);
}

void cuiGridInput::mouseRelease(QMouseEvent* event, int column, int row) {
    // The drag state is reset before any check, so every release ends a drag, whatever the button
    // or place.
    dragging = false;
    const bool wasOnCurrent = pressOnCurrent;
    pressOnCurrent = false;
    if (event->button() != Qt::LeftButton || column < 0)
        return;
    if (sheet.isListMode()) {
        if (sheet.matrix().selectable(column, row))
            sheet.cellAction(column, row, datCellReq::KeyMouse);
        return;
    }
    const int owner = sheet.matrix().ownerColumn(column, row);
    // A click acts only on a second press of the cursor's cell, when both press and release land
    // on it. The first press just moves the cursor.
    if (wasOnCurrent && owner == sheet.grid().currentColumn() && row == sheet.grid().currentRow())
        sheet.cellAction(owner, row, datCellReq::KeyMouse);
}

QByteArray cuiGridInput::popupKeyOf(int column, int row) const {
    if (!sheet.matrix().contains(column, row))
        return {};
    const cmcCellObj& cell = sheet.matrix().cell(column, row);
    // Fixed rows take their column-cut menu, and other rows take their cell's popup menu.
    return row < sheet.grid().fixedRows() ? cell.colCutPopupMenu() : cell.popupMenu();
}

// The menu's commands act on the current cell with the chosen item's link.
std::unique_ptr<QMenu> cuiGridInput::buildMenu(const QByteArray& key,
                                               std::unique_ptr<cuiFlector>& menuBuilder) {
    auto menu = std::make_unique<QMenu>(&sheet);
    // The builder is handed out because it must live as long as the menu it fills. Its callback
    // captures this, so it must not outlive the input.
    menuBuilder = std::make_unique<cuiFlector>(sheet.definitions());
    menuBuilder->create(menu.get(), key, [this](datCellReq& item) {
        // "Edit..." is Enter on the cell.
        const int link = item.cell->link();
        const bool edit = link == cmcCellNames::CL_PMenu_Edit;
        // Other items send a command carrying the item's link; Enter gets 0 instead.
        sheet.cellAction(sheet.grid().currentColumn(), sheet.grid().currentRow(),
                         edit ? datCellReq::KeyEnter : datCellReq::KeyCommand, edit ? 0 : link);
    });
    menuBuilder->build();
    return menu;
}

void cuiGridInput::refreshPopupMenu() {
    const QByteArray key = popupKeyOf(sheet.grid().currentColumn(), sheet.grid().currentRow());
    // The menu is rebuilt only when the current cell's menu key changes, so moving between cells
    // with the same menu keeps the same menu.
    if (key == currentKey)
        return;
    currentKey = key;
    // The menu goes before its builder.
    popup.reset();
    builder.reset();
    if (!key.isEmpty()) {
        popup = buildMenu(key, builder);
        // The menu's shortcuts work while the grid has the focus, without opening the menu.
        // Enter stays the grid's own key.
        for (QAction* action : popup->actions()) {
            if (action->shortcuts().contains(QKeySequence(Qt::Key_Return)))
                continue;
            // Each shortcut is bound to the grid widget, so it fires only while the grid has
            // focus.
            action->setShortcutContext(Qt::WidgetShortcut);
            sheet.grid().addAction(action);
        }
    }
    if (cuiDispatch* sink = sheet.dispatch())
        sink->popupMenuChanged();
}

void cuiGridInput::refreshPopupState() {
    // This refreshes the present menu's state without rebuilding it.
    if (builder)
        builder->update();
}

void cuiGridInput::showPopupMenu(int column, int row, QPoint globalPosition) {
    QMenu* menu = popup.get();
    // The column-cut menu is built anew on every call from the clicked header cell. Every other
    // menu is that of the current cell.
    if (sheet.model().style().columnCutMenu && row < sheet.grid().fixedRows()) {
        const QByteArray key = popupKeyOf(column, row);
        cutPopup.reset();
        cutBuilder.reset();
        if (!key.isEmpty())
            cutPopup = buildMenu(key, cutBuilder);
        menu = cutPopup.get();
    } else {
        refreshPopupMenu();
        menu = popup.get();
    }
    // An empty menu key leaves no menu, and then nothing opens.
    if (menu)
        menu->popup(globalPosition);
}

void cuiGridInput::answerCurrentCell() {
    cmcEvMan* events = cmcEvMan::app();
    // An answer goes out only while the cell's popup menu is showing and an event manager exists.
    if (!events || !popup || !popup->isVisible())
        return;
    const cmcCellObj& cell =
        sheet.matrix().cell(sheet.grid().currentColumn(), sheet.grid().currentRow());
    // The current cell's category, link and index go out as three 32-bit integers.
    const qint32 identity[] = {cell.category(), cell.link(), cell.index()};
    events->AnswerData(identity, sizeof identity);
}
