// SPDX-License-Identifier: GPL-3.0-or-later
#include "StressDriver.h"

#include "cmcCellObj.h"
#include "cmcScriptPrompt.h"
#include "cuiCellEditor.h"
#include "cuiGrid.h"
#include "cuiGridInput.h"
#include "cuiSelectList.h"
#include "cuiSheet.h"
#include "cuiTree.h"
#include "indMain.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QMenu>
#include <QTest>
#include <QTreeWidgetItemIterator>
#include <array>

namespace {

struct Chord {
    int key;
    Qt::KeyboardModifiers modifiers;
};

constexpr Qt::KeyboardModifiers None = Qt::NoModifier;
constexpr Qt::KeyboardModifiers Ctrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers Shift = Qt::ShiftModifier;

// F2 is left out: the grid gives it no meaning. F1 opens help, which is no editing.
const Chord Chords[] = {
    {Qt::Key_Left, None},   {Qt::Key_Right, None},  {Qt::Key_Up, None},
    {Qt::Key_Down, None},   {Qt::Key_PageUp, None}, {Qt::Key_PageDown, None},
    {Qt::Key_Home, None},   {Qt::Key_End, None},    {Qt::Key_Return, None},
    {Qt::Key_Escape, None}, {Qt::Key_Space, None},  {Qt::Key_Delete, None},
    {Qt::Key_Tab, None},    {Qt::Key_Period, None}, {Qt::Key_C, Ctrl},
    {Qt::Key_X, Ctrl},      {Qt::Key_V, Ctrl},      {Qt::Key_Z, Ctrl},
    {Qt::Key_Y, Ctrl},      {Qt::Key_Up, Ctrl},     {Qt::Key_Down, Ctrl},
    {Qt::Key_Left, Shift},  {Qt::Key_Right, Shift}, {Qt::Key_Up, Shift},
    {Qt::Key_Down, Shift},
};

// The menu bar's commands that stay inside the program. Left out: Exit (ends the run), the
// clone commands (they need a receiver), printing (its dialogs wait for a printer), the COM
// port dialog and About (modal dialogs of their own with nothing to edit), Help (a browser).
const char* const Commands[] = {
    "{(%CL_Menu_File_New)}",
    "{(%CL_Menu_File_Open)}",
    "{(%CL_Menu_File_Save)}",
    "{(%CL_Menu_File_SaveAs)}",
    "{(%CL_Menu_File_Import)}",
    "{(%CL_Menu_File_Export)}",
    "{(%CL_Menu_File_Recent[0])}",
    "{(%CL_Menu_File_Recent[1])}",
    "{(%CL_Menu_Edit_Undo)}",
    "{(%CL_Menu_Edit_Redo)}",
    "{(%CL_Menu_TV[0])}",
    "{(%CL_Menu_TV[10])}",
    "{(%CL_Menu_TV[17])}",
    "{(%CL_Menu_View_FontSize[60])}",
    "{(%CL_Menu_View_FontSize[100])}",
    "{(%CL_Menu_View_FontSize[150])}",
    "{(%CL_Menu_View_ToolBar)}",
    "{(%CL_Menu_Port_Com[2])}",
    "{(%CL_Menu_Com_Speed)}",
};

// The commands that may put another document in the window, which starts a new history.
const int Replacing[] = {0, 1, 6, 7};

const char Typed[] = "0123456789.0123456789.ABCxyz -";

template <typename T> T* shown(const QList<T*>& widgets) {
    for (T* widget : widgets)
        if (widget->isVisible())
            return widget;
    return nullptr;
}

} // namespace

StressDriver::StressDriver(indMain& main, cmcScriptPrompt& script, const QString& scratch,
                           unsigned seed)
    : window(main), prompt(script), folder(scratch), random(seed) {
    modalGuard.setInterval(5);
    QObject::connect(&modalGuard, &QTimer::timeout, [this] { closeModalDialog(); });
    modalGuard.start();
}

StressDriver::Action StressDriver::pickAction() {
    // Weights in percent, in the order of Action.
    static constexpr std::array<int, 7> Weights = {48, 12, 18, 6, 7, 4, 5};
    int roll = below(100);
    for (size_t i = 0; i < Weights.size(); ++i) {
        if (roll < Weights[i])
            return Action(i);
        roll -= Weights[i];
    }
    return Action::Key;
}

StressDriver::Outcome StressDriver::step() {
    Outcome outcome = Outcome::Edited;
    switch (pickAction()) {
    case Action::Key:
        pressKey();
        break;
    case Action::Typing:
        typeText();
        break;
    case Action::CellClick:
        clickCell();
        break;
    case Action::TreeNode:
        clickTreeNode();
        break;
    case Action::PopupCommand:
        runPopupCommand();
        break;
    case Action::MenuCommand:
        outcome = runMenuCommand();
        break;
    case Action::ListChoice:
        chooseFromList();
        break;
    }
    QApplication::processEvents();
    closeStrayWindows();
    prompt.dropScript();
    if (window.page())
        visited.insert(window.pageIdentity());
    return outcome;
}

