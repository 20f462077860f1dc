// SPDX-License-Identifier: GPL-3.0-or-later
// Find, Compare With and Import All in the window: results open their page at the record, and
// Import All is one undo step that names a refused file.
#include "MainWindowFixture.h"
#include "TabReach.h"
#include "cmcCellNames.h"
#include "cmcEvMan.h"
#include "cmcGTex.h"
#include "cmcKcfDocument.h"
#include "cmcScriptPrompt.h"
#include "cuiCompareWindow.h"
#include "cuiFindPanel.h"
#include "cuiGrid.h"
#include "cuiMemoryImageWindow.h"
#include "cuiSheet.h"
#include "cuiUndoHistory.h"
#include "datCh.h"
#include "indDestination.h"
#include "indEnviron.h"
#include "indMain.h"
#include "indSurvey.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class Survey : public MainWindow {
protected:
    // The window is destroyed while the scripted prompt is still installed; only then is the
    // global prompt cleared.
    void TearDown() override {
        window.reset();
        cmcPrompt::install(nullptr);
    }
    cmcEeprom& image() { return window->documentController().document(); }
    void put(int n, uint32_t hz) {
        // reset clears the other fields, so only the frequency and train frequency set here differ
        // from a fresh channel.
        datCh channel(&image());
        channel.reset();
        channel.frequency = hz;
        channel.trainFrequency = datCh::DefaultTrainFrequency;
        channel.store(datCh::KindMemory, n);
    }
    // Whether the open page's cursor stands on the cell of `link` in the row of `record`.
    bool cursorOn(int link, int record) {
        // findCell returns false when the page has no cell for link and record, and cursorOn is
        // then false.
        const cuiSheet::Position at = window->page()->position();
        int column = -1;
        int row = -1;
        return window->page()->findCell(link, record, column, row) && at.column == column &&
               at.row == row;
    }
    void run(const char* definition) {
        cmcCellObj command;
        // The definition is parsed as a menu command and run through the window, as choosing the
        // menu item would.
        command.parse(definition, nullptr, nullptr);
        window->runCommand(command);
    }
};

