// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QTimer>
#include <random>

class QWidget;
class cmcScriptPrompt;
class cuiSheet;
class indMain;

// Drives the real main window with a seeded stream of what a user does: keys, clicks on cells
// and tree nodes, popup and menu commands, typing into editors, choices in lists. Every
// question is scripted with a random answer; a modal dialog that opens is closed from a timer.
class StressDriver {
public:
    // What the last action may have done to the document.
    enum class Outcome { Edited, MayReplaceDocument };

    StressDriver(indMain& window, cmcScriptPrompt& prompt, const QString& folder, unsigned seed);

    Outcome step();
    // Closes editors, lists and menus, so that the document is what the history says.
    void settle();
    int pagesVisited() const { return int(visited.size()); }
    int pagesInTree() const;

private:
    enum class Action { Key, Typing, CellClick, TreeNode, PopupCommand, MenuCommand, ListChoice };

    Action pickAction();
    void pressKey();
    void typeText();
    void clickCell();
    void clickTreeNode();
    void runPopupCommand();
    Outcome runMenuCommand();
    void chooseFromList();
    void closeModalDialog();
    void closeStrayWindows();
    QWidget* keyTarget();
    QString newFile(const char* suffix);
    QString oldFile(const char* suffix);
    void scriptAnswer();
    int below(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(random); }

    indMain& window;
    cmcScriptPrompt& prompt;
    QString folder;
    std::mt19937 random;
    QTimer modalGuard;
    QSet<QByteArray> visited;
    int files = 0;
};
