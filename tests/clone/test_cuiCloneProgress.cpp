// SPDX-License-Identifier: GPL-3.0-or-later
#include "FakeReceiver.h"
#include "MemoryMap.h"
#include "cmcCloneFrame.h"
#include "cmcComm.h"
#include "cmcEvMan.h"
#include "cmcGTex.h"
#include "cmcPrompt.h"
#include "cuiCloneBar.h"
#include "cuiCloneProgress.h"
#include "indCloneMan.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Remembers each message and whether a progress window was on the screen when it came.
class WatchingPrompt : public cmcPrompt {
public:
    // Every message is answered OK, so the session goes on. The QPointer becomes null once the
    // window is deleted, and the window then counts as not shown.
    Answer message(const Message& message) override {
        texts.push_back(message.text);
        windowShown.push_back(window && window->isVisible());
        return AnswerOk;
    }
    QString chooseFile(const FileDialog&) override { return {}; }

    QPointer<cuiCloneProgress> window;
    QList<QByteArray> texts;
    QList<bool> windowShown;
};

class CloneProgress : public testing::Test {
protected:
    void SetUp() override {
        owner.resize(640, 480);
        owner.show();
    }

    cuiCloneProgress* started() {
        // The window is a child of owner, so it is freed with the owner if it never deletes
        // itself.
        auto* window = new cuiCloneProgress(manager, &owner);
        window->start();
        return window;
    }

    static void deleteLeftovers() {
        // Windows that delete themselves only go once deferred-delete events are delivered;
        // delivering them here lets the QPointer checks see the result.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    cmcEvMan events;
    indCloneMan manager;
    QWidget owner;
};

TEST_F(CloneProgress, ToolWindowCaptionedCloningOverItsOwner) {
    QPointer<cuiCloneProgress> window = started();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "Cloning");
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::Tool));
    EXPECT_EQ(window->parentWidget(), &owner);
    const QPoint offset = window->geometry().center() - owner.geometry().center();
    // The window's centre lies within one pixel of the owner's centre, allowing for rounding.
    EXPECT_LE(offset.manhattanLength(), 1) << offset.x() << "," << offset.y();
    const auto* bar = window->findChild<cuiCloneBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->size(), QSize(256, 16));
    // The lowered panel around the bar, at the margins from the window's edges.
    const QRect panel = bar->parentWidget()->geometry();
    EXPECT_EQ(panel.topLeft(), QPoint(16, 8));
    EXPECT_EQ(window->width(), 16 + panel.width() + 16);
    // The panel is the 256 by 16 bar plus a 1-pixel frame on each side, and the window is that
    // panel with a 16-pixel margin left and right.
    EXPECT_EQ(panel.size(), QSize(258, 18));
}

TEST_F(CloneProgress, TheUserCannotCloseIt) {
    QPointer<cuiCloneProgress> window = started();
    // close() reports refusal and Escape is ignored; delivering deferred deletes afterwards shows
    // that the window was not deleted either.
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_TRUE(window->isVisible());
    deleteLeftovers();
    EXPECT_FALSE(window.isNull());
}

TEST_F(CloneProgress, GoesAwayWhenTheSessionEnds) {
    QPointer<cuiCloneProgress> window = started();
    // The ProgressClosed event both hides the window and schedules its deletion.
    events.Send(cmcEventId::ProgressClosed);
    EXPECT_FALSE(window->isVisible());
    deleteLeftovers();
    EXPECT_TRUE(window.isNull());
}

TEST_F(CloneProgress, OnlyTheElapsedTimeWhileNothingIsDone) {
    QPointer<cuiCloneProgress> window = started();
    const auto* times = window->findChild<QLabel*>();
    ASSERT_NE(times, nullptr);
    // With nothing done yet, the label shows only the elapsed time.
    EXPECT_EQ(times->text(), "0:00 elapsed");
}

// A receiver that sends the first half of its memory and then falls silent.
QByteArray halfOfTheMemory() {
    static const QByteArray block(32, char(0x5A));
    QByteArray out;
    // Each frame carries 32 bytes of 0x5A, for every address from 0 up to half the receiver's
    // size.
    for (int address = 0; address < mm::ReceiverSize / 2; address += 32)
        out += cmcCloneFrame::dataFrame(cmcCloneFrame::ProgramAddress,
                                        cmcCloneFrame::ReceiverAddress, address,
                                        reinterpret_cast<const uint8_t*>(block.constData()), 32, 3);
    return out;
}

QByteArray mapPort(void* context, int) {
    // Any port number resolves to the fake receiver's path; the context is the receiver itself.
    return static_cast<FakeReceiver*>(context)->path();
}

void keepResult(void*, dst_CDrv_Result&) {}

void keepStatus(void* context, cmcEvent& event) {
    // Only StatusText events are kept, and each replaces the last.
    if (event.id() == cmcEventId::StatusText)
        *static_cast<QByteArray*>(context) = event.text();
}

void finished(void* context, dst_CDrv_Result& result) {
    *static_cast<int*>(context) = result.code;
}