TEST_F(Survey, ImportAllIsOneStepAndNamesTheRefusedFile) {
    put(250, 433500000);
    prompt.choose(folder.path());
    prompt.answer(cmcPrompt::AnswerOk);
    // Export All writes its files into the chosen folder; bank-B.csv is then overwritten with a
    // line import must refuse.
    run("{(%CL_Menu_File_ExportAll)}");
    QFile bad(folder.filePath("bank-B.csv"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("nothing\r\n");
    bad.close();
    // The exported image is copied before channel 250 changes, so it shows the state import should
    // bring back.
    const cmcEeprom exported = image();
    put(250, 145000000);
    const cmcEeprom before = image();
    // Counting undo steps before the import shows that the whole import adds exactly one.
    const int steps = window->history().stack().count();

    prompt.choose(folder.path());
    prompt.answer(cmcPrompt::AnswerOk);
    // Two Ok answers are queued for the import; the last message must name the refused file.
    prompt.answer(cmcPrompt::AnswerOk);
    run("{(%CL_Menu_File_ImportAll)}");
    EXPECT_TRUE(image() == exported);
    EXPECT_TRUE(prompt.messages().last().text.contains("bank-B.csv: refused."));
    ASSERT_EQ(window->history().stack().count(), steps + 1);
    window->undo();
    // One undo brings back the image as it was before the import, changes from every imported file
    // included.
    EXPECT_TRUE(image() == before);
}

TEST_F(Survey, AFoundChannelAndADifferenceOpenTheirPageAtTheRecord) {
    window->survey().openAt(2, cmcCellNames::CL_Mch_Name, 250);
    EXPECT_TRUE(cursorOn(cmcCellNames::CL_Mch_Name, 250));

    put(731, 145000000);
    cmcEeprom other = image();
    cmcEeprom templateImage;
    templateImage.loadTemplate(6);
    const QString file = folder.filePath("other.kcf");
    // The other file is saved with template 6 and destination 6 while channel 731 is at 145 MHz;
    // the test requires save to return 0.
    ASSERT_EQ(cmcKcfDocument::save(file, other, indDestination(6), templateImage), 0);
    // After this change the window holds 146 MHz, so the comparison finds exactly one difference.
    put(731, 146000000);
    prompt.choose(file);
    run("{(%CL_Menu_File_Compare)}");
    auto* compared = window->findChild<cuiCompareWindow*>();
    ASSERT_NE(compared, nullptr);
    // An empty list of unreached controls means Tab reaches every control of the compare window.
    EXPECT_EQ(unreachedByTab(*compared).join(", ").toStdString(), "");
    auto* list = compared->findChild<QTableView*>();
    ASSERT_EQ(list->model()->rowCount(), 1);
    // Column 3 shows the window's value in MHz with six decimals: 146000000 Hz reads 146.000000.
    EXPECT_EQ(list->model()->index(0, 3).data().toString(), "146.000000");
    // Emitting activated stands in for the user choosing the row; the window must open page 7 at
    // the frequency cell of channel 731.
    emit list->activated(list->model()->index(0, 0));
    EXPECT_EQ(window->page()->model().pageIndex(), 7);
    EXPECT_TRUE(cursorOn(cmcCellNames::CL_Mch_Freq, 731));
    EXPECT_EQ(prompt.unanswered(), 0);
}

// F3 goes to the next channel found wherever the focus is, the page's grid included.
TEST_F(Survey, F3FromThePageOpensTheNextChannelFound) {
    put(10, 145000000);
    put(610, 145000000);
    run("{(%CL_Menu_Edit_Find)}");
    auto* panel = window->findChild<cuiFindPanel*>();
    ASSERT_NE(panel, nullptr);
    auto* frequency = panel->findChild<QLineEdit*>();
    // Both channels 10 and 610 are at 145 MHz, so the search for "145" has two results.
    frequency->setText("145");
    QTest::keyClick(frequency, Qt::Key_Return);
    window->openPage("[St_ColCut]GI_Sheet_MemoryCH,3,300");
    window->activateWindow();
    // The window must be active so the key clicks below go through to the focused grid.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    window->page()->grid().setFocus();
    // The search chose the first result; F3 goes on to the second, then round to the first.
    QTest::keyClick(&window->page()->grid(), Qt::Key_F3);
    EXPECT_TRUE(cursorOn(cmcCellNames::CL_Mch_Freq, 610));
    QTest::keyClick(&window->page()->grid(), Qt::Key_F3);
    EXPECT_TRUE(cursorOn(cmcCellNames::CL_Mch_Freq, 10));
}

// The docked Find panel joins the window's Tab order, and the memory image window has its own:
// every control of them is reached.
TEST_F(Survey, TabReachesEveryControlOfFindAndTheMemoryImage) {
    run("{(%CL_Menu_Edit_Find)}");
    EXPECT_EQ(unreachedByTab(*window).join(", ").toStdString(), "");
    window->survey().showMemoryImage();
    auto* memory = window->findChild<cuiMemoryImageWindow*>();
    ASSERT_NE(memory, nullptr);
    // Waiting for the window to be exposed lets the Tab walk run on a shown window.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(memory));
    EXPECT_EQ(unreachedByTab(*memory).join(", ").toStdString(), "");
}

TEST_F(Survey, SortIsOneStepOnTheOpenMemoryPage) {
    window->openPage("[St_ColCut]GI_Sheet_MemoryCH,1,100");
    put(110, 440000000);
    put(120, 145000000);
    put(150, 118000000);
    const cmcEeprom before = image();
    // The sort runs a modal dialog that blocks run(); a zero timer fires inside that dialog's
    // event loop and accepts it. The ASSERT only leaves the lambda.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->accept();
    });
    run("{(%CL_Menu_Edit_Sort)}");
    std::vector<uint32_t> frequencies;
    for (int n = 100; n < 104; ++n) {
        datCh channel(&image());
        channel.load(datCh::KindMemory, n);
        // A channel not in use is recorded as 0, so the empty slot after the sorted ones shows as
        // 0.
        frequencies.push_back(channel.inUse() ? channel.frequency : 0);
    }
    // The three channels end up packed from 100 in rising frequency, and 103 stays empty.
    EXPECT_EQ(frequencies, (std::vector<uint32_t>{118000000, 145000000, 440000000, 0}));
    window->undo();
    EXPECT_TRUE(image() == before);
}

} // namespace