// The editor or the list that has the focus takes the keys; otherwise the grid does.
QWidget* StressDriver::keyTarget() {
    QWidget* focus = QApplication::focusWidget();
    if (qobject_cast<cuiCellEditor*>(focus))
        return focus;
    if (cuiSelectList* list = shown(window.findChildren<cuiSelectList*>()))
        return &list->sheet().grid();
    if (!window.page())
        return nullptr;
    window.page()->grid().setFocus();
    return &window.page()->grid();
}

void StressDriver::pressKey() {
    QWidget* target = keyTarget();
    if (!target)
        return;
    const int kind = below(10);
    if (kind < 2) {
        const int letter = below(36);
        const int key = letter < 10 ? Qt::Key_0 + letter : Qt::Key_A + letter - 10;
        QTest::keyClick(target, Qt::Key(key));
        return;
    }
    const Chord& chord = Chords[below(int(std::size(Chords)))];
    // Questions a key may ask (the save question of a command key) get an answer.
    scriptAnswer();
    QTest::keyClick(target, Qt::Key(chord.key), chord.modifiers);
}

// A digit or letter opens the editor on an editable cell; the text goes in and is committed
// with Enter or Tab, or thrown away with Escape.
void StressDriver::typeText() {
    QWidget* target = keyTarget();
    if (!target)
        return;
    if (!qobject_cast<cuiCellEditor*>(target))
        QTest::keyClick(target, Qt::Key(Qt::Key_0 + below(10)));
    auto* editor = qobject_cast<cuiCellEditor*>(QApplication::focusWidget());
    if (!editor)
        return;
    QString text;
    for (int n = below(9); n > 0; --n)
        text += QChar(Typed[below(int(sizeof(Typed)) - 1)]);
    QTest::keyClicks(editor, text);
    static constexpr int Ends[] = {Qt::Key_Return, Qt::Key_Return, Qt::Key_Tab, Qt::Key_Escape};
    QTest::keyClick(editor, Qt::Key(Ends[below(4)]));
}

void StressDriver::clickCell() {
    cuiSheet* page = window.page();
    if (!page || page->grid().columnCount() == 0 || page->grid().rowCount() == 0)
        return;
    cuiGrid& grid = page->grid();
    const int column = below(grid.columnCount());
    const int row = below(grid.rowCount());
    // A cell out of view is scrolled to first, as with the scroll bars.
    if (grid.cellRect(column, row).isEmpty())
        grid.setTopLeft(column, row);
    const QPoint at = grid.cellRect(column, row).center();
    if (!grid.viewport()->rect().contains(at))
        return;
    switch (below(8)) {
    case 0:
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, Shift, at);
        break;
    case 1:
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, None, at);
        break;
    case 2:
        QTest::mouseClick(grid.viewport(), Qt::RightButton, None, at);
        if (QMenu* menu = page->input().popupMenu())
            menu->close();
        break;
    default:
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, None, at);
    }
}

int StressDriver::pagesInTree() const {
    QSet<QByteArray> pages;
    for (QTreeWidgetItemIterator it(&window.tree()); *it; ++it)
        if (const cmcCellObj* cell = cuiTree::cellOf(*it); cell && cell->argument())
            pages.insert(*cell->argument());
    return int(pages.size());
}

// Nodes of pages not seen yet come first, so that every page is visited early in a run.
void StressDriver::clickTreeNode() {
    cuiTree& tree = window.tree();
    QList<QTreeWidgetItem*> all;
    QList<QTreeWidgetItem*> unseen;
    for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
        all << *it;
        const cmcCellObj* cell = cuiTree::cellOf(*it);
        if (cell && cell->argument() && !visited.contains(*cell->argument()))
            unseen << *it;
    }
    const QList<QTreeWidgetItem*>& from = unseen.isEmpty() ? all : unseen;
    if (from.isEmpty())
        return;
    QTreeWidgetItem* node = from[below(int(from.size()))];
    for (QTreeWidgetItem* up = node->parent(); up; up = up->parent())
        up->setExpanded(true);
    tree.scrollToItem(node);
    const QRect rect = tree.visualItemRect(node);
    if (rect.isEmpty())
        return;
    const cuiSheet* before = window.page();
    const bool moves = tree.currentItem() != node;
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, None, rect.center());
    // The tree reports the node after its delay. Mostly the user waits for the page; sometimes
    // the next actions go on and the page opens in the middle of them.
    if (moves && below(4) != 0 && !QTest::qWaitFor([&] { return window.page() != before; }, 1000))
        return;
}

