// SPDX-License-Identifier: GPL-3.0-or-later
#include "cmcCellHandler.h"
#include "cmcCellNames.h"
#include "cmcEvMan.h"
#include "cmcGTex.h"
#include "cuiActiveCell.h"
#include "cuiCellEditor.h"
#include "cuiCellPainter.h"
#include "cuiGrid.h"
#include "cuiGridInput.h"
#include "cuiLook.h"
#include "cuiSelectList.h"
#include "cuiSheet.h"
#include "datCellReq.h"

#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Answers every linked cell with "v<index>" and records each action; what it answers to an
// action is set by the test.
class AnsweringHandler : public cmcCellHandler {
public:
    QByteArray shownText(datCellReq& request) override {
        return "v" + QByteArray::number(request.cell->index());
    }
    int act(datCellReq& request) override {
        acted.push_back(request);
        owners.push_back(request.owner ? request.owner->cell->link() : -1);
        datCellReq& answer = request;
        answer.editorText = editorText;
        // The caret lands after the whole text. With "14" it is 2, so typing "5.5" appends, and
        // the commit reads "145.5".
        answer.selectionStart = int(editorText.size());
        answer.listSheet = listSheet;
        answer.listChoice = listChoice;
        // This is a post-decrement. With repeats at 7, the first seven calls ask for a repeat and
        // the eighth does not, which gives eight actions for one key press.
        answer.repeatRequested = repeats-- > 0;
        // Within act, `answer` refers to the same request the sheet passed in, so the answer goes
        // back through that object, and only `result` goes back through the return value.
        return result;
    }
    std::vector<datCellReq> acted;
    std::vector<int> owners;
    // Defaults to Nothing, so a test that sets no result gets no editor, list or repaint from the
    // handler.
    int result = Nothing;
    QByteArray editorText;
    QByteArray listSheet;
    int listChoice = 0;
    int repeats = 0;
};

class SheetInteraction : public testing::Test {
protected:
    void SetUp() override {
        sheet =
            std::make_unique<cuiSheet>(nullptr, nullptr, 0, 0, cmcGTex::app(), "GI_Sheet_MemoryCH");
        sheet->setValueProvider(&handler);
        sheet->resize(1280, 800);
        sheet->Show();
        sheet->show();
        // Cell rectangles and mouse positions only mean something once the window is exposed, so
        // the fixture stops here rather than in every test.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet.get()));
        sheet->setFocus();
    }
    QWidget* grid() { return sheet->grid().viewport(); }
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // Keys follow focus, so once an editor or list is open they reach it instead of the grid.
        // With no focus widget they go to the grid's viewport.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : grid();
        QTest::keyClick(target, k, modifiers);
    }
    int column() const { return sheet->grid().currentColumn(); }
    int row() const { return sheet->grid().currentRow(); }

    // Sends the FinishEdit notification in NotificationCommitsAnOpenEditor.
    cmcEvMan events;
    AnsweringHandler handler;
    // Declared last, so it is destroyed first, while the handler it was given as value provider
    // still exists.
    std::unique_ptr<cuiSheet> sheet;
};

