// SPDX-License-Identifier: GPL-3.0-or-later
#include "RecordingHandler.h"
#include "TestTable.h"
#include "cmcCellNames.h"
#include "cuiFlector.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>

namespace {

// Builds the table once, on first call, and keeps it for the whole run, so every test that takes
// its reader sees the same definitions. Going by the tests below, a line with one more leading
// space than the line above nests its item under that line's item, and "+-" is a separator.
// "Letters" feeds the accelerator test. "Plain" holds two items that link to CL_Null, one with an
// empty argument after the colon and one with no colon.
TestTable& testTable() {
    static TestTable table({
        "#Letters_BasicCell",
        "{}",
        "#Letters_Body",
        "+Menu",
        " +Copy",
        " +cut",
        " +&Paste",
        " +Print",
        " +Pp",
        " +-",
        " +Cc",
        " +Mask",
        "+More",
        "#",
        "#Plain_BasicCell",
        "{}",
        "#Plain_Body",
        "+Empty{(%CL_Null:)}",
        "+None{(%CL_Null)}",
        "#",
    });
    return table;
}

// Removes every '&', so "E&xit" compares equal to "Exit" whichever letter the builder marked.
QString withoutAccelerator(QString text) {
    return text.remove('&');
}

// The first action, in `widget` or its sub-menus, whose caption without '&' is `caption`.
QAction* actionNamed(QWidget* widget, const QString& caption) {
    // Depth first, and each action is checked before its sub-menu is searched, so a menu's own
    // caption wins over a same-named item inside it.
    for (QAction* action : widget->actions()) {
        if (withoutAccelerator(action->text()) == caption)
            return action;
        if (action->menu())
            if (QAction* found = actionNamed(action->menu(), caption))
                return found;
    }
    // No action in this widget or any sub-menu has the caption.
    return nullptr;
}

// Only direct actions are listed, with no descent into sub-menus. The '&' is kept so the expected
// lists show which letter each item received, and a separator is written as "-".
QStringList captions(QWidget* widget) {
    QStringList list;
    for (const QAction* action : widget->actions())
        list << (action->isSeparator() ? QString("-") : action->text());
    return list;
}

// The default-constructed flector finds the main menu definitions, the same ones the next test
// reads from cmcGTex::app().
TEST(cuiFlector, BuildsTheMenuBarFromTheDefinitions) {
    QMenuBar bar;
    cuiFlector flector;
    // create names the target widget and the body, and build then fills it; every test here calls
    // them in that order.
    flector.create(&bar, "GI_Menu_Main");
    flector.build();
    EXPECT_EQ(captions(&bar), QStringList({"&File", "&Edit", "&View", "&Port", "&Clone", "&Help"}));
    QMenu* file = bar.actions()[0]->menu();
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(captions(file), QStringList({"&New",
                                           "&Open...",
                                           "&Save",
                                           "Save &As...",
                                           "-",
                                           "&Import (CSV)...",
                                           "&Export (CSV)...",
                                           "Import A&ll (CSV)...",
                                           "Expor&t All (CSV)...",
                                           "-",
                                           "Co&mpare With...",
                                           "-",
                                           "&Print",
                                           "-",
                                           "&1",
                                           "&2",
                                           "&3",
                                           "&4",
                                           "-",
                                           "E&xit"}));
    QMenu* print = actionNamed(file, "Print")->menu();
    ASSERT_NE(print, nullptr);
    EXPECT_EQ(captions(print), QStringList({"&Current Sheet...", "&All Sheets..."}));
    // An item whose definition gives an image gets an icon, and one without gets a null icon.
    EXPECT_FALSE(actionNamed(&bar, "Read <- Receiver")->icon().isNull());
    EXPECT_TRUE(actionNamed(&bar, "Save As...")->icon().isNull());
}

// The shortcut comes from the item's argument text. Items with no key argument, including both
// CL_Null items of "Plain", get an empty list. "Edit..." gets two sequences, Enter and Return.
TEST(cuiFlector, TakesShortcutsFromTheItemArguments) {
    const struct {
        const char* body;
        const char* caption;
        QList<QKeySequence> shortcuts;
    } cases[] = {
        {"GI_Menu_Main", "New", {QKeySequence(Qt::CTRL | Qt::Key_N)}},
        {"GI_Menu_Main", "Exit", {QKeySequence(Qt::ALT | Qt::Key_F4)}},
        {"GI_Menu_Main", "Contents", {QKeySequence(Qt::Key_F1)}},
        {"GI_Menu_Main", "Save As...", {}},
        {"GI_PMenu_InsertDelete", "Delete", {QKeySequence(Qt::Key_Delete)}},
        {"GI_PMenu_InsertDelete", "Insert", {QKeySequence(Qt::Key_Insert)}},
        {"GI_PMenu_InsertDelete",
         "Edit...",
         {QKeySequence(Qt::Key_Enter), QKeySequence(Qt::Key_Return)}},
        {"GI_PMenu_UpDn", "Down", {QKeySequence(Qt::CTRL | Qt::Key_Down)}},
        {"Plain", "Empty", {}},
        {"Plain", "None", {}},
    };
    for (const auto& c : cases) {
        QMenu menu;
        // Bodies whose names start with 'G' are read from the application table, and "Plain" from
        // the local test table.
        cuiFlector flector(c.body[0] == 'G' ? cmcGTex::app() : testTable().reader());
        flector.create(&menu, c.body);
        flector.build();
        QAction* action = actionNamed(&menu, c.caption);
        ASSERT_NE(action, nullptr) << c.caption;
        EXPECT_EQ(action->shortcuts(), c.shortcuts) << c.body << " " << c.caption;
    }
}

// Worked example for the bar: "Menu" takes M, so "More" skips M and takes o. Inside Menu, "cut"
// cannot take c because C is taken regardless of case, so it takes u. "&Paste" keeps its own P, so
// "Print" takes r. Every letter of "Pp" and "Cc" is already used, so those items get no
// accelerator. M is free again inside the sub-menu, so "Mask" takes it.
TEST(cuiFlector, GivesEveryItemTheFirstFreeLetterOfItsMenu) {
    QMenuBar bar;
    cuiFlector flector(testTable().reader());
    flector.create(&bar, "Letters");
    flector.build();
    EXPECT_EQ(captions(&bar), QStringList({"&Menu", "M&ore"}));
    EXPECT_EQ(captions(bar.actions()[0]->menu()),
              QStringList({"&Copy", "c&ut", "&Paste", "P&rint", "Pp", "-", "Cc", "&Mask"}));

    QMenuBar mainBar;
    cuiFlector main;
    // In the Port menu "COM 4" finds C, O and M taken, skips the space and takes the digit 4.
    // "More..." finds M and o taken and takes r.
    main.create(&mainBar, "GI_Menu_Main");
    main.build();
    EXPECT_EQ(captions(actionNamed(&mainBar, "Port")->menu()),
              QStringList(
                  {"&COM 1", "C&OM 2", "CO&M 3", "COM &4", "Mo&re...", "-", "&High Speed Clone"}));
}

TEST(cuiFlector, ShowsTheItemFlagsTheHandlerSetsBeforeTheMenuOpens) {
    RecordingHandler handler;
    using S = RecordingHandler::State;
    // Each link maps to four flags and a caption. As the checks below show, the first flag makes
    // the item checkable and checked, the second hides it, the third disables it, and the fourth
    // replaces the caption. Import's caption is ignored because its fourth flag is false.
    handler.states = {
        {cmcCellNames::CL_Menu_File_New, S{{true, false, false, false}, {}}},
        {cmcCellNames::CL_Menu_File_Open, S{{false, true, false, false}, {}}},
        {cmcCellNames::CL_Menu_File_Save, S{{false, false, true, false}, {}}},
        {cmcCellNames::CL_Menu_File_SaveAs, S{{false, false, false, true}, "Save &Copy"}},
        {cmcCellNames::CL_Menu_File_Import, S{{false, false, false, false}, "Ignored"}},
        {cmcCellNames::CL_Menu_File_Export, S{{false, false, false, true}, "Recent file"}},
    };
    QMenuBar bar;
    cuiFlector flector;
    flector.create(&bar, "GI_Menu_Main");
    flector.build();
    QMenu* file = bar.actions()[0]->menu();
    // The flags are read only while the menu is about to show, so emitting the signal stands in
    // for opening it.
    emit file->aboutToShow();

    QAction* fresh = actionNamed(file, "New");
    EXPECT_TRUE(fresh->isCheckable());
    EXPECT_TRUE(fresh->isChecked());
    EXPECT_FALSE(actionNamed(file, "Open...")->isVisible());
    EXPECT_FALSE(actionNamed(file, "Save")->isEnabled());
    EXPECT_TRUE(actionNamed(file, "Save")->isVisible());
    // Four captions starting at index 3: Save As, separator, Import, Export. "Save &Copy" keeps
    // the letter it was given. "Recent file" has none, so it gets R, the first free letter in the
    // File menu.
    EXPECT_EQ(captions(file).mid(3, 4),
              QStringList({"Save &Copy", "-", "&Import (CSV)...", "&Recent file"}));

    handler.states.clear(); // the builder clears the flags before each refresh
    emit file->aboutToShow();
    // With no state set, the earlier check mark and checkable setting are both gone, not just left
    // over.
    EXPECT_FALSE(fresh->isChecked());
    EXPECT_FALSE(fresh->isCheckable());
    EXPECT_TRUE(actionNamed(file, "Open...")->isVisible());
    EXPECT_TRUE(actionNamed(file, "Save")->isEnabled());
}

// The handler is never passed to the flector, yet it receives the request. With no popup callback,
// commands go to the program handler.
TEST(cuiFlector, SendsACommandToTheProgramHandlerAsEnterOnTheItemCell) {
    RecordingHandler handler;
    QMenuBar bar;
    cuiFlector flector;
    flector.create(&bar, "GI_Menu_Main");
    flector.build();
    const int refreshesBefore = handler.refreshes;
    actionNamed(&bar, "New")->trigger();
    ASSERT_EQ(handler.requests.size(), 1u);
    EXPECT_EQ(handler.requests[0].key, datCellReq::KeyEnter);
    EXPECT_EQ(handler.requests[0].cell->link(), cmcCellNames::CL_Menu_File_New);
    // The request's cell is the item's own cell, so its argument is the shortcut text the item was
    // built from.
    EXPECT_EQ(handler.requests[0].cell->argument(), "Ctrl+N");
    // A command refreshes every menu afterwards, so the flags reflect what the command changed.
    EXPECT_GT(handler.refreshes, refreshesBefore); // the menus were refreshed afterwards
}

// A callback given to create takes the popup's commands, and the program handler receives none.
TEST(cuiFlector, SendsAPopupCommandToItsOwnHandler) {
    RecordingHandler programHandler;
    QMenu popup;
    cuiFlector flector;
    std::vector<int> links;
    flector.create(&popup, "GI_PMenu_InsertDelete", [&](datCellReq& request) {
        EXPECT_EQ(request.key, datCellReq::KeyEnter);
        links.push_back(request.cell->link());
    });
    flector.build();
    actionNamed(&popup, "Insert")->trigger();
    actionNamed(&popup, "Delete")->trigger();
    EXPECT_EQ(links,
              std::vector<int>({cmcCellNames::CL_PMenu_Insert, cmcCellNames::CL_PMenu_Delete}));
    EXPECT_TRUE(programHandler.requests.empty());
}

// The command re-creates and rebuilds the same popup while its own action is still being
// triggered. The test checks that the flector survives this and that the popup then holds only the
// CopyPaste items.
TEST(cuiFlector, SurvivesACommandThatRebuildsItsMenu) {
    QMenu popup;
    cuiFlector flector;
    flector.create(&popup, "GI_PMenu_Delete", [&](datCellReq&) {
        flector.create(&popup, "GI_PMenu_CopyPaste");
        flector.build();
    });
    flector.build();
    actionNamed(&popup, "Delete")->trigger();
    EXPECT_NE(actionNamed(&popup, "Paste"), nullptr);
    EXPECT_EQ(actionNamed(&popup, "Delete"), nullptr);
}

// release removes every action from the bar. The update that follows has no items left and must
// just return.
TEST(cuiFlector, ReleaseRemovesEveryItem) {
    QMenuBar bar;
    cuiFlector flector;
    flector.create(&bar, "GI_Menu_Main");
    flector.build();
    flector.release();
    EXPECT_TRUE(bar.actions().isEmpty());
    flector.update(); // nothing left to refresh
}

} // namespace
