// SPDX-License-Identifier: GPL-3.0-or-later
#include "cmcTask.h"
#include "cmcTick.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace {

// A clock the tests set by hand, so wrap-around and going backwards can be reached without
// waiting.
uint32_t fakeNow = 0;
uint32_t fakeClock() {
    return fakeNow;
}

// Start time, duration, time passed since the start, and the remaining time expected.
struct TickCase {
    uint32_t start;
    uint32_t duration;
    uint32_t later;
    uint32_t remaining;
};

class cmcTickCases : public testing::TestWithParam<TickCase> {};

TEST_P(cmcTickCases, CountsDownAcrossTheWrapOfTheTickCount) {
    const TickCase c = GetParam();
    cmcTick tick(fakeClock);
    fakeNow = c.start;
    tick.Start(c.duration);
    fakeNow = c.start + c.later;
    // The subtraction is unsigned, so wrap-around is handled. Example: a start of 0xFFFFFF00 plus
    // 0x150 wraps the clock to 0x50, yet 0x150 has passed, leaving 0x200 − 0x150 = 0xB0. The clock
    // 0xFFFFFFFF plus 10 wraps to 9, and the 10 ticks have run out, giving 0.
    EXPECT_EQ(tick.Remaining(), c.remaining);
}

INSTANTIATE_TEST_SUITE_P(Table, cmcTickCases,
                         testing::Values(TickCase{1000, 250, 0, 250}, TickCase{1000, 250, 100, 150},
                                         TickCase{1000, 250, 249, 1}, TickCase{1000, 250, 250, 0},
                                         TickCase{0xFFFFFF00u, 0x200, 0x150, 0xB0},
                                         TickCase{0xFFFFFFFFu, 10, 10, 0}));

TEST(cmcTick, StaysAtZeroOnceRunOutAndWhenStopped) {
    cmcTick tick(fakeClock);
    EXPECT_EQ(tick.Remaining(), 0u);
    fakeNow = 500;
    tick.Start(250);
    fakeNow = 800;
    EXPECT_EQ(tick.Remaining(), 0u);
    EXPECT_FALSE(tick.isRunning());
    // Moving the clock back inside the old window (500 to 750) does not revive a timer that has
    // run out.
    fakeNow = 600;
    EXPECT_EQ(tick.Remaining(), 0u);
}

// Pumps the event loop for at least the given milliseconds, which gives the task's timer the
// chance to fire.
void runEventsFor(int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
}

struct TaskProbe {
    int calls = 0;
    int depth = 0;
    int deepest = 0;
    bool nestLoop = false;
    bool deleteInside = false;
};

// Depth counts nested entries into this callback. A nested event loop of 40 ms gives the timer the
// chance to re-enter while a call is still running.
void taskCallback(void* context, cmcTask* task) {
    auto* probe = static_cast<TaskProbe*>(context);
    ++probe->calls;
    probe->deepest = std::max(probe->deepest, ++probe->depth);
    if (probe->nestLoop)
        runEventsFor(40);
    if (probe->deleteInside)
        task->requestDeletion();
    --probe->depth;
}

TEST(cmcTask, TickDuringItsOwnCallbackIsIgnored) {
    // With interval 0 and a nested loop inside each call, a deepest depth of 1 shows that no tick
    // starts the callback again while it runs.
    TaskProbe probe{.nestLoop = true};
    cmcTask* task = cmcTask::create();
    task->setCallback(taskCallback, &probe);
    task->setInterval(0);
    runEventsFor(100);
    task->requestDeletion();
    EXPECT_GE(probe.calls, 1);
    EXPECT_EQ(probe.deepest, 1);
}

TEST(cmcTask, DeletionRequestedInsideTheCallbackWaitsForItToReturn) {
    TaskProbe probe{.nestLoop = true, .deleteInside = true};
    cmcTask* task = cmcTask::create();
    task->setCallback(taskCallback, &probe);
    task->setInterval(1);
    runEventsFor(120);
    // At interval 1 the 40 ms nested loop would allow further ticks, so exactly one call shows
    // that the deletion takes effect once the callback returns and that no tick fires in the
    // meantime.
    EXPECT_EQ(probe.calls, 1);
}

TEST(cmcTask, NegativeIntervalStopsTheTimer) {
    TaskProbe probe;
    cmcTask* task = cmcTask::create();
    task->setCallback(taskCallback, &probe);
    task->setInterval(5);
    // A negative interval stops the timer started by interval 5, so no call arrives at all.
    task->setInterval(-1);
    runEventsFor(40);
    task->requestDeletion();
    EXPECT_EQ(probe.calls, 0);
}

} // namespace