void StressDriver::runPopupCommand() {
    cuiSheet* page = window.page();
    QMenu* menu = page ? page->input().popupMenu() : nullptr;
    if (!menu)
        return;
    emit menu->aboutToShow();
    QList<QAction*> usable;
    for (QAction* action : menu->actions())
        if (action->isVisible() && action->isEnabled() && !action->isSeparator() && !action->menu())
            usable << action;
    if (usable.isEmpty())
        return;
    scriptAnswer();
    usable[below(int(usable.size()))]->trigger();
}

StressDriver::Outcome StressDriver::runMenuCommand() {
    const int chosen = below(int(std::size(Commands)));
    const QByteArray command = Commands[chosen];
    const char* suffix = command.contains("Import") || command.contains("Export") ? "csv" : "kcf";
    // The script follows the order of the questions: Open asks to save first, the others that
    // take a file ask about it afterwards. Open and Import take a file the run wrote; Save As
    // and Export a new one, or sometimes an old one.
    if (command.contains("Open")) {
        scriptAnswer();
        prompt.choose(oldFile(suffix));
    } else if (command.contains("Save") || command.contains("Export")) {
        prompt.choose(below(3) == 0 ? oldFile(suffix) : newFile(suffix));
    } else if (command.contains("Import")) {
        prompt.choose(oldFile(suffix));
    }
    scriptAnswer();
    cmcCellObj cell;
    cell.parse(command, nullptr, nullptr);
    window.runCommand(cell);
    return std::find(std::begin(Replacing), std::end(Replacing), chosen) != std::end(Replacing)
               ? Outcome::MayReplaceDocument
               : Outcome::Edited;
}

// A choice from an open list, by moving in it and taking the entry with Enter or a click.
void StressDriver::chooseFromList() {
    cuiSelectList* list = shown(window.findChildren<cuiSelectList*>());
    if (!list)
        return pressKey();
    cuiGrid& grid = list->sheet().grid();
    if (below(2) == 0 && grid.rowCount() > 0 && grid.columnCount() > 0) {
        const int row = below(grid.rowCount());
        if (grid.cellRect(grid.currentColumn(), row).isEmpty())
            grid.setTopLeft(grid.leftColumn(), row);
        const QPoint at = grid.cellRect(grid.currentColumn(), row).center();
        if (grid.viewport()->rect().contains(at)) {
            QTest::mouseClick(grid.viewport(), Qt::LeftButton, None, at);
            return;
        }
    }
    for (int n = below(6); n > 0; --n)
        QTest::keyClick(&grid, Qt::Key_Down);
    QTest::keyClick(&grid, Qt::Key_Return);
}

// A modal dialog runs its own event loop, where this timer still fires: a key or two, then
// OK or Cancel.
void StressDriver::closeModalDialog() {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog)
        return;
    if (QWidget* focus = QApplication::focusWidget(); focus && dialog->isAncestorOf(focus))
        QTest::keyClick(focus, below(2) ? Qt::Key_Space : Qt::Key_Down);
    if (below(2))
        dialog->accept();
    else
        dialog->reject();
}

// Help popups and the like close at once; the main window and its lists stay.
void StressDriver::closeStrayWindows() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top != &window && !qobject_cast<cuiSelectList*>(top) &&
            !qobject_cast<QMenu*>(top) && !top->isAncestorOf(&window))
            top->close();
}

void StressDriver::settle() {
    for (int n = 0; n < 3; ++n) {
        if (QWidget* target = keyTarget())
            QTest::keyClick(target, Qt::Key_Escape);
        QApplication::processEvents();
    }
    if (window.page())
        if (QMenu* menu = window.page()->input().popupMenu())
            menu->close();
    closeStrayWindows();
}

void StressDriver::scriptAnswer() {
    static constexpr cmcPrompt::Answer Answers[] = {cmcPrompt::AnswerOk, cmcPrompt::AnswerYes,
                                                    cmcPrompt::AnswerNo, cmcPrompt::AnswerCancel};
    prompt.answer(Answers[below(4)]);
}

QString StressDriver::newFile(const char* suffix) {
    return QDir(folder).filePath(QStringLiteral("stress%1.%2").arg(++files).arg(suffix));
}

// A file the run wrote before, or a new name when there is none yet.
QString StressDriver::oldFile(const char* suffix) {
    const QStringList names =
        QDir(folder).entryList({QStringLiteral("*.") + suffix}, QDir::Files, QDir::Name);
    if (names.isEmpty())
        return newFile(suffix);
    return QDir(folder).filePath(names[below(int(names.size()))]);
}
