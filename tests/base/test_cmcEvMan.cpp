// SPDX-License-Identifier: GPL-3.0-or-later
#include "cmcEvMan.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Records what each listener received; optional actions run inside the delivery.
struct Probe {
    explicit Probe(cmcEvMan* events, std::function<void(cmcEvent&)> action = {})
        : events(events), action(std::move(action)) {}

    // The manager this probe registers with. It is not owned, and it must outlive the probe's
    // registration.
    cmcEvMan* events;
    std::vector<cmcEventId> seen;
    std::function<void(cmcEvent&)> action;

    // Matches the listener signature, with the probe as context. The id is recorded before the
    // action runs, so an action that sends, asks or removes listeners finds its own event already
    // in `seen`.
    static void callback(void* context, cmcEvent& event) {
        auto* probe = static_cast<Probe*>(context);
        probe->seen.push_back(event.id());
        if (probe->action)
            probe->action(event);
    }
    // The pair of callback and `this` is the listener's identity; registering the same pair again
    // adds nothing.
    void listen() { events->AddListener(callback, this); }
};

TEST(cmcEvMan, DeliversInRegistrationOrder) {
    cmcEvMan events;
    std::vector<int> order;
    Probe a(&events, [&](cmcEvent&) { order.push_back(1); });
    Probe b(&events, [&](cmcEvent&) { order.push_back(2); });
    // b is registered before a, so the order 2 then 1 shows that delivery follows registration,
    // not construction.
    b.listen();
    a.listen();
    events.Send(cmcEventId::StatusText);
    EXPECT_EQ(order, (std::vector<int>{2, 1}));
}

TEST(cmcEvMan, ListenerRemovingItselfGetsNothingMoreAndIsFreedAfterTheSend) {
    cmcEvMan events;
    Probe quitter(&events);
    quitter.action = [&](cmcEvent&) { events.RemoveListener(Probe::callback, &quitter); };
    int countDuringSend = 0;
    // `other` runs after `quitter` has removed itself, yet still counts 2. A listener removed
    // during a send stays in the list until the send ends, and only then is it dropped (count 1).
    Probe other(&events, [&](cmcEvent&) { countDuringSend = events.listenerCount(); });
    quitter.listen();
    other.listen();
    events.Send(cmcEventId::PageShown);
    EXPECT_EQ(countDuringSend, 2);
    EXPECT_EQ(events.listenerCount(), 1);
    events.Send(cmcEventId::RedrawAll);
    EXPECT_EQ(quitter.seen, (std::vector<cmcEventId>{cmcEventId::PageShown}));
    EXPECT_EQ(other.seen, (std::vector<cmcEventId>{cmcEventId::PageShown, cmcEventId::RedrawAll}));
}

TEST(cmcEvMan, ListenerAddedDuringDeliveryIsReachedInTheSamePass) {
    cmcEvMan events;
    Probe late(&events);
    // `late` is added while `first` is being served and still gets the same event, so a pass
    // reaches listeners appended during it.
    Probe first(&events, [&](cmcEvent&) { late.listen(); });
    first.listen();
    events.Send(cmcEventId::ChecksRan);
    EXPECT_EQ(late.seen, (std::vector<cmcEventId>{cmcEventId::ChecksRan}));
}

TEST(cmcEvMan, SameCallbackAndContextTwiceIsOneListener) {
    cmcEvMan events;
    Probe probe(&events);
    probe.listen();
    probe.listen();
    // A null callback adds no listener, so the count stays 1.
    events.AddListener(nullptr, &probe);
    events.Send(cmcEventId::DocumentChanged);
    EXPECT_EQ(probe.seen.size(), 1u);
    EXPECT_EQ(events.listenerCount(), 1);
}

TEST(cmcEvMan, EventPostedDuringQueueDeliveryWaitsForTheNextTick) {
    cmcEvMan events;
    Probe probe(&events);
    // The RedrawAll posted while PageShown is being delivered stays queued (count 1) until the
    // next deliverQueue call. Each call delivers only what was queued when it began.
    probe.action = [&](cmcEvent& e) {
        if (e.id() == cmcEventId::PageShown)
            events.Post(cmcEventId::RedrawAll);
    };
    probe.listen();
    events.Post(cmcEventId::PageShown);
    EXPECT_TRUE(probe.seen.empty());
    events.deliverQueue();
    EXPECT_EQ(probe.seen, (std::vector<cmcEventId>{cmcEventId::PageShown}));
    EXPECT_EQ(events.queuedCount(), 1);
    events.deliverQueue();
    EXPECT_EQ(probe.seen, (std::vector<cmcEventId>{cmcEventId::PageShown, cmcEventId::RedrawAll}));
    EXPECT_EQ(events.queuedCount(), 0);
}

TEST(cmcEvMan, QueueTimerDeliversPostedEventsWithTheirPayload) {
    cmcEvMan events;
    QByteArray text;
    int32_t mode = -1;
    Probe probe(&events, [&](cmcEvent& e) {
        text = e.payload;
        mode = e.mode;
    });
    probe.listen();
    events.PostText(cmcEventId::TreeCaption, 0, 13, "A: NAME");
    QElapsedTimer clock;
    clock.start();
    // Waits up to 2 s while pumping the event loop, so the manager's own timer, not a direct call,
    // delivers the posted text.
    while (probe.seen.empty() && clock.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    ASSERT_EQ(probe.seen, (std::vector<cmcEventId>{cmcEventId::TreeCaption}));
    EXPECT_EQ(mode, cmcEvent::Posted);
    // "A: NAME" has 7 characters, so 8 bytes means the copy includes its terminating zero.
    EXPECT_EQ(text, QByteArray("A: NAME", 8)) << "the copy keeps its terminating zero";
}

TEST(cmcEvMan, UnansweredQuestionGivesTheEmptyAnswer) {
    cmcEvMan events;
    Probe silent(&events);
    silent.listen();
    // An earlier unanswered question leaves nothing behind for the next one.
    events.Ask(cmcEventId::CurrentCell);
    const cmcEvAns answer = events.Ask(cmcEventId::PageTitle, 1, 2);
    EXPECT_EQ(answer.first, 0);
    EXPECT_EQ(answer.second, 0);
    EXPECT_TRUE(answer.payload.isNull());
}

TEST(cmcEvMan, NestedQuestionDoesNotDisturbTheOuterAnswers) {
    cmcEvMan events;
    cmcEvAns inner;
    // The asker is registered first. On PageTitle it asks PageIndex, which the answerer answers
    // with 7 and 8. Only then does the asker answer the outer question with 5. The answerer's
    // later AnswerData leaves the outer payload empty, so the first answer at a level stands.
    Probe asker(&events, [&](cmcEvent& e) {
        if (e.id() == cmcEventId::PageTitle) {
            inner = events.Ask(cmcEventId::PageIndex);
            events.Answer(5);
        }
    });
    Probe answerer(&events, [&](cmcEvent& e) {
        if (e.id() == cmcEventId::PageIndex)
            events.Answer2(7, 8);
        if (e.id() == cmcEventId::PageTitle)
            events.AnswerData("xy", 2);
    });
    asker.listen();
    answerer.listen();
    const cmcEvAns outer = events.Ask(cmcEventId::PageTitle);
    EXPECT_EQ(outer.first, 5);
    EXPECT_TRUE(outer.payload.isEmpty());
    EXPECT_EQ(inner.first, 7);
    EXPECT_EQ(inner.second, 8);
    // A later question at the same level starts from no answers.
    EXPECT_EQ(events.Ask(cmcEventId::BankPageIndex).first, 0);
}

} // namespace
