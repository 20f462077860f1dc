// SPDX-License-Identifier: GPL-3.0-or-later
#include "cmcEvMan.h"

#include "cmcTask.h"

#include <algorithm>
#include <cstring>

namespace {

// The first manager constructed claims this slot; it is cleared only when that same manager is
// destroyed, and later managers never take it over.
cmcEvMan* programManager = nullptr;

QByteArray copyOf(const void* data, int32_t length) {
    // Null data or a length of zero or less gives an empty payload, so PostData(id, nullptr, 5)
    // carries nothing.
    if (!data || length <= 0)
        return {};
    return QByteArray(static_cast<const char*>(data), length);
}

// Texts travel with their terminating zero.
QByteArray textCopy(const char* text) {
    if (!text)
        return {};
    // The length includes the terminator, so the text "ab" becomes a 3-byte payload.
    return QByteArray(text, static_cast<qsizetype>(std::strlen(text) + 1));
}

} // namespace

// One level from the start: level 0 takes answers given outside any question, so record() never
// indexes an empty vector.
cmcEvMan::cmcEvMan() : answerLevels(1) {
    if (!programManager)
        programManager = this;
    timer = cmcTask::create();
    timer->setCallback(onTimer, this);
    timer->setInterval(QueueInterval);
}

cmcEvMan::~cmcEvMan() {
    // Not a plain delete: if this destructor runs inside the timer's own callback, the task goes
    // away only when that callback returns.
    timer->requestDeletion();
    if (programManager == this)
        programManager = nullptr;
}

cmcEvMan* cmcEvMan::app() {
    return programManager;
}

void cmcEvMan::onTimer(void* context, cmcTask*) {
    static_cast<cmcEvMan*>(context)->deliverQueue();
}

void cmcEvMan::deliver(cmcEvent& event) {
    ++deliveryDepth;
    // Indexes, not iterators: listeners added during the pass are appended and reached.
    for (size_t i = 0; i < listeners.size(); ++i) {
        // Copied by value, because a listener added by the callback can reallocate the vector and
        // invalidate a reference.
        const Listener listener = listeners[i];
        if (!listener.removed)
            listener.callback(listener.context, event);
    }
    --deliveryDepth;
    // Only the outermost delivery compacts the list; erasing during a nested pass would shift the
    // indexes the outer loops are still using.
    if (deliveryDepth == 0)
        freeRemovedListeners();
}

void cmcEvMan::freeRemovedListeners() {
    std::erase_if(listeners, [](const Listener& l) { return l.removed; });
}

void cmcEvMan::Send(cmcEventId id, int32_t first, int32_t second) {
    cmcEvent event{int32_t(id), cmcEvent::Sent, first, second, {}};
    deliver(event);
}

void cmcEvMan::SendText(cmcEventId id, int32_t first, int32_t second, const char* text) {
    cmcEvent event{int32_t(id), cmcEvent::Sent, first, second, textCopy(text)};
    deliver(event);
}

void cmcEvMan::enqueue(cmcEvent&& event) {
    // Posted from inside a queue delivery: waits for the next tick.
    queue.push_back({std::move(event), deliveringQueue, false});
}

void cmcEvMan::Post(cmcEventId id, int32_t first, int32_t second) {
    enqueue({int32_t(id), cmcEvent::Posted, first, second, {}});
}

void cmcEvMan::PostText(cmcEventId id, int32_t first, int32_t second, const char* text) {
    enqueue({int32_t(id), cmcEvent::Posted, first, second, textCopy(text)});
}

void cmcEvMan::PostData(cmcEventId id, const void* data, int32_t length) {
    enqueue({int32_t(id), cmcEvent::Posted, 0, 0, copyOf(data, length)});
}

void cmcEvMan::deliverQueue() {
    // A tick that arrives while the queue is already being delivered returns at once; the running
    // pass goes on.
    if (deliveringQueue)
        return;
    deliveringQueue = true;
    // Clears the marks left by the previous pass, so events posted during it are delivered in this
    // one.
    for (Queued& entry : queue)
        entry.postedDuringDelivery = false;
    for (size_t i = 0; i < queue.size(); ++i) {
        if (queue[i].delivered || queue[i].postedDuringDelivery)
            continue;
        queue[i].delivered = true;
        // A copy: listeners may post, which can move the queue's entries.
        cmcEvent event = queue[i].event;
        deliver(event);
    }
    // Entries posted during this pass are not marked delivered, so they stay in the queue for the
    // next tick.
    std::erase_if(queue, [](const Queued& q) { return q.delivered; });
    deliveringQueue = false;
    if (deliveryDepth == 0)
        freeRemovedListeners();
}

cmcEvAns cmcEvMan::Ask(cmcEventId id, int32_t first, int32_t second) {
    ++answerDepth;
    // Each nesting depth gets its own answer list. For example, a question asked from a listener
    // of another question uses level 2 and leaves the answers of level 1 untouched.
    if (static_cast<int>(answerLevels.size()) <= answerDepth)
        answerLevels.resize(answerDepth + 1);
    // A previous question at the same depth may have left answers here.
    answerLevels[answerDepth].clear();
    cmcEvent event{int32_t(id), cmcEvent::Question, first, second, {}};
    deliver(event);
    const std::vector<cmcEvAns>& answers = answerLevels[answerDepth];
    // Only the first answer counts; a question nobody answered gives zeros and an empty payload.
    cmcEvAns result = answers.empty() ? cmcEvAns{} : answers.front();
    --answerDepth;
    return result;
}

void cmcEvMan::record(cmcEvAns&& answer) {
    answerLevels[answerDepth].push_back(std::move(answer));
}

void cmcEvMan::Answer(int32_t value) {
    record({value, 0, {}});
}

void cmcEvMan::Answer2(int32_t first, int32_t second) {
    record({first, second, {}});
}

void cmcEvMan::AnswerData(const void* data, int32_t length) {
    record({0, 0, copyOf(data, length)});
}

void cmcEvMan::AddListener(Callback callback, void* context) {
    if (!callback)
        return;
    // Removing first keeps each callback and context pair at most once: adding it again moves it
    // to the end of the list.
    RemoveListener(callback, context);
    listeners.push_back({callback, context, false});
}

void cmcEvMan::RemoveListener(Callback callback, void* context) {
    if (!callback)
        return;
    for (Listener& listener : listeners)
        if (listener.callback == callback && listener.context == context)
            listener.removed = true;
    // Inside a delivery the listener is only marked; the loop skips it, and it is erased once the
    // outermost delivery ends.
    if (deliveryDepth == 0 && !deliveringQueue)
        freeRemovedListeners();
}
