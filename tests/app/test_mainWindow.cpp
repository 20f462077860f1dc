// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainWindowFixture.h"
#include "SimProcess.h"
#include "cmcCellNames.h"
#include "cmcEvMan.h"
#include "cmcGTex.h"
#include "cmcScriptPrompt.h"
#include "cuiCloneInfo.h"
#include "cuiFlector.h"
#include "cuiGrid.h"
#include "cuiImages.h"
#include "cuiSelectList.h"
#include "cuiSheet.h"
#include "cuiToolBar.h"
#include "cuiTree.h"
#include "cuiWidgetPrompt.h"
#include "datCh.h"
#include "indEnviron.h"
#include "indLinkHandler.h"
#include "indMain.h"
#include "indWindowClone.h"
#include "iuiSh_ColCutBank.h"

#include <QDir>
#include <QLockFile>
#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QSettings>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QTreeWidgetItemIterator>
#include <gtest/gtest.h>

namespace {

// Drives the whole main window through the MainWindow and WindowClone fixtures. Documents are
// saved, opened and closed; pages of the tree are opened and edited with real key and mouse
// events; settings are watched on disk; and clone reads run against a simulated receiver process.
// Every dialog goes through the scripted prompt, which hands out queued answers and file names in
// order and records each message, so each test queues exactly the answers its steps will ask for
// and checks that none is left over. The last three tests need no window: they check the filter
// conversion and that a second program instance ends at once.
TEST_F(MainWindow, TitleFollowsNewSaveOpenAndTheSaveQuestion) {
    EXPECT_EQ(title(), "Untitled - Mavik");
    const QString first = folder.filePath("first.kcf");
    prompt.choose(first);
    ASSERT_TRUE(window->documentController().SaveAs());
    EXPECT_EQ(title(), "first.kcf - Mavik");
    window->documentController().document().setByte(0x6D00, 'Z');
    window->documentController().noteEdit();
    EXPECT_TRUE(window->documentController().isModified());
    // New on a modified document first asks whether to save; No discards the edit, so the title
    // returns to Untitled and the document is unmodified.
    prompt.answer(cmcPrompt::AnswerNo);
    ASSERT_TRUE(window->documentController().New());
    EXPECT_EQ(title(), "Untitled - Mavik");
    EXPECT_FALSE(window->documentController().isModified());
    ASSERT_TRUE(window->documentController().Open(first));
    EXPECT_EQ(title(), "first.kcf - Mavik");
    EXPECT_EQ(prompt.unanswered(), 0);
}

TEST_F(MainWindow, BadFilesAreReportedAndChangeNothing) {
    // A plain file where the folder should be: no one can write there, not even root.
    const QString locked = folder.filePath("locked");
    QFile(locked).open(QIODevice::WriteOnly);
    window->documentController().document().setByte(0x6D00, 'R');
    window->documentController().noteEdit();
    // The Ok answers the error message of the failing save, which must leave the title and the
    // modified state as they were.
    prompt.answer(cmcPrompt::AnswerOk);
    EXPECT_FALSE(window->documentController().Save(locked + "/x.kcf"));
    EXPECT_EQ(title(), "Untitled - Mavik");
    EXPECT_TRUE(window->documentController().isModified());
    QFile junk(folder.filePath("junk.kcf"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("this is not a clone file\n");
    junk.close();
    // Opening first asks to save the modified document, answered No, and then reports the junk
    // file, answered Ok; the failed open keeps the old document with its edited byte.
    prompt.answer(cmcPrompt::AnswerNo);
    prompt.answer(cmcPrompt::AnswerOk);
    EXPECT_FALSE(window->documentController().Open(junk.fileName()));
    EXPECT_EQ(title(), "Untitled - Mavik");
    EXPECT_TRUE(window->documentController().isModified());
    EXPECT_EQ(window->documentController().document().getByte(0x6D00), 'R');
    // Three messages: the failed save, the save question and the failed open.
    EXPECT_EQ(prompt.messages().size(), 3);
}

TEST_F(MainWindow, ClosingAsksAndCancelKeepsTheWindow) {
    window->documentController().document().setByte(0x6D00, 'Q');
    window->documentController().noteEdit();
    // Cancel on the save question keeps the window open and visible.
    prompt.answer(cmcPrompt::AnswerCancel);
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    // Yes saves before closing, which needs a file name because the document is untitled.
    prompt.answer(cmcPrompt::AnswerYes);
    prompt.choose(folder.filePath("kept.kcf"));
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(QFile::exists(folder.filePath("kept.kcf")));
    ASSERT_GE(prompt.messages().size(), 2);
    EXPECT_EQ(prompt.messages().back().text, "Save changes to Untitled?");
}

TEST_F(MainWindow, RecentFilesAreMenuItemsWithTheirNumbers) {
    for (const char* name : {"a.kcf", "b.kcf"}) {
        prompt.choose(folder.filePath(name));
        ASSERT_TRUE(window->documentController().SaveAs());
    }
    // A menu cell is refreshed by the cell handler like any page cell; the newest file, b.kcf,
    // takes the first entry together with its accelerator number.
    cmcCellObj item;
    item.parse("{(%CL_Menu_File_Recent[0])}", nullptr, nullptr);
    cmcCellHandler::app()->refresh(item);
    EXPECT_FALSE(item.flag(1));
    EXPECT_TRUE(item.flag(3));
    EXPECT_EQ(item.text(), "&1 b.kcf");
    // The third entry lies past the two saved files and has flag 1 set, where the first entry does
    // not.
    cmcCellObj third;
    third.parse("{(%CL_Menu_File_Recent[2])}", nullptr, nullptr);
    cmcCellHandler::app()->refresh(third);
    EXPECT_TRUE(third.flag(1));
}

TEST_F(MainWindow, SplitterAndToolbarSettingsSurviveARestart) {
    // The toolbar starts visible, and the toggle hides it before the restart.
    settings->toolbarVisible = 1;
    window->toggleToolBar();
    // A stored splitter of 3 pixels is raised to cuiMain::MinimumPane when the restarted window
    // lays out its panes.
    restart([this] { settings->splitter = 3; });
    EXPECT_EQ(window->splitter().sizes().value(0), cuiMain::MinimumPane);
    for (QToolBar* row : window->toolBar().rows())
        EXPECT_FALSE(row->isVisible());
    EXPECT_EQ(settings->toolbarVisible, 0);
}

TEST_F(MainWindow, PagesReopenWhereTheUserLeftThem) {
    window->openPage(MemoryGroup0);
    cuiSheet* first = window->page();
    ASSERT_NE(first, nullptr);
    // putCursor takes the column first, then the row: column 7 of row 57.
    first->putCursor(7, 57);
    // Choosing the tree node of the page already shown must keep that very page object, not build
    // a new one.
    window->tree().findByArgument(MemoryGroup0);
    QTest::qWait(300);
    EXPECT_EQ(window->page(), first);
    window->openPage(MemoryGroup1);
    EXPECT_EQ(window->page()->cellAt(3, 5).index(), 100);
    // Returning to group 0 restores the cursor left on it at column 7, row 57.
    window->openPage(MemoryGroup0);
    EXPECT_EQ(window->page()->grid().currentRow(), 57);
    EXPECT_EQ(window->page()->grid().currentColumn(), 7);
    // With no page open, a tree choice takes effect at the next tick(), which opens group 1.
    window->closePage();
    window->tree().findByArgument(MemoryGroup1);
    window->tick();
    ASSERT_NE(window->page(), nullptr);
    EXPECT_EQ(window->pageIdentity(), MemoryGroup1);
}

// A page opened by a link or a command is not replaced by a tree node chosen just before it.
TEST_F(MainWindow, APageOpenedDirectlyWinsOverATreeChangeNotYetReported) {
    // The tree change is made first and the direct open after it; the 400 ms wait gives any
    // delayed handling of the tree change time to run.
    ASSERT_TRUE(window->tree().findByArgument(MemoryGroup1));
    window->openPage(MemoryGroup0);
    QTest::qWait(400);
    EXPECT_EQ(window->pageIdentity(), MemoryGroup0);
}

// A setting is on disk within a second of its change; the window's placement waits for the exit.
TEST_F(MainWindow, AChangedSettingIsOnDiskWithinASecond) {
    const QRect placed = window->normalGeometry();
    window->toggleToolBar();
    window->move(placed.topLeft() + QPoint(40, 30));
    // Half a second beyond the save interval covers the timer's own delay.
    QTest::qWait(indMain::SettingsSaveInterval + 500);
    QSettings store(places().userFile, QSettings::IniFormat);
    EXPECT_EQ(store.value("View Option/Toolbar Visible", -1).toInt(), 0);
    ASSERT_TRUE(store.contains("Window Position/Left"));
    // The moved position is not written yet: Left still holds a value other than the moved one.
    EXPECT_NE(store.value("Window Position/Left").toInt(), placed.left() + 40);
}

// Memory pages read their channels from the document.
TEST_F(MainWindow, CellsShowTheDocument) {
    window->openPage(MemoryGroup0);
    // request takes the column first, then the row; cell (3, 5) is a frequency shown in MHz with
    // six decimals.
    datCellReq frequency = window->page()->request(3, 5);
    EXPECT_EQ(window->page()->shownText(frequency), "146.010000");
    datCellReq number = window->page()->request(1, 6);
    EXPECT_EQ(window->page()->shownText(number), "1");
}

// Every page of the tree gives every cell a behaviour: none shows its link number.
TEST_F(MainWindow, EveryPageAnswersEveryCell) {
    QList<QByteArray> calls;
    // Every tree node whose cell carries an argument names a page that openPage can open.
    for (QTreeWidgetItemIterator it(&window->tree()); *it; ++it)
        if (const cmcCellObj* cell = cuiTree::cellOf(*it); cell && cell->argument())
            calls << *cell->argument();
    // Requiring at least 49 pages keeps a nearly empty tree from letting the loop pass with almost
    // nothing checked.
    ASSERT_GE(calls.size(), 49);
    for (const QByteArray& call : calls) {
        window->openPage(call);
        cuiSheet* page = window->page();
        for (int row = 0; row < page->matrix().rowCount(); ++row)
            for (int column = 0; column < page->matrix().columnCount(); ++column) {
                datCellReq request = page->request(column, row);
                // *Yet* is the text a cell shows when no behaviour answers it.
                ASSERT_FALSE(page->shownText(request).contains("*Yet*"))
                    << call.data() << " " << column << "," << row;
            }
    }
}

// Typing into the real page: the channel is created in the document and its row shows it.
TEST_F(MainWindow, AFrequencyTypedIntoChannel57CreatesIt) {
    window->openPage(MemoryGroup0);
    cuiSheet* page = window->page();
    int column = -1;
    int row = -1;
    ASSERT_TRUE(page->findCell(cmcCellNames::CL_Mch_Freq, 57, column, row));
    page->putCursor(column + 2, row);
    // The first character opens the editor, which takes the rest.
    QTest::keyClick(&page->grid(), '1');
    // Focus has moved from the grid to the editor, so the remaining keys go to the editor.
    ASSERT_NE(QApplication::focusWidget(), &page->grid());
    QTest::keyClicks(QApplication::focusWidget(), "45.5");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    datCh channel(&window->documentController().document());
    channel.load(datCh::KindMemory, 57);
    EXPECT_TRUE(channel.inUse());
    // 145.5 typed in MHz is stored in Hz: 145500000.
    EXPECT_EQ(channel.frequency, 145500000u);
    datCellReq shown = page->request(column, row);
    EXPECT_EQ(page->shownText(shown), "145.500000");
    EXPECT_TRUE(window->documentController().isModified());
}

// Space steps a choice in place; Enter opens its list, where Enter takes the choice.
TEST_F(MainWindow, ChoicesStepWithSpaceAndComeFromTheList) {
    window->openPage(MemoryGroup0);
    cuiSheet* page = window->page();
    int column = -1;
    int row = -1;
    ASSERT_TRUE(page->findCell(cmcCellNames::CL_Mch_Mode, 0, column, row));
    page->putCursor(column, row);
    const auto mode = [this] {
        datCh channel(&window->documentController().document());
        channel.load(datCh::KindMemory, 0);
        return channel.mode;
    };
    const int before = mode();
    // Space changes the mode in place without opening anything.
    QTest::keyClick(&page->grid(), Qt::Key_Space);
    const int stepped = mode();
    EXPECT_NE(stepped, before);
    // Return opens the choice list as a child of the page and moves focus into it.
    QTest::keyClick(&page->grid(), Qt::Key_Return);
    QPointer<cuiSelectList> list = page->findChild<cuiSelectList*>();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->isVisible());
    QWidget* grid = QApplication::focusWidget();
    ASSERT_NE(grid, &page->grid());
    QTest::keyClick(grid, Qt::Key_Down);
    QTest::keyClick(grid, Qt::Key_Return);
    // The list is deleted later; flushing deferred deletions lets the QPointer show that it is
    // gone.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_NE(mode(), stepped);
    EXPECT_TRUE(list.isNull());
}

// The bank's tree node follows its name.
TEST_F(MainWindow, ABankNameEditRenamesItsTreeNode) {
    window->openPage("GI_Sheet_BankName");
    cuiSheet* page = window->page();
    int column = -1;
    int row = -1;
    ASSERT_TRUE(page->findCell(cmcCellNames::CL_Bank_Name, 0, column, row));
    const QByteArray name = "sky";
    // The name reaches the cell through cellAction as a key command carrying the text.
    page->cellAction(column, row, datCellReq::KeyCommand, 0, &name);
    QApplication::processEvents();
    ASSERT_TRUE(window->tree().findByArgument("[St_CCBank]GI_Sheet_BankCH,13"));
    // The node shows the bank letter, then the name in capitals padded with spaces: sky becomes A:
    // SKY followed by spaces.
    EXPECT_EQ(window->tree().currentItem()->text(0), "A: SKY   ");
}

// A bank page is titled with its bank and counts the free channels as they change.
TEST_F(MainWindow, BankPageTitleFollowsTheFreeChannels) {
    window->openPage("[St_CCBank]GI_Sheet_BankCH,29");
    auto* page = dynamic_cast<iuiSh_ColCutBank*>(window->page());
    ASSERT_NE(page, nullptr);
    // Argument 29 is bank number 16, whose letter in the title is Q.
    EXPECT_EQ(page->bankModel().bankNumber(), 16);
    EXPECT_EQ(page->bankModel().titleText(), " Q:             (Remain 1298 CH)");
    // The event manager reports 29 as both the bank page index and the page index, and 0 as the
    // list page index.
    EXPECT_EQ(events.Ask(cmcEventId::BankPageIndex).first, 29);
    EXPECT_EQ(events.Ask(cmcEventId::PageIndex).first, 29);
    EXPECT_EQ(events.Ask(cmcEventId::ListPageIndex).first, 0);
    datCh channel(&window->documentController().document());
    channel.load(datCh::KindMemory, 0);
    // Freeing memory channel 0 raises the free count by one, from 1298 to 1299, without reopening
    // the page.
    channel.setInUse(false);
    channel.store(datCh::KindMemory, 0);
    EXPECT_EQ(page->bankModel().titleText(), " Q:             (Remain 1299 CH)");
}

// A preset fills the memory group on view and the page shows it.
TEST_F(MainWindow, TvPresetFillsTheShownMemoryGroup) {
    window->openPage(MemoryGroup1);
    // The Ok answers the preset's message, which names the USA.
    prompt.answer(cmcPrompt::AnswerOk);
    ASSERT_TRUE(window->presetTv(17));
    EXPECT_TRUE(prompt.messages().front().text.contains("USA"));
    cuiSheet* page = window->page();
    int column = -1;
    int row = -1;
    ASSERT_TRUE(page->findCell(cmcCellNames::CL_Mch_Freq, 100, column, row));
    datCellReq first = page->request(column, row);
    // After the preset, channel 100 of the shown group holds 59.75 MHz.
    EXPECT_EQ(page->shownText(first), "59.750000");
    EXPECT_TRUE(window->documentController().isModified());
    window->openPage("[St_Common]GI_Sheet_Common");
    // The common settings page shows no memory group, so the preset is refused.
    EXPECT_FALSE(window->presetTv(17));
}

// Rows copied on one memory page paste onto another through the shortcuts.
TEST_F(MainWindow, CtrlCAndCtrlVCarryAChannelBetweenPages) {
    window->openPage(MemoryGroup0);
    cuiSheet* page = window->page();
    int column = -1;
    int row = -1;
    ASSERT_TRUE(page->findCell(cmcCellNames::CL_Mch_Freq, 0, column, row));
    page->putCursor(column, row);
    page->grid().setFocus();
    // Copy takes channel 0, which holds 146.01 MHz, as CellsShowTheDocument shows.
    QTest::keyClick(&page->grid(), Qt::Key_C, Qt::ControlModifier);
    window->openPage(MemoryGroup1);
    page = window->page();
    ASSERT_TRUE(page->findCell(cmcCellNames::CL_Mch_Freq, 157, column, row));
    page->putCursor(column, row);
    page->grid().setFocus();
    // Paste writes it into channel 157 of group 1 and leaves the cursor on the same row.
    QTest::keyClick(&page->grid(), Qt::Key_V, Qt::ControlModifier);
    datCh channel(&window->documentController().document());
    channel.load(datCh::KindMemory, 157);
    EXPECT_TRUE(channel.inUse());
    EXPECT_EQ(channel.frequency, 146010000u);
    EXPECT_EQ(page->grid().currentRow(), row);
    datCellReq shown = page->request(column, row);
    EXPECT_EQ(page->shownText(shown), "146.010000");
}

// A right click on a bank page opens the bank rows' menu, Bank OFF included, on that row.
TEST_F(MainWindow, RightClickOnABankPageOpensItsRowMenu) {
    window->openPage("[St_CCBank]GI_Sheet_BankCH,13");
    cuiSheet* page = window->page();
    int column = -1;
    int row = -1;
    ASSERT_TRUE(page->findCell(cmcCellNames::CL_Mch_Freq, 7, column, row));
    // Clicking the centre of channel 7's frequency cell opens the menu and also moves the current
    // row there.
    const QPoint at = page->grid().cellRect(column, row).center();
    QTest::mouseClick(page->grid().viewport(), Qt::RightButton, Qt::NoModifier, at);
    QMenu* menu = nullptr;
    // The open menu is found as the visible one among the page's child menus.
    for (QMenu* candidate : page->findChildren<QMenu*>())
        if (candidate->isVisible())
            menu = candidate;
    ASSERT_NE(menu, nullptr);
    QStringList items;
    for (const QAction* action : menu->actions())
        items << action->text();
    EXPECT_TRUE(items.contains("&Bank OFF")) << items.join('|').toStdString();
    EXPECT_EQ(page->grid().currentRow(), row);
    menu->close();
}

// A page exported and changed comes back from its CSV file; the folder used becomes current.
TEST_F(MainWindow, ExportAndImportThroughTheMenuCommands) {
    window->openPage(MemoryGroup0);
    const QString csv = folder.filePath("sub/page0.csv");
    QDir().mkpath(folder.filePath("sub"));
    // Export asks for a file name through the prompt; the folder of the chosen name becomes the
    // current directory.
    prompt.choose(csv);
    window->exportCsv();
    ASSERT_TRUE(QFile::exists(csv));
    EXPECT_EQ(settings->currentDirectory, folder.filePath("sub"));
    datCh channel(&window->documentController().document());
    channel.load(datCh::KindMemory, 0);
    // Changing channel 0 after the export lets the import prove it restored the exported 146.01
    // MHz.
    channel.frequency = 433000000;
    channel.store(datCh::KindMemory, 0);
    prompt.choose(csv);
    // Import asks for the file and then shows a message, answered Ok.
    prompt.answer(cmcPrompt::AnswerOk);
    window->importCsv();
    channel.load(datCh::KindMemory, 0);
    EXPECT_EQ(channel.frequency, 146010000u);
    // The page is as it was saved again.
    EXPECT_FALSE(window->documentController().isModified());
    EXPECT_EQ(prompt.unanswered(), 0);
    window->openPage("[St_Common]GI_Sheet_Common");
    // Only pages that take part in CSV exchange allow it, and the common settings page does not.
    EXPECT_FALSE(window->canExchangeCsv());
}

// Print Current needs a page with something on it.
TEST_F(MainWindow, PrintCurrentOnlyForPagesWithContent) {
    cmcCellObj item;
    item.parse("{(%CL_Menu_File_Print_Current)}", nullptr, nullptr);
    const auto disabled = [&] {
        cmcCellHandler::app()->refresh(item);
        // Flag 2 of the refreshed item is read as disabled.
        return item.flag(2);
    };
    window->openPage(MemoryGroup0);
    EXPECT_FALSE(disabled());
    // This memory page has nothing on it, so Print Current is disabled.
    window->openPage("[St_ColCut]GI_Sheet_MemoryCH,2,200");
    EXPECT_TRUE(disabled());
}

// The checks run 250 ms after the last edit and mark the page's node and its collapsed parent.
TEST_F(MainWindow, TheTreeShowsAnErrorAfterAnEdit) {
    // The document of a fresh start has nothing to mark anywhere.
    for (QTreeWidgetItemIterator it(&window->tree()); *it; ++it)
        EXPECT_EQ(cuiTree::markOf(*it), -1) << (*it)->text(0).toStdString();
    ASSERT_TRUE(window->tree().findByArgument(MemoryGroup0));
    QTreeWidgetItem* node = window->tree().currentItem();
    datCh channel(&window->documentController().document());
    channel.load(datCh::KindMemory, 5);
    channel.setInUse(true);
    channel.frequency = 1310000000; // the upper limit, which no receiver takes
    channel.store(datCh::KindMemory, 5);
    // The countdown restarted by the edit runs for 250 ms; waiting 300 ms and then a tick lets the
    // checks run and mark the tree.
    window->restartEditCountdown();
    QTest::qWait(300);
    window->tick();
    EXPECT_EQ(cuiTree::markOf(node), cuiImages::OverlayError);
    QTreeWidgetItem* top = node;
    while (top->parent())
        top = top->parent();
    // Collapsing the top node makes it carry its descendant's error mark as well.
    top->setExpanded(false);
    EXPECT_EQ(cuiTree::markOf(top), cuiImages::OverlayError);
}

// The canceller settings exist only on receivers of destination 0.
TEST_F(MainWindow, CancellerColumnsOnlyWhereTheReceiverHasThem) {
    for (const int shown : {6, 0}) {
        // Each pass restarts the window for one destination; the canceller column is shown for
        // destination 0 and hidden for 6.
        restart([&] { destination = shown; });
        window->openPage(MemoryGroup0);
        cuiSheet* page = window->page();
        int column = -1;
        int row = -1;
        ASSERT_TRUE(page->findCell(cmcCellNames::CL_Mch_Freq, 0, column, row));
        // The row is scanned to find the canceller cell by its link, so the test does not depend
        // on which column holds it.
        for (column = 0; column < page->matrix().columnCount(); ++column)
            if (page->cellAt(column, row).link() == cmcCellNames::CL_Mch_Canceller)
                break;
        ASSERT_LT(column, page->matrix().columnCount());
        EXPECT_EQ(page->grid().columnWidth(column) > 0, shown == 0) << shown;
        EXPECT_EQ(page->cellAt(column, row).selectable(), shown == 0);
        // Starting one column to the left and stepping right lands on the canceller only when it
        // is selectable; otherwise the step passes over the hidden column.
        page->putCursor(column - 1, row);
        page->moveCursor(1, 0);
        EXPECT_EQ(page->grid().currentColumn() == column, shown == 0);
    }
}

// The common settings and bank names have their selectable cells.
TEST_F(MainWindow, CommonSettingsAndBankNamesAnswerEveryCell) {
    // Only selectable cells are asked for their text, and each page must offer at least 22 of
    // them.
    for (const QByteArray call : {"[St_Common]GI_Sheet_Common", "GI_Sheet_BankName"}) {
        window->openPage(call);
        cuiSheet* page = window->page();
        int cells = 0;
        for (int row = 0; row < page->matrix().rowCount(); ++row)
            for (int column = 0; column < page->matrix().columnCount(); ++column) {
                if (!page->cellAt(column, row).selectable())
                    continue;
                datCellReq request = page->request(column, row);
                EXPECT_FALSE(page->shownText(request).contains("*Yet*")) << call.data();
                ++cells;
            }
        EXPECT_GE(cells, 22) << call.data();
    }
}

TEST_F(WindowClone, ReadReplacesTheDocumentUntitledAndModified) {
    prompt.choose(folder.filePath("mine.kcf"));
    ASSERT_TRUE(window->documentController().SaveAs());
    prompt.answer(cmcPrompt::AnswerOk);
    // The simulated receiver answers as destination 6; the Ok answers the message shown at the
    // end.
    readFrom({"--destination", "6"});
    EXPECT_EQ(window->cloneSession().outcome(), indCloneSession::Outcome::Succeeded)
        << window->cloneSession().resultCode() << " "
        << (prompt.messages().isEmpty() ? QByteArray() : prompt.messages().back().text).data();
    // A read replaces the document but names no file, so the result is Untitled and modified even
    // though mine.kcf was saved before.
    EXPECT_TRUE(window->documentController().isModified());
    EXPECT_EQ(title(), "Untitled - Mavik");
    EXPECT_TRUE(window->isEnabled());
}

TEST_F(WindowClone, FailedReadChangesNothing) {
    prompt.answer(cmcPrompt::AnswerOk);
    // --fault silent makes the receiver give no answer, which ends with result code 5.
    readFrom({"--destination", "6", "--fault", "silent"});
    EXPECT_EQ(window->cloneSession().outcome(), indCloneSession::Outcome::CloneFailed);
    EXPECT_EQ(window->cloneSession().resultCode(), 5); // no answer from the receiver
    // The failed read leaves the document equal to the one the fixture holds in before.
    EXPECT_TRUE(window->documentController().document() == before);
    EXPECT_FALSE(window->documentController().isModified());
    EXPECT_EQ(title(), "Untitled - Mavik");
    EXPECT_TRUE(window->isEnabled());
}

TEST_F(WindowClone, InformationOfTheSameDestinationIsShownInItsWindow) {
    sim = std::make_unique<SimProcess>(QStringList{"--destination", "6"});
    ASSERT_FALSE(sim->device().isEmpty());
    // Port 1 is pointed at the simulator's device, so the request goes to the simulator.
    settings->setPortDevice(1, QString::fromLocal8Bit(sim->device()));
    window->requestInformation();
    // Polls up to 200 times at 50 ms, ten seconds in all, while the clone work is still busy.
    for (int i = 0; i < 200 && window->cloneBusy(); ++i)
        QTest::qWait(50);
    // A short extra wait lets the information window appear after the work ends.
    QTest::qWait(20);
    EXPECT_EQ(window->cloneSession().outcome(), indCloneSession::Outcome::Succeeded);
    const auto* information = window->findChild<cuiCloneInfo*>();
    ASSERT_NE(information, nullptr);
    EXPECT_TRUE(information->isVisible());
    EXPECT_EQ(prompt.unanswered(), 0);
}

TEST(cuiWidgetPrompt, TableFiltersBecomeQtFilters) {
    // Filters come as description|pattern pairs and become description (pattern), joined by ;;.
    EXPECT_EQ(cuiWidgetPrompt::qtFilter("Clone file (*.kcf)|*.kcf|All files|*.*"),
              "Clone file (*.kcf);;All files (*.*)");
    // A ; between patterns becomes a space, and a pair with an empty pattern is dropped.
    EXPECT_EQ(cuiWidgetPrompt::qtFilter("Text|*.csv;*.txt|Broken|"), "Text (*.csv *.txt)");
}

TEST(MavikProgram, SecondInstanceEndsAtOnce) {
    QTemporaryDir folder;
    const QString run = folder.filePath("run");
    QDir().mkpath(run);
    QFile::setPermissions(run,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // The lock is held here under the name the program takes, so the started program finds it
    // already taken.
    QLockFile held(run + "/Vemo Mavik APP Exclusive Mutex.lock");
    ASSERT_TRUE(held.lock());
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_RUNTIME_DIR", run);
    environment.insert("XDG_CONFIG_HOME", folder.filePath("config"));
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    program.setProcessEnvironment(environment);
    // offscreen lets the program run without a display; XDG_RUNTIME_DIR points it at the held lock
    // and XDG_CONFIG_HOME at an empty folder.
    program.start(MAVIK_PROGRAM, {});
    ASSERT_TRUE(program.waitForFinished(20000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    // No settings file appears, so the refused instance wrote nothing.
    EXPECT_FALSE(QFile::exists(folder.filePath("config/Vemo/Mavik.conf")));
}

} // namespace