// The cursor starts at column 3, row 5. Left from there does not move but hands the handler a
// KeyLeftEdge request, and Up stays on row 5. PageDown moves ten rows to 15, and thirty Rights
// stop at column 20 with a KeyRightEdge report.
TEST_F(SheetInteraction, CursorKeysStopOnSelectableCellsAndReportTheEdges) {
    EXPECT_EQ(column(), 3);
    EXPECT_EQ(row(), 5);
    key(Qt::Key_Left);
    ASSERT_EQ(handler.acted.size(), 1u);
    EXPECT_EQ(handler.acted[0].key, datCellReq::KeyLeftEdge);
    key(Qt::Key_Up);
    EXPECT_EQ(row(), 5);
    key(Qt::Key_PageDown);
    EXPECT_EQ(row(), 15);
    for (int i = 0; i < 30; ++i)
        key(Qt::Key_Right);
    EXPECT_EQ(column(), 20);
    EXPECT_EQ(handler.acted.back().key, datCellReq::KeyRightEdge);
    // Help on a cell is the program's, not the page's.
    AnsweringHandler program;
    // While a program handler is installed, F1 goes to it instead of the sheet's handler.
    // Installing nullptr afterwards keeps the local handler from outliving this test.
    cmcCellHandler::install(&program);
    key(Qt::Key_F1);
    cmcCellHandler::install(nullptr);
    EXPECT_NE(handler.acted.back().key, datCellReq::KeyF1);
    ASSERT_EQ(program.acted.size(), 1u);
    EXPECT_EQ(program.acted[0].key, datCellReq::KeyF1);
    // Ctrl+Down is the carry-down shortcut, a command and not a move, so the row stays at 15.
    key(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(row(), 15);
}

// The popup menu's shortcuts act on the current cell without the menu being open.
TEST_F(SheetInteraction, PopupShortcutsWorkFromTheGrid) {
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int link;
    };
    // Pairs each shortcut key and its modifiers with the popup-menu link that must arrive as the
    // command.
    const Case cases[] = {{Qt::Key_C, Qt::ControlModifier, cmcCellNames::CL_PMenu_Copy},
                          {Qt::Key_V, Qt::ControlModifier, cmcCellNames::CL_PMenu_Paste},
                          {Qt::Key_Up, Qt::ControlModifier, cmcCellNames::CL_PMenu_CarryUp},
                          {Qt::Key_Down, Qt::ControlModifier, cmcCellNames::CL_PMenu_CarryDown},
                          {Qt::Key_Delete, Qt::NoModifier, cmcCellNames::CL_PMenu_Delete},
                          {Qt::Key_Insert, Qt::NoModifier, cmcCellNames::CL_PMenu_Insert}};
    for (const Case& c : cases) {
        // Cleared per case so the size check counts only this key's action. The link is streamed
        // so a failure names its case.
        handler.acted.clear();
        QTest::keyClick(&sheet->grid(), c.key, c.modifiers);
        ASSERT_EQ(handler.acted.size(), 1u) << c.link;
        EXPECT_EQ(handler.acted[0].key, datCellReq::KeyCommand);
        EXPECT_EQ(handler.acted[0].commandLink, c.link);
        // No shortcut moves the cursor, not even Ctrl+Up or Ctrl+Down.
        EXPECT_EQ(row(), 5);
    }
    // Enter stays a key of its own, and the menu's "Edit..." is Enter.
    handler.acted.clear();
    QTest::keyClick(&sheet->grid(), Qt::Key_Return);
    ASSERT_EQ(handler.acted.size(), 1u);
    EXPECT_EQ(handler.acted[0].key, datCellReq::KeyEnter);
}

// The key '1' reaches the handler as its character. The OpenEditor answer then opens the editor
// holding "14", with the caret after it.
TEST_F(SheetInteraction, TypingOpensTheEditorAndEnterCommitsTheText) {
    handler.result = cmcCellHandler::OpenEditor;
    handler.editorText = "14";
    QTest::keyClicks(grid(), "1");
    ASSERT_EQ(handler.acted.size(), 1u);
    EXPECT_EQ(handler.acted[0].key, '1');
    ASSERT_TRUE(sheet->activeCell().isEditing());
    // Set before the commit so the commit's answer is a repaint and the editor does not reopen.
    handler.result = cmcCellHandler::Repaint;
    // Typing into the open editor raises no action of its own; only the commit at Return does,
    // hence two actions in all.
    QTest::keyClicks(sheet->activeCell().editor(), "5.5");
    key(Qt::Key_Return);
    EXPECT_FALSE(sheet->activeCell().isEditing());
    ASSERT_EQ(handler.acted.size(), 2u);
    EXPECT_TRUE(handler.acted[1].hasInput);
    EXPECT_EQ(handler.acted[1].input, "145.5");
    // The commit lands on the starting cell, the one at column 3, row 5.
    EXPECT_EQ(handler.acted[1].cell->link(), cmcCellNames::CL_Mch_Freq);
}

// Escape closes the editor without calling act, so the count stays 1. Up on row 5, which the
// cursor cannot go above, commits the text as the third action and stays put. Down commits and
// moves to row 6.
TEST_F(SheetInteraction, EscapeCancelsAndUpOnTheFirstRowCommitsInPlace) {
    handler.result = cmcCellHandler::OpenEditor;
    key(Qt::Key_Return);
    ASSERT_TRUE(sheet->activeCell().isEditing());
    handler.result = cmcCellHandler::Nothing;
    key(Qt::Key_Escape);
    EXPECT_FALSE(sheet->activeCell().isEditing());
    EXPECT_EQ(handler.acted.size(), 1u);

    handler.result = cmcCellHandler::OpenEditor;
    key(Qt::Key_Return);
    handler.result = cmcCellHandler::Nothing;
    key(Qt::Key_Up);
    EXPECT_EQ(handler.acted.size(), 3u);
    EXPECT_TRUE(handler.acted.back().hasInput);
    EXPECT_EQ(row(), 5);

    handler.result = cmcCellHandler::OpenEditor;
    key(Qt::Key_Return);
    handler.result = cmcCellHandler::Nothing;
    key(Qt::Key_Down);
    EXPECT_EQ(row(), 6);
    EXPECT_TRUE(handler.acted.back().hasInput);
}

