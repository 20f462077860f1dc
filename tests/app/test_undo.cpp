// SPDX-License-Identifier: GPL-3.0-or-later
// Undo and redo in the window: every change is one step, the image comes back byte for byte,
// and the modified flag follows the saved state.
#include "cmcCellNames.h"
#include "cmcEvMan.h"
#include "cmcGTex.h"
#include "cmcScriptPrompt.h"
#include "cuiSheet.h"
#include "cuiUndoHistory.h"
#include "datCh.h"
#include "indEnviron.h"
#include "indMain.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each test gets a new window built on settings whose files sit in a temporary folder, with the
// scripted prompt installed to take the window's questions, and a page already open.
class Undo : public testing::Test {
protected:
    void SetUp() override {
        settings = std::make_unique<indEnviron>(
            indEnviron::Places{"undo test lock", folder.path() + "/run",
                               folder.path() + "/user.conf", folder.path() + "/machine.conf"},
            QStringList{}, QSize(1280, 800));
        settings->destination = 6;
        settings->setupDone = 1;
        settings->currentDirectory = folder.path();
        // The prompt is installed before the window is built and removed only after TearDown has
        // destroyed the window, so the window never exists without it.
        cmcPrompt::install(&prompt);
        window = std::make_unique<indMain>(*settings, events, prompt, cmcGTex::app());
        window->startUp();
        window->showAtStart();
        window->openPage("[St_ColCut]GI_Sheet_MemoryCH,0,0");
    }
    void TearDown() override {
        window.reset();
        cmcPrompt::install(nullptr);
    }
    // A command or edit on the cell of `link` in channel `channel`'s row.
    void act(int link, int channel, int command, const QByteArray* input = nullptr) {
        int column = -1;
        int row = -1;
        // ASSERT_TRUE in a void helper returns only from this helper on failure. The calling test
        // goes on, so later checks in it may fail as well.
        ASSERT_TRUE(window->page()->findCell(link, channel, column, row));
        window->page()->putCursor(column, row);
        // The cursor is moved to the cell first. The command is then applied there as a key
        // command, with input carrying typed text when given.
        window->page()->cellAction(column, row, datCellReq::KeyCommand, command, input);
    }
    void type(int channel, const QByteArray& text) {
        act(cmcCellNames::CL_Mch_Freq, channel, 0, &text);
    }
    QUndoStack& steps() { return window->history().stack(); }

    // Declared first so it is destroyed last, after every member that may still use a path inside
    // it.
    QTemporaryDir folder;
    cmcEvMan events;
    cmcScriptPrompt prompt;
    std::unique_ptr<indEnviron> settings;
    std::unique_ptr<indMain> window;
};

// The export runs before `start` is taken, and the stack ends with three steps, so the export
// pushes none. The three steps are the typed frequency, the paste and the import; the copy adds
// none.
TEST_F(Undo, EditPasteAndImportComeBackStepByStep) {
    const QString csv = folder.filePath("page.csv");
    prompt.choose(csv);
    window->exportCsv();
    const cmcEeprom start = window->documentController().document();
    type(3, "433.5");
    const cmcEeprom edited = window->documentController().document();
    act(cmcCellNames::CL_Mch_Freq, 0, cmcCellNames::CL_PMenu_Copy);
    act(cmcCellNames::CL_Mch_Freq, 10, cmcCellNames::CL_PMenu_Paste);
    const cmcEeprom pasted = window->documentController().document();
    // The import reuses the exported CSV, and its confirmation is answered Ok.
    prompt.choose(csv);
    prompt.answer(cmcPrompt::AnswerOk);
    cmcCellObj import;
    import.parse("{(%CL_Menu_File_Import)}", nullptr, nullptr);
    window->runCommand(import);
    const cmcEeprom imported = window->documentController().document();
    // Guards the trace below: if the paste changed nothing, undoing it could not be told apart
    // from undoing the edit.
    ASSERT_FALSE(pasted == edited);
    ASSERT_EQ(steps().count(), 3);
    EXPECT_EQ(window->undoCaption(false), "&Undo Import");
    window->undo();
    EXPECT_TRUE(window->documentController().document() == pasted);
    EXPECT_EQ(window->undoCaption(false), "&Undo Paste");
    EXPECT_EQ(window->undoCaption(true), "&Redo Import");
    window->undo();
    EXPECT_TRUE(window->documentController().document() == edited);
    window->undo();
    EXPECT_TRUE(window->documentController().document() == start);
    // Back at the first state, the document counts as unmodified again.
    EXPECT_FALSE(window->documentController().isModified());
    EXPECT_EQ(window->undoCaption(false), "&Undo");
    window->redo();
    EXPECT_TRUE(window->documentController().isModified());
    window->redo();
    window->redo();
    EXPECT_TRUE(window->documentController().document() == imported);
}

// A frequency that fails to parse pushes no step, and a valid one pushes one. After SaveAs, a
// further edit leaves the document modified, and the No answer is queued for any question Open
// asks about it. Opening the saved file empties the stack and clears the modified flag.
TEST_F(Undo, AFailedActionLeavesNoStepAndOpenStartsAfresh) {
    type(3, "not a frequency");
    EXPECT_EQ(steps().count(), 0);
    type(4, "145.5");
    EXPECT_EQ(steps().count(), 1);
    const QString file = folder.filePath("saved.kcf");
    prompt.choose(file);
    ASSERT_TRUE(window->documentController().SaveAs());
    type(5, "146.5");
    prompt.answer(cmcPrompt::AnswerNo);
    ASSERT_TRUE(window->documentController().Open(file));
    EXPECT_FALSE(steps().canUndo());
    EXPECT_FALSE(window->documentController().isModified());
}

// The document was never saved, so the title still says Untitled. Undoing the only step clears
// modified, and redo sets it again.
TEST_F(Undo, UndoingTheSavedStateClearsModifiedAndTheTitleFollows) {
    type(3, "145.5");
    EXPECT_TRUE(window->windowTitle().contains("Untitled"));
    EXPECT_TRUE(window->documentController().isModified());
    window->undo();
    EXPECT_FALSE(window->documentController().isModified());
    window->redo();
    EXPECT_TRUE(window->documentController().isModified());
}

} // namespace
