// SPDX-License-Identifier: GPL-3.0-or-later
// Files handed over by the desktop: named on the command line or dropped on the window.
#include "cmcEvMan.h"
#include "cmcGTex.h"
#include "cmcScriptPrompt.h"
#include "cuiUndoHistory.h"
#include "datCh.h"
#include "indEnviron.h"
#include "indMain.h"

#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Fixture that builds the settings in a temporary folder with a destination and setupDone already
// stored, then starts and shows the main window. Each test therefore begins with an untitled
// document.
class DesktopFiles : public testing::Test {
protected:
    void SetUp() override {
        settings = std::make_unique<indEnviron>(
            indEnviron::Places{"desktop test lock", folder.path() + "/run",
                               folder.path() + "/user.conf", folder.path() + "/machine.conf"},
            QStringList{}, QSize(1280, 800));
        settings->destination = 6;
        settings->setupDone = 1;
        // The prompt is installed before the window is built, so any question raised while it
        // starts goes to the script.
        cmcPrompt::install(&prompt);
        window = std::make_unique<indMain>(*settings, events, prompt, cmcGTex::app());
        window->startUp();
        window->showAtStart();
    }
    void TearDown() override {
        // The window is destroyed while the script is still installed; only then is the prompt
        // removed.
        window.reset();
        cmcPrompt::install(nullptr);
    }
    // A clone file whose channel 9 is set.
    QString cloneFile() {
        window->documentController().document().setByte(0x6D00, 'D');
        // Channel 9 is loaded from the document, given an in-use flag and a frequency, and stored
        // back. The CSV test later expects this same row at channel 109.
        datCh channel(&window->documentController().document());
        channel.load(datCh::KindMemory, 9);
        channel.setInUse(true);
        channel.frequency = 145500000;
        channel.store(datCh::KindMemory, 9);
        const QString path = folder.filePath("radio.kcf");
        // This queues the file name that the SaveAs dialog will receive.
        prompt.choose(path);
        EXPECT_TRUE(window->documentController().SaveAs());
        // The document was just saved and is unmodified, so New asks nothing. The window is left
        // untitled while the file stays on disk.
        EXPECT_TRUE(window->documentController().New());
        return path;
    }
    // Sends a file to the window the way a desktop does: a drag-enter first, then the drop. Both
    // must be accepted.
    void drop(const QString& path) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(window.get(), &enter);
        // A drop is only delivered to a widget that accepted the drag-enter, so the test stops
        // here if the window refused it.
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent event(QPointF(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &event);
        ASSERT_TRUE(event.isAccepted());
        // Gives any queued work started by the drop time to run before the caller checks the
        // result.
        QTest::qWait(20);
    }

    QTemporaryDir folder;
    cmcEvMan events;
    cmcScriptPrompt prompt;
    std::unique_ptr<indEnviron> settings;
    std::unique_ptr<indMain> window;
};

TEST_F(DesktopFiles, ArgumentsNameFilesButNotTheSwitches) {
    EXPECT_EQ(indMain::filesOf({"mavik", "/SETUP", "a.kcf", "-platform", "b.csv"}),
              QStringList({"a.kcf", "b.csv"}));
}

TEST_F(DesktopFiles, AFileArgumentOpensAndABadOneLeavesTheUntitledDocument) {
    const QString path = cloneFile();
    // The wait lets the deferred open finish before the title is read. The "[*]" marker is removed
    // so the check does not depend on the modified flag.
    window->openAtStart({path});
    QTest::qWait(20);
    EXPECT_EQ(window->windowTitle().remove(QStringLiteral("[*]")), "radio.kcf - Mavik");
    ASSERT_TRUE(window->documentController().New());
    // The answer is for the error message that the missing file raises.
    prompt.answer(cmcPrompt::AnswerOk);
    window->openAtStart({folder.filePath("missing.kcf")});
    QTest::qWait(20);
    EXPECT_EQ(window->windowTitle().remove(QStringLiteral("[*]")), "Untitled - Mavik");
    // The missing file gives exactly one message and leaves the untitled document and a visible
    // window. scriptLeft() being 0 shows that the queued answer was used.
    EXPECT_EQ(prompt.messages().size(), 1);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(prompt.scriptLeft(), 0);
}

// Three drops are tested: a clone file opens, a CSV is imported into the open page, and any other
// file is refused with a message that names it.
TEST_F(DesktopFiles, DroppedFilesOpenImportOrAreRefused) {
    const QString path = cloneFile();
    drop(path);
    EXPECT_EQ(window->windowTitle().remove(QStringLiteral("[*]")), "radio.kcf - Mavik");
    // The page starting at channel 0 is exported, so channel 9 appears in the CSV.
    window->openPage("[St_ColCut]GI_Sheet_MemoryCH,0,0");
    const QString csv = folder.filePath("page.csv");
    prompt.choose(csv);
    window->exportCsv();
    // The same rows are imported into a page whose last argument is 100. Channel 9 of the export
    // therefore lands on channel 109.
    window->openPage("[St_ColCut]GI_Sheet_MemoryCH,1,100");
    // Queues one answer for the prompt that the import shows.
    prompt.answer(cmcPrompt::AnswerOk);
    drop(csv);
    datCh channel(&window->documentController().document());
    channel.load(datCh::KindMemory, 109);
    EXPECT_EQ(channel.frequency, 145500000u);
    // The import is recorded in the undo history.
    EXPECT_TRUE(window->history().stack().canUndo());
    QFile other(folder.filePath("notes.txt"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();
    // The message count is taken here so the check below counts only the message caused by the
    // refused drop.
    const qsizetype before = prompt.messages().size();
    prompt.answer(cmcPrompt::AnswerOk);
    drop(other.fileName());
    ASSERT_EQ(prompt.messages().size(), before + 1);
    EXPECT_TRUE(prompt.messages().back().text.contains("notes.txt is neither."));
}

} // namespace
