// SPDX-License-Identifier: GPL-3.0-or-later
#include "cuiActiveCell.h"

#include "cmcCellHandler.h"
#include "cmcCellNames.h"
#include "cmcGTex.h"
#include "cuiCellEditor.h"
#include "cuiDispatch.h"
#include "cuiGrid.h"
#include "cuiGridInput.h"
#include "cuiLook.h"
#include "cuiSelectList.h"
#include "cuiSheet.h"

#include <QFontMetrics>
#include <QThread>

cuiActiveCell::cuiActiveCell(cuiSheet& owner) : sheet(owner) {
    // The default waiter repaints the viewport at once, so each repeat's effect shows, then blocks
    // the calling thread for the given time.
    repeatWaiter = [this](int milliseconds) {
        sheet.grid().viewport()->repaint();
        QThread::msleep(static_cast<unsigned long>(milliseconds));
    };
}

cuiActiveCell::~cuiActiveCell() {
    closeList();
}

int cuiActiveCell::repeatWait(int repeat) {
    // Repeat 0 waits 30 ms, repeat 1 waits 24 ms and repeat 4 waits 6 ms; from repeat 5 on the
    // wait is 0.
    return std::max(0, 30 - 6 * repeat);
}

// Help on a cell is the program's, whatever page the cell is on.
bool cuiActiveCell::asksForHelp(const datCellReq& request) {
    return request.key == datCellReq::KeyF1 || (request.key == datCellReq::KeyCommand &&
                                                request.commandLink == cmcCellNames::CL_PMenu_Help);
}

int cuiActiveCell::call(datCellReq& request) {
    // Help goes to the application's handler. With no handler, the request returns Nothing, and
    // the dispatch is told neither before nor after.
    cmcCellHandler* handler = asksForHelp(request) ? cmcCellHandler::app() : sheet.handler();
    if (!handler)
        return cmcCellHandler::Nothing;
    cuiDispatch* sink = sheet.dispatch();
    if (sink)
        sink->cellActing(request);
    const int result = handler->act(request);
    // After the action, so that the window sees the document as the action left it.
    if (sink)
        sink->cellActed(request);
    return result;
}

void cuiActiveCell::act(int column, int row, int key, int commandLink, const QByteArray* input) {
    // Coordinates outside the matrix are dropped before any request is built.
    if (!sheet.matrix().contains(column, row))
        return;
    // On a list-mode sheet the handler is never called: only Enter or the mouse report a choice,
    // and every other key is ignored.
    if (sheet.isListMode()) {
        if (key == datCellReq::KeyEnter || key == datCellReq::KeyMouse)
            emit sheet.chosen(column, row);
        return;
    }
    datCellReq request = sheet.request(column, row);
    // Any input turns the key into KeyCommand. A commit from the editor passes KeyEnter with text,
    // so it reaches the handler as a command with input.
    request.key = input ? datCellReq::KeyCommand : key;
    request.commandLink = commandLink;
    request.hasInput = input != nullptr;
    if (input)
        request.input = *input;
    int result = call(request);
    // While the handler sets repeatRequested, the action runs again, at most MaxRepeats times.
    // Each repeat builds a fresh request from the sheet, so it sees the cell's current state, and
    // carries over only the key, command link and input. Only the last result is answered.
    for (int repeat = 0; request.repeatRequested && repeat < MaxRepeats; ++repeat) {
        repeatWaiter(repeatWait(repeat));
        // Copied first, because the next line overwrites the request the fields come from.
        const datCellReq asked = request;
        request = sheet.request(column, row);
        request.key = asked.key;
        request.commandLink = asked.commandLink;
        request.hasInput = asked.hasInput;
        request.input = asked.input;
        result = call(request);
    }
    answer(request, result, column, row);
}

void cuiActiveCell::listChoice(datCellReq& choice) {
    const int result = call(choice);
    // The answer falls on the cell the list was opened for, not on the cursor's cell.
    answer(choice, result, choice.owner->column, choice.owner->row);
}

// Carries out what the handler asked for, on the cell it moved the cursor to, if it did.
void cuiActiveCell::answer(datCellReq& request, int result, int column, int row) {
    // The cursor moves only when the handler asked for it and findCell finds the link and index.
    // The repaint, editor and list that follow use column and row as findCell leaves them.
    if (request.moveRequested && sheet.findCell(request.moveLink, request.moveIndex, column, row))
        sheet.putCursor(column, row);
    if (result == cmcCellHandler::Repaint)
        sheet.invalidate(column, row);
    else if (result == cmcCellHandler::OpenEditor)
        openEditor(column, row, request);
    if (!request.listSheet.isEmpty()) {
        request.column = column;
        request.row = row;
        // The list window reads the request, so it first gets the position and cell it works on.
        request.cell = &sheet.cellAt(column, row);
        openSelectionList(request);
    }
    // A range is marked only when the sheet's style allows multiple selection and the handler
    // asked for one. Every other answer clears any range, so a range lasts only until the next
    // action that does not ask again.
    const bool multi = sheet.model().style().multiSelect != datSheetStyle::SelectNone;
    if (multi && request.rangeRequested)
        sheet.selectRange(sheet.cellAt(column, row).link(), request.rangeFirst, request.rangeLast);
    else
        sheet.clearRange();
    // Popup state and command states are refreshed last, after every change above.
    sheet.input().refreshPopupState();
    if (cuiDispatch* sink = sheet.dispatch())
        sink->updateCommands();
}