// FinishEdit commits whatever the editor holds, here the "7" it opened with, and closes it.
TEST_F(SheetInteraction, NotificationCommitsAnOpenEditor) {
    handler.result = cmcCellHandler::OpenEditor;
    handler.editorText = "7";
    key(Qt::Key_Return);
    handler.result = cmcCellHandler::Nothing;
    events.Send(cmcEventId::FinishEdit);
    EXPECT_FALSE(sheet->activeCell().isEditing());
    EXPECT_EQ(handler.acted.back().input, "7");
}

TEST_F(SheetInteraction, RepeatsWaitLessEachTime) {
    std::vector<int> waits;
    // The waiter replaces the real pause, so the test records each delay instead of sleeping.
    sheet->activeCell().setRepeatWaiter([&](int milliseconds) { waits.push_back(milliseconds); });
    handler.repeats = 7;
    key(Qt::Key_Space);
    // The wait starts at 30 ms and falls by 6 each repeat down to 0, where it stays. Seven repeats
    // give seven waits and, with the first press, eight actions.
    EXPECT_EQ(waits, (std::vector<int>{30, 24, 18, 12, 6, 0, 0}));
    EXPECT_EQ(handler.acted.size(), 8u);
}

TEST_F(SheetInteraction, SelectionListChoosesOnBehalfOfTheCell) {
    // The Enter answer names a list sheet and row 2 as its current choice, which opens a selection
    // list for the cell.
    handler.listSheet = "GI_Sheet_Sel_Mch_Dup";
    handler.listChoice = 2;
    // Moves to the cell on the right; the owner check below expects it to be CL_Mch_Dup.
    key(Qt::Key_Right);
    key(Qt::Key_Return);
    cuiSelectList* list = sheet->activeCell().openList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->sheet().grid().currentRow(), 2);
    EXPECT_TRUE(list->sheet().isListMode());
    // Cleared so the answer to the choice does not open another list.
    handler.listSheet.clear();
    QTest::keyClick(list->sheet().grid().viewport(), Qt::Key_Down);
    // Down from row 2 wraps to row 0, as lists wrap.
    EXPECT_EQ(list->sheet().grid().currentRow(), 0);
    QTest::keyClick(list->sheet().grid().viewport(), Qt::Key_Return);
    ASSERT_EQ(handler.acted.size(), 2u);
    const datCellReq& choice = handler.acted[1];
    // The choice comes as a ListChoice request on the list's Flex0 cell with index 0, and its
    // owner is the cell that opened the list.
    EXPECT_EQ(choice.mode, datCellReq::ListChoice);
    EXPECT_EQ(choice.cell->link(), cmcCellNames::Flex0);
    EXPECT_EQ(choice.cell->index(), 0);
    EXPECT_EQ(handler.owners[1], cmcCellNames::CL_Mch_Dup);
    // The list is gone only after the event queue has run, hence the short wait before checking.
    QTest::qWait(1);
    EXPECT_EQ(sheet->activeCell().openList(), nullptr);
}

TEST_F(SheetInteraction, EscapeClosesTheListWithoutAChoice) {
    handler.listSheet = "GI_Sheet_Sel_Mch_Dup";
    key(Qt::Key_Return);
    cuiSelectList* list = sheet->activeCell().openList();
    ASSERT_NE(list, nullptr);
    // Escape in the list closes it without a choice, so the only action is the Enter that opened
    // it.
    QTest::keyClick(list->sheet().grid().viewport(), Qt::Key_Escape);
    QTest::qWait(1);
    EXPECT_EQ(sheet->activeCell().openList(), nullptr);
    EXPECT_EQ(handler.acted.size(), 1u);
}

