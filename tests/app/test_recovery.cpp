// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainWindowFixture.h"
#include "MemoryMap.h"
#include "cuiStatusPanel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The real window with its recovery file in the scratch folder; each test starts it itself.
class Recovery : public MainWindow {
protected:
    // Only the path is set here; the window is not opened, so each test can queue prompt answers
    // or prepare the state folder before calling open().
    void SetUp() override { recoveryFile = folder.filePath("state/mavik/recovery.kcfr"); }

    // A change the user made: the comment of the memory.
    void edit(const char* comment) {
        // The length comes from qstrlen, so the terminating zero is not written into the Comment
        // block.
        window->documentController().document().writeBlock(
            mm::Comment, reinterpret_cast<const uint8_t*>(comment), int32_t(qstrlen(comment)));
        // noteEdit follows the write so the controller counts it as an unsaved change;
        // keepForRecovery writes a file only when there is one.
        window->documentController().noteEdit();
    }
    QString savedClone() {
        const QString path = folder.filePath("club.kcf");
        EXPECT_TRUE(window->documentController().Save(path));
        return path;
    }
    // A run that ends by SIGKILL after keeping its changes, in a child process.
    void killedRun(const std::function<void()>& work) {
        // The child runs the work and then kills itself, so no destructor or exit handler runs
        // after it; only what work wrote to disk survives, much as after a crash.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            work();
            // SIGKILL cannot be caught, so the child never returns into the rest of the test body
            // and never runs the parent's checks.
            kill(getpid(), SIGKILL);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // Checking the signal makes sure the child neither exited normally nor died some other way
        // before keeping its changes.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    }
    // Only the first 20 characters of the localized text are compared, so a message that starts
    // with the text of key matches even if the full texts differ.
    bool asked(const char* key) const {
        for (const cmcPrompt::Message& message : prompt.messages())
            if (message.text.startsWith(cmcGTex::app().multiLineText(key).left(20)))
                return true;
        return false;
    }
};

TEST_F(Recovery, AKilledRunIsOfferedAndYesBringsBackTheImageUnderItsFileName) {
    const QString file = folder.filePath("club.kcf");
    const QString seen = folder.filePath("child.img");
    killedRun([&] {
        open();
        window->documentController().Save(file);
        edit("KILLED");
        QFile image(seen);
        const cmcEeprom& edited = window->documentController().document();
        // The exact bytes the child held are written out before keepForRecovery, so the parent can
        // compare the recovered image with them.
        if (image.open(QIODevice::WriteOnly))
            image.write(reinterpret_cast<const char*>(edited.bytes()), edited.size());
        image.close();
        window->keepForRecovery();
    });
    ASSERT_TRUE(QFile::exists(recoveryFile));
    // The answer is queued before open() because the recovery question is asked while the window
    // starts.
    prompt.answer(cmcPrompt::AnswerYes);
    open();
    EXPECT_TRUE(asked("GI_AppMess_Recovery_Ask"));
    const indDocument& doc = window->documentController();
    EXPECT_TRUE(doc.isModified());
    // The recovered document carries the file name it was last saved under, not the path of the
    // recovery file.
    EXPECT_EQ(doc.fileName(), file);
    QFile image(seen);
    ASSERT_TRUE(image.open(QIODevice::ReadOnly));
    const cmcEeprom& recovered = window->documentController().document();
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(recovered.bytes()), recovered.size()),
              image.readAll());
    EXPECT_TRUE(QFile::exists(recoveryFile)) << "kept until saved";
    // Only a save of the recovered document removes the recovery file.
    ASSERT_TRUE(window->documentController().SaveCommand());
    EXPECT_FALSE(QFile::exists(recoveryFile));
    // Zero unanswered means the one queued Yes was used by the recovery question.
    EXPECT_EQ(prompt.unanswered(), 0);
}

TEST_F(Recovery, NoRemovesIt) {
    killedRun([&] {
        open();
        edit("DROPPED");
        window->keepForRecovery();
    });
    // No is queued before open(): the changes are dropped, the document starts unmodified and the
    // recovery file is deleted.
    prompt.answer(cmcPrompt::AnswerNo);
    open();
    EXPECT_TRUE(asked("GI_AppMess_Recovery_Ask"));
    EXPECT_FALSE(window->documentController().isModified());
    EXPECT_FALSE(QFile::exists(recoveryFile));
}

// Written only while there are unsaved changes, and gone once they are saved or dropped.
TEST_F(Recovery, KeptOnlyWhileChangesAreUnsaved) {
    open();
    // With no edits keepForRecovery still reports success but writes nothing.
    EXPECT_TRUE(window->keepForRecovery());
    EXPECT_FALSE(QFile::exists(recoveryFile));
    edit("ONE");
    EXPECT_TRUE(window->keepForRecovery());
    EXPECT_TRUE(QFile::exists(recoveryFile));
    // The queued No is for any prompt New raises over the unsaved edit; after New the recovery
    // file must be gone.
    prompt.answer(cmcPrompt::AnswerNo);
    ASSERT_TRUE(window->documentController().New());
    EXPECT_FALSE(QFile::exists(recoveryFile));
}

TEST_F(Recovery, ADamagedFileIsReportedSetAsideAndTheWindowStarts) {
    QDir().mkpath(QFileInfo(recoveryFile).absolutePath());
    QFile damaged(recoveryFile);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // The content starts like a recovery file but is cut short, which is enough to make it
    // damaged.
    damaged.write("MVKR but not the rest");
    damaged.close();
    prompt.answer(cmcPrompt::AnswerOk);
    open();
    EXPECT_TRUE(asked("GI_AppMess_Recovery_Damaged"));
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(QFile::exists(recoveryFile));
    // The damaged file is gone from its path, yet exactly one file remains in the folder: it was
    // set aside under another name rather than deleted.
    EXPECT_EQ(QDir(QFileInfo(recoveryFile).absolutePath()).entryList(QDir::Files).size(), 1);
}

// Editing goes on when the state folder cannot be written; the status bar says so once.
TEST_F(Recovery, AnUnwritableFolderIsOneWarning) {
    // A plain file named "state" stands where the state folder must be, so the recovery file's
    // folder cannot be created.
    QFile blocker(folder.filePath("state"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    open();
    edit("ONE");
    EXPECT_FALSE(window->keepForRecovery());
    const QString warning = window->statusPanel().text();
    EXPECT_TRUE(warning.contains(folder.filePath("state"))) << warning.toStdString();
    // An empty status text clears the panel, so the next failure shows whether the warning is
    // repeated.
    events.SendText(cmcEventId::StatusText, 0, 0, "");
    EXPECT_FALSE(window->keepForRecovery());
    // The second failure leaves the panel empty: the warning is given once, and no prompt message
    // is shown for it.
    EXPECT_TRUE(window->statusPanel().text().isEmpty());
    EXPECT_EQ(prompt.messages().size(), 0);
    EXPECT_TRUE(window->documentController().isModified());
}

} // namespace