void cuiActiveCell::openEditor(int column, int row, const datCellReq& request) {
    // An open edit is discarded, not committed, before the new one starts.
    closeEditor(false);
    sheet.putCursor(column, row);
    const QRect rect = sheet.grid().cellRect(column, row);
    // A cell with no width, or at most one pixel high, gets no editor. The cursor has already
    // moved, and editColumn stays -1, so isEditing stays false.
    if (rect.width() < 1 || rect.height() <= 1)
        return;
    // The editor is made once, as a child of the viewport, and its signals are connected only
    // then. Losing focus commits the edit; Escape discards it.
    if (!cellEditor) {
        cellEditor = new cuiCellEditor(sheet.grid().viewport());
        connect(cellEditor, &cuiCellEditor::committed, this, &cuiActiveCell::editorCommitted);
        connect(cellEditor, &cuiCellEditor::paged, this, &cuiActiveCell::editorPaged);
        connect(cellEditor, &cuiCellEditor::cancelled, this, [this] { closeEditor(false); });
        connect(cellEditor, &cuiCellEditor::lostFocus, this, [this] { closeEditor(true); });
        connect(cellEditor, &cuiCellEditor::keyTyped, this, [this] {
            if (cuiDispatch* sink = sheet.dispatch())
                sink->clearInformation(cuiDispatch::KeyKind::Edit);
        });
    }
    // Set before placing, and isEditing is true from here on.
    editColumn = column;
    editRow = row;
    placeEditor(column, row);
    const QString text = sheet.definitions().display(request.editorText);
    // An editorLength of 0 or less falls back to MaxLength, and the shown text is cut to the
    // limit.
    cellEditor->setLimit(request.editorLength > 0 ? request.editorLength
                                                  : cuiCellEditor::MaxLength);
    cellEditor->setPlainText(text.left(cellEditor->limit()));
    QTextCursor cursor = cellEditor->textCursor();
    // The selection is clamped to the text. For example, with 5 characters, a start of 3 and a
    // length of 10, characters 3 to 5 are selected.
    const int start = std::clamp(request.selectionStart, 0, int(text.size()));
    cursor.setPosition(start);
    cursor.setPosition(std::clamp(start + request.selectionLength, 0, int(text.size())),
                       QTextCursor::KeepAnchor);
    cellEditor->setTextCursor(cursor);
    cellEditor->show();
    cellEditor->setFocus(Qt::OtherFocusReason);
}

// The editor covers the cell, its text line where the cell's own text would stand.
void cuiActiveCell::placeEditor(int column, int row) {
    const cmcCellObj& cell = sheet.cellAt(column, row);
    const cmcFont* spec = cell.effectiveFont();
    // A cell with no font of its own edits in the grid's font.
    const QFont font = spec ? cuiLook::font(*spec) : sheet.grid().font();
    cellEditor->setFont(font);
    QPalette colours = cellEditor->palette();
    colours.setColor(QPalette::Base, cuiLook::colour(cell.colour(), sheet.palette()));
    colours.setColor(QPalette::Text,
                     cuiLook::colour(spec ? spec->colour : cuiLook::clWindowText, sheet.palette()));
    cellEditor->setPalette(colours);
    QRect rect = sheet.grid().cellRect(column, row);
    // With a cell 30 pixels high and a text line of 16, a middle-aligned cell gets an offset of 7
    // and a bottom-aligned one 13; top-aligned cells keep 0.
    const int line = QFontMetrics(font).height() + 2;
    int offset = 0;
    if (rect.height() > line) {
        if (cell.verticalAlignment() == cmcCellObj::AlignMiddle)
            offset = (rect.height() - line) / 2;
        else if (cell.verticalAlignment() == cmcCellObj::AlignBottom)
            offset = rect.height() - line - 1;
    }
    // Only the top moves, so the editor still reaches the cell's bottom edge.
    cellEditor->setGeometry(rect.adjusted(0, offset, 0, 0));
}

void cuiActiveCell::closeEditor(bool commit) {
    // Not editing: nothing to close or commit.
    if (editColumn < 0)
        return;
    const int column = editColumn;
    const int row = editRow;
    // Reset before the focus moves to the grid. That move makes the editor lose focus and call
    // closeEditor(true) again, which then returns early instead of committing twice.
    editColumn = editRow = -1;
    // The text is read and converted to its stored form before the editor is hidden.
    const QByteArray text = sheet.definitions().stored(cellEditor->toPlainText());
    // Read before hiding, since hiding a focused widget takes its focus away.
    const bool hadFocus = cellEditor->hasFocus();
    cellEditor->hide();
    if (hadFocus)
        sheet.grid().setFocus(Qt::OtherFocusReason);
    if (commit)
        act(column, row, datCellReq::KeyEnter, 0, &text);
}

void cuiActiveCell::editorCommitted(int rows) {
    closeEditor(true);
    // Up gives -1 and Down +1; Enter gives 0 and leaves the cursor where the handler put it.
    if (rows != 0)
        sheet.moveCursor(0, rows);
}

void cuiActiveCell::editorPaged(int key) {
    closeEditor(true);
    // Page keys commit, then move the cursor 10 rows down or up.
    sheet.moveCursor(0, key == Qt::Key_PageDown ? 10 : -10);
}

void cuiActiveCell::openSelectionList(const datCellReq& request) {
    // Only one list is open at a time.
    closeList();
    const QRect cell = sheet.grid().cellRect(request.column, request.row);
    // The list is placed in screen coordinates, at the cell's top-left corner.
    const QRect global(sheet.grid().viewport()->mapToGlobal(cell.topLeft()), cell.size());
    listWindow = new cuiSelectList(sheet, request, sheet.definitions(), request.listSheet,
                                   request.listChoice, global);
    listWindow->show();
    listWindow->sheet().setFocus(Qt::PopupFocusReason);
}

void cuiActiveCell::closeList() {
    // listWindow is a QPointer, so it reads null once the window is destroyed, and closing then
    // does nothing.
    if (listWindow)
        listWindow->close();
}