TEST_F(SheetInteraction, ShiftExtendsALineRange) {
    // Two Shift+Downs from row 5 mark rows 5 to 7 as one line range, seen in column 10 but not in
    // column 0. A plain Down then leaves range mode and clears the marks.
    key(Qt::Key_Down, Qt::ShiftModifier);
    key(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_TRUE(sheet->selection().inRangeMode());
    for (int r = 5; r <= 7; ++r)
        EXPECT_TRUE(sheet->matrix().slot(10, r).inLineRange) << r;
    EXPECT_FALSE(sheet->matrix().slot(10, 8).inLineRange);
    EXPECT_FALSE(sheet->matrix().slot(0, 6).inLineRange);
    key(Qt::Key_Down);
    EXPECT_FALSE(sheet->selection().inRangeMode());
    EXPECT_FALSE(sheet->matrix().slot(10, 6).inLineRange);
}

TEST_F(SheetInteraction, ClickOnTheCurrentCellActivatesIt) {
    // The first click only moves the cursor to column 4, row 7, with no action. A second click on
    // that same cell sends KeyMouse.
    const QRect other = sheet->grid().cellRect(4, 7);
    QTest::mouseClick(grid(), Qt::LeftButton, {}, other.center());
    EXPECT_EQ(column(), 4);
    EXPECT_EQ(row(), 7);
    EXPECT_TRUE(handler.acted.empty());
    QTest::mouseClick(grid(), Qt::LeftButton, {}, other.center());
    ASSERT_EQ(handler.acted.size(), 1u);
    EXPECT_EQ(handler.acted[0].key, datCellReq::KeyMouse);
    // A header cell cannot take the cursor.
    QTest::mouseClick(grid(), Qt::LeftButton, {}, sheet->grid().cellRect(4, 3).center());
    EXPECT_EQ(row(), 7);
}

TEST_F(SheetInteraction, RightClickMovesTheCursorAndItsMenuActsOnTheCell) {
    const QRect target = sheet->grid().cellRect(11, 9);
    // The right click first moves the cursor to column 11, row 9, then builds the popup menu for
    // that cell.
    QTest::mouseClick(grid(), Qt::RightButton, {}, target.center());
    EXPECT_EQ(column(), 11);
    EXPECT_EQ(row(), 9);
    QMenu* menu = sheet->input().popupMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(sheet->input().popupKey(), "GI_PMenu_Channel_NO_TX");
    QAction* copy = nullptr;
    for (QAction* action : menu->actions()) {
        // Menu texts may carry '&' mnemonics, which are removed before comparing.
        if (action->text().remove('&') == "Copy")
            copy = action;
    }
    ASSERT_NE(copy, nullptr);
    // The menu is closed and the action is triggered directly. The command still goes to the cell
    // the right click chose, the one with index 4.
    menu->close();
    copy->trigger();
    ASSERT_EQ(handler.acted.size(), 1u);
    EXPECT_EQ(handler.acted[0].commandLink, cmcCellNames::CL_PMenu_Copy);
    EXPECT_EQ(handler.acted[0].key, datCellReq::KeyCommand);
    EXPECT_EQ(handler.acted[0].cell->index(), 4);
}

QColor pixel(const QImage& image, int x, int y) {
    return image.pixelColor(x, y);
}

TEST_F(SheetInteraction, SpanHeaderIsOneBlockWithOneRightRule) {
    const QImage image = sheet->grid().viewport()->grab().toImage();
    const cuiGrid& g = sheet->grid();
    // Row 1 holds the "Frequency" group header over columns 3 to 5 (green, white rules).
    const QRect first = g.cellRect(3, 1);
    const QRect last = g.cellRect(5, 1);
    const QColor green = cuiLook::colour(0x00008000, sheet->palette());
    // Samples the middle of row 1. The right edges of columns 3 and 4 show the header fill and no
    // rule, and only column 5's right edge shows the white rule, so the span paints as one block.
    const int y = first.top() + first.height() / 2;
    EXPECT_EQ(pixel(image, first.right(), y), green);
    EXPECT_EQ(pixel(image, g.cellRect(4, 1).right(), y), green);
    EXPECT_EQ(pixel(image, last.right(), y), QColor(Qt::white));
    // The text runs on into the span: white glyph pixels lie right of the first column.
    bool textBeyond = false;
    // Searches the span's later columns for white glyph pixels, staying a pixel inside the row's
    // top and bottom.
    for (int x = first.right() + 1; x < last.right() && !textBeyond; ++x) {
        for (int row = first.top() + 1; row < first.bottom() - 1 && !textBeyond; ++row)
            textBeyond = pixel(image, x, row) == QColor(Qt::white);
    }
    // Text can only spill past the first column when " Frequency" plus 8 pixels is wider than that
    // column, so the spill is expected exactly then.
    const bool wide =
        first.width() < QFontMetrics(sheet->grid().font()).horizontalAdvance(" Frequency") + 8;
    EXPECT_EQ(textBeyond, wide);
}

TEST(cuiCellPainter, GreyCellsPrintWhiteOnDarkGrey) {
    cmcCellObj cell;
    cell.parse("{($iChI)}ATT", nullptr, nullptr);
    QImage image(60, 30, QImage::Format_RGB32);
    // The red fill exposes any pixel the painter leaves untouched.
    image.fill(Qt::red);
    QPainter painter(&image);
    cuiCellPainter::Context context;
    // In print mode the grey cell is filled dark grey, checked at (1,1), and its text is drawn in
    // white somewhere in the 60 by 30 image.
    context.printing = true;
    cuiCellPainter::Cell paint;
    paint.cell = &cell;
    paint.rect = QRect(0, 0, 60, 30);
    paint.text = "ATT";
    paint.textColour = cell.effectiveFont()->colour;
    cuiCellPainter::paint(painter, context, paint);
    painter.end();
    EXPECT_EQ(image.pixelColor(1, 1), QColor(0x60, 0x60, 0x60));
    bool white = false;
    for (int x = 0; x < 60 && !white; ++x) {
        for (int y = 0; y < 30 && !white; ++y)
            white = image.pixelColor(x, y) == QColor(Qt::white);
    }
    EXPECT_TRUE(white);
}

} // namespace
