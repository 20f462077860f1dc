// SPDX-License-Identifier: GPL-3.0-or-later
#include "cmcTask.h"

cmcTask* cmcTask::create() {
    return new cmcTask;
}

cmcTask::cmcTask() {
    QObject::connect(&timer, &QTimer::timeout, [this] { tick(); });
}

void cmcTask::setCallback(Callback newCallback, void* newContext) {
    callback = newCallback;
    context = newContext;
}

void cmcTask::setInterval(int milliseconds) {
    lastInterval = milliseconds;
    if (milliseconds < 0) {
        timer.stop();
        return;
    }
    // An interval of 0 runs with a 1 ms period.
    timer.start(milliseconds == 0 ? 1 : milliseconds);
}

void cmcTask::requestDeletion() {
    // Deleting now would free the object its running callback is using, so the task is marked and
    // deleted when tick() finishes.
    if (busy) {
        deletionRequested = true;
        timer.stop();
        return;
    }
    delete this;
}

void cmcTask::tick() {
    if (deletionRequested) {
        delete this;
        return;
    }
    // A tick that re-enters while the callback runs, for example through a message box's loop, is
    // dropped.
    if (busy || !callback)
        return;
    busy = true;
    callback(context, this);
    busy = false;
    // The last statement, so no member is touched after the delete.
    if (deletionRequested)
        delete this;
}
