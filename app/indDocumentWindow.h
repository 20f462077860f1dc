// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

// What the document controller asks of the window that shows it. Without a window (the command
// line, tests of the document alone) every request is answered by doing nothing, and the window
// counts as shown.
class indDocumentWindow {
public:
    virtual ~indDocumentWindow() = default;

    virtual void refreshPages() {}
    virtual void rebuildTree() {}
    virtual void showTitle(const QByteArray& title) { (void)title; }
    virtual bool mainWindowVisible() const { return true; }
    virtual void setBusyCursor(bool busy) { (void)busy; }
    virtual void clearClipboard() {}
    // Another document took the place of this one: its history starts afresh.
    virtual void historyReset() {}
    // Around a change made outside any command, such as taking the receiver's destination.
    virtual void changeStarting() {}
    virtual void changeEnded() {}
    // The initial setup finished: show, enable and focus the main window.
    virtual void showMainWindow() {}
    // A clone session keeps the visible main window disabled while it runs.
    virtual void setMainWindowEnabled(bool enabled) { (void)enabled; }
};
