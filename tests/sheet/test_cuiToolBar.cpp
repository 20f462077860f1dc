// SPDX-License-Identifier: GPL-3.0-or-later
#include "RecordingHandler.h"
#include "TestTable.h"
#include "cmcCellNames.h"
#include "cuiToolBar.h"

#include <QAction>
#include <QMainWindow>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {

// In "Rows", "-" puts a gap between buttons and "/" starts a new row. Button A also carries image
// index 0.
TestTable& testTable() {
    static TestTable table({
        "#Rows_BasicCell",
        "{}",
        "#Rows_Body",
        "A{(ImageIndex=0)}",
        "-",
        "B",
        "/",
        "C",
        "-",
        "D",
        "#",
    });
    return table;
}

// A row as "New Open | Print": button hints, '|' for a gap.
QString layoutOf(QToolBar* row) {
    QStringList parts;
    for (QAction* action : row->actions()) {
        const QWidget* gap = row->widgetForAction(action);
        const bool isGap =
            gap && gap->minimumSize() == QSize(cuiToolBar::GapWidth, cuiToolBar::GapWidth) &&
            gap->maximumSize() == gap->minimumSize();
        parts << (isGap ? QString("|") : action->toolTip());
    }
    return parts.join(' ');
}

// Searches every row in order and returns the first button with that hint, or nullptr.
QAction* buttonNamed(const cuiToolBar& toolBar, const QString& hint) {
    for (QToolBar* row : toolBar.rows())
        for (QAction* action : row->actions())
            if (action->toolTip() == hint)
                return action;
    return nullptr;
}

TEST(cuiToolBar, BuildsTheMainToolbarFromTheDefinitions) {
    cuiToolBar toolBar;
    toolBar.build("GI_ToolBar_Main");
    ASSERT_EQ(toolBar.rows().size(), 1);
    EXPECT_EQ(layoutOf(toolBar.rows()[0]),
              "New Open Save | Undo Redo | Print | Read <- Receiver Write -> Receiver | Help");
    // Each listed hint has an icon. "Write -> Receiver" is not in the list.
    for (const char* hint :
         {"New", "Open", "Save", "Undo", "Redo", "Print", "Read <- Receiver", "Help"})
        EXPECT_FALSE(buttonNamed(toolBar, hint)->icon().isNull()) << hint;
}

TEST(cuiToolBar, ALineBreakStartsANewRow) {
    cuiToolBar toolBar(testTable().reader());
    toolBar.build("Rows");
    const QList<QToolBar*> rows = toolBar.rows();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(layoutOf(rows[0]), "A | B");
    EXPECT_EQ(layoutOf(rows[1]), "C | D");

    QMainWindow window;
    // Every row goes to the top area. The second row is placed after a toolbar break, so it sits
    // on a line of its own.
    toolBar.addTo(window);
    EXPECT_EQ(window.toolBarArea(rows[0]), Qt::TopToolBarArea);
    EXPECT_FALSE(window.toolBarBreak(rows[0]));
    EXPECT_TRUE(window.toolBarBreak(rows[1]));
}

// The handler flags are applied at build time, with no menu signal needed. The first flag presses
// the button and the third disables it. Save has no state, so it stays plain and enabled.
TEST(cuiToolBar, ShowsPressedAndDisabledButtonsFromTheHandler) {
    RecordingHandler handler;
    using S = RecordingHandler::State;
    handler.states = {
        {cmcCellNames::CL_Menu_File_New, S{{true, false, false, false}, {}}},
        {cmcCellNames::CL_Menu_File_Open, S{{false, false, true, false}, {}}},
    };
    cuiToolBar toolBar;
    toolBar.build("GI_ToolBar_Main");
    EXPECT_TRUE(buttonNamed(toolBar, "New")->isChecked());
    EXPECT_FALSE(buttonNamed(toolBar, "Open")->isEnabled());
    EXPECT_FALSE(buttonNamed(toolBar, "Save")->isCheckable());
    EXPECT_TRUE(buttonNamed(toolBar, "Save")->isEnabled());

    handler.states.clear();
    // update reads the handler again. With the states cleared, New is released and Open is enabled
    // again.
    toolBar.update();
    EXPECT_FALSE(buttonNamed(toolBar, "New")->isChecked());
    EXPECT_TRUE(buttonNamed(toolBar, "Open")->isEnabled());
}

TEST(cuiToolBar, AClickReachesTheHandlerAsEnterOnTheButtonCell) {
    RecordingHandler programHandler;
    cuiToolBar toolBar;
    toolBar.build("GI_ToolBar_Main");
    // With no callback given to build, the click reaches the program handler as Enter on the
    // button's cell.
    buttonNamed(toolBar, "Write -> Receiver")->trigger();
    ASSERT_EQ(programHandler.requests.size(), 1u);
    EXPECT_EQ(programHandler.requests[0].key, datCellReq::KeyEnter);
    EXPECT_EQ(programHandler.requests[0].cell->link(), cmcCellNames::CL_Menu_Clone_Write);

    std::vector<int> links;
    // Rebuilding with a callback sends later clicks there, so the program handler's count stays at
    // 1.
    toolBar.build("GI_ToolBar_Main",
                  [&](datCellReq& request) { links.push_back(request.cell->link()); });
    buttonNamed(toolBar, "Help")->trigger();
    EXPECT_EQ(links, std::vector<int>({cmcCellNames::CL_Help_Contents}));
    EXPECT_EQ(programHandler.requests.size(), 1u);
}

} // namespace
