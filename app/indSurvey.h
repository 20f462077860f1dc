// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cmcImageDiff.h"

#include <QByteArray>
#include <QPointer>
#include <QString>

class cmcGTex;
class cmcPageData;
class cmcPrompt;
class cuiCompareWindow;
class QDockWidget;
class cuiFindPanel;
class cuiMemoryImageWindow;
class indEnviron;
class indMain;
struct datFindHit;

// The main window's commands over the whole document: Find and its results, Compare With,
// Export All and Import All. The work is the core's; this opens the windows, asks for the
// files and takes the user to the page and record a result names.
class indSurvey {
public:
    indSurvey(indMain& main, cmcPageData& data, cmcPrompt& prompt, indEnviron& settings,
              cmcGTex& table);
    ~indSurvey();
    indSurvey(const indSurvey&) = delete;
    indSurvey& operator=(const indSurvey&) = delete;

    void showFind();
    // F3 and Shift+F3; without results the Find window opens.
    void findStep(int by);
    void compareWith();
    void exportAll();
    // True when the document may have changed.
    bool importAll();
    // Edit > Sort on the open memory page; true when the channels moved.
    bool sortChannels();
    bool canSort() const;
    void showMemoryImage();

    // Opens the page of a page index with the cursor on the cell of `link` and `index`.
    void openAt(int pageIndex, int link, int index);

private:
    void openHit(const datFindHit& hit, int cell);
    void openDifference(const datDifference& difference);
    QString chooseFolder();
    void tell(const QByteArray& text);

    indMain& main;
    cmcPageData& data;
    cmcPrompt& prompt;
    indEnviron& settings;
    cmcGTex& table;
    QPointer<QDockWidget> findDock;
    QPointer<cuiFindPanel> findWindow;
    QPointer<cuiCompareWindow> compareWindow;
    QPointer<cuiMemoryImageWindow> imageWindow;
};