template <typename Done> bool waitFor(Done done) {
    QElapsedTimer clock;
    clock.start();
    // Events are processed 20 ms at a time until the condition holds or 10 seconds pass. The final
    // value is returned so the caller can assert on it.
    while (!done() && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    return done();
}

class CloneProgressSession : public CloneProgress {
protected:
    void SetUp() override {
        CloneProgress::SetUp();
        ASSERT_FALSE(receiver.path().isEmpty());
        // The device map and the prompt must be installed before a session starts, because the
        // session opens its port through the map and reports through the prompt.
        cmcComm::setDeviceMap(mapPort, &receiver);
        cmcPrompt::install(&prompt);
        manager.setPort(3);
        manager.setModel(indCloneMan::ModelCode, 0);
        manager.setImageSize(mm::ImageSize);
        manager.setReadHandler(keepResult, nullptr);
        manager.setProgressHook(onProgress, this);
        // Only read requests get an answer, and that answer is half the memory, so a read stalls
        // halfway.
        receiver.respond = [](const QByteArray& frame) {
            return uint8_t(frame[3]) == cmcCloneFrame::ReadRequest ? halfOfTheMemory()
                                                                   : QByteArray();
        };
    }
    void TearDown() override {
        // Uninstalling keeps later tests from reaching this fixture's prompt and receiver after
        // they are destroyed.
        cmcPrompt::install(nullptr);
        cmcComm::setDeviceMap(nullptr, nullptr);
    }

    // What the main window does when a read or write starts.
    static void onProgress(void* context) {
        auto* self = static_cast<CloneProgressSession*>(context);
        // Storing the window in the prompt lets message tell whether it was still on screen.
        self->prompt.window = self->started();
    }

    FakeReceiver receiver;
    WatchingPrompt prompt;
    int code = -1;
};

TEST_F(CloneProgressSession, FollowsAReadUntilItEnds) {
    ASSERT_TRUE(manager.startRead(mm::ReadRanges, finished, &code));
    ASSERT_FALSE(prompt.window.isNull());
    EXPECT_TRUE(prompt.window->isVisible());
    const auto* bar = prompt.window->findChild<cuiCloneBar*>();
    // Half the memory should fill 16 segments. The wait also ends if the session finishes first,
    // so a failure cannot hang the test.
    ASSERT_TRUE(waitFor([&] { return bar->filled() == 16 || code >= 0; }));
    EXPECT_EQ(bar->filled(), 16);
    EXPECT_TRUE(prompt.window->findChild<QLabel*>()->text().contains("elapsed"));

    // The receiver stays silent: the failure is shown over the window, which then goes.
    ASSERT_TRUE(waitFor([&] { return code >= 0; }));
    // Silence ends the read with NoAnswer. Exactly one message comes, while the window is still
    // shown, and the window is gone afterwards.
    EXPECT_EQ(code, cmcCloneDrv::NoAnswer);
    ASSERT_EQ(prompt.windowShown.size(), 1);
    EXPECT_TRUE(prompt.windowShown[0]);
    EXPECT_TRUE(prompt.window.isNull() || !prompt.window->isVisible());
    deleteLeftovers();
    EXPECT_TRUE(prompt.window.isNull());
}

TEST_F(CloneProgressSession, CancelStopsAReadAtOnceWithoutAMessage) {
    QByteArray status;
    events.AddListener(keepStatus, &status);
    // The session disables the main window, the progress window's owner.
    owner.setEnabled(false);
    ASSERT_TRUE(manager.startRead(mm::ReadRanges, finished, &code));
    ASSERT_FALSE(prompt.window.isNull());
    auto* cancel = prompt.window->findChild<QPushButton*>();
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), "Cancel");
    // The Cancel button must stay enabled even though its owner is disabled.
    EXPECT_TRUE(cancel->isEnabled());
    // Waiting for the first bytes makes the click land on a running read.
    ASSERT_TRUE(waitFor([&] { return manager.bytesDone() > 0 || code >= 0; }));
    ASSERT_TRUE(manager.busy());

    QTest::mouseClick(cancel, Qt::LeftButton);
    // Cancelling takes effect during the click itself: the code is already Cancelled, no message
    // appears, and the status shows the cancelled text.
    EXPECT_EQ(code, cmcCloneDrv::Cancelled);
    EXPECT_FALSE(manager.busy());
    EXPECT_TRUE(prompt.texts.isEmpty());
    EXPECT_EQ(status, cmcGTex::app().GetText("GI_AppInd_Clone_Cancelled"));
    EXPECT_TRUE(prompt.window.isNull() || !prompt.window->isVisible());
    deleteLeftovers();
    EXPECT_TRUE(prompt.window.isNull());
}

TEST_F(CloneProgressSession, AWriteHasNoCancelAndSaysSo) {
    // Only the end-of-data frame is answered, with the same bytes that writeResult(0) builds.
    receiver.respond = [](const QByteArray& frame) {
        return uint8_t(frame[3]) == cmcCloneFrame::EndOfData
                   ? QByteArray("\xFE\xFE\xEF\xEE\xE6\x00\xFD", 7)
                   : QByteArray();
    };
    cmcEeprom image;
    // The image only needs to be the right size, since the receiver answers without checking its
    // contents.
    image.resize(mm::ImageSize);
    ASSERT_TRUE(manager.startWrite(image, mm::WriteRanges, finished, &code));
    ASSERT_FALSE(prompt.window.isNull());
    EXPECT_EQ(prompt.window->findChild<QPushButton*>(), nullptr);
    bool saysSo = false;
    for (const QLabel* label : prompt.window->findChildren<QLabel*>())
        saysSo = saysSo || label->text() == "A write cannot be cancelled.";
    EXPECT_TRUE(saysSo);
    // Besides showing no Cancel button, the manager refuses to cancel a write.
    EXPECT_FALSE(manager.canCancel());
    EXPECT_FALSE(manager.cancel());
    ASSERT_TRUE(waitFor([&] { return code >= 0; }));
    // The write runs to the end and finishes with Ok.
    EXPECT_EQ(code, cmcCloneDrv::Ok);
}

} // namespace
