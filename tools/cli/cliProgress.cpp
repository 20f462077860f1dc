// SPDX-License-Identifier: GPL-3.0-or-later
#include "cliProgress.h"

#include "cmcCloneEstimate.h"
#include "cmcGTex.h"
#include "indCloneMan.h"

#include <cstdio>
#include <unistd.h>

cliProgress::cliProgress(indCloneMan& man, cmcPrompt& prompt)
    : manager(man), next(prompt), terminal(isatty(STDERR_FILENO) == 1) {
    timer.setInterval(IntervalMs);
    // While running, the timer redraws the line every IntervalMs, that is every 200 ms.
    QObject::connect(&timer, &QTimer::timeout, [this] { refresh(); });
    if (terminal)
        manager.setProgressHook(onStarted, this);
}

cliProgress::~cliProgress() {
    // The hook is cleared so that the manager cannot call back into this object after it is
    // destroyed, and an open line is ended.
    if (terminal)
        manager.setProgressHook(nullptr, nullptr);
    endLine();
}

cmcPrompt::Answer cliProgress::message(const Message& message) {
    // An open progress line is ended first, so the message starts on its own line.
    endLine();
    return next.message(message);
}

void cliProgress::onStarted(void* context) {
    static_cast<cliProgress*>(context)->started();
}

void cliProgress::started() {
    clock.start();
    // shown is cleared so that the first refresh always writes a line.
    shown.clear();
    lineOpen = true;
    refresh();
    timer.start();
}

void cliProgress::refresh() {
    // Nothing is drawn once the line has been ended, for example after finish or after a message.
    if (!lineOpen)
        return;
    show(cmcCloneEstimate::percentText(manager.bytesDone(), manager.bytesTotal(), clock.elapsed(),
                                       cmcGTex::app()));
}

// Back to the start of the line; spaces cover what a longer line left behind.
void cliProgress::show(const QByteArray& text) {
    if (text == shown)
        return;
    // The text is padded to the longer of the two lines; after "12% 0:30" (8 characters), "100%"
    // is written as "\r100%" followed by 4 spaces.
    const QByteArray line = '\r' + text.leftJustified(qMax(text.size(), shown.size()), ' ');
    std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
    std::fflush(stderr);
    shown = text;
}

void cliProgress::finish() {
    refresh();
    endLine();
}

void cliProgress::endLine() {
    // The timer stops whether or not a line is open, and the newline is written only once per
    // line.
    timer.stop();
    if (!lineOpen)
        return;
    lineOpen = false;
    std::fputc('\n', stderr);
    std::fflush(stderr);
}
