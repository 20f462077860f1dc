// SPDX-License-Identifier: GPL-3.0-or-later
#include "indSurvey.h"

#include "MemoryMap.h"
#include "cmcAppMessage.h"
#include "cmcCellMatrix.h"
#include "cmcCellNames.h"
#include "cmcCsvAll.h"
#include "cmcCsvLayout.h"
#include "cmcEvMan.h"
#include "cmcEventId.h"
#include "cmcGTex.h"
#include "cmcKcfDocument.h"
#include "cmcPageCall.h"
#include "cmcPageData.h"
#include "cmcPageIndex.h"
#include "cmcScratchData.h"
#include "cmcTreePages.h"
#include "cuiCompareWindow.h"
#include "cuiFindPanel.h"
#include "cuiMemoryImageWindow.h"
#include "cuiSheet.h"
#include "cuiSortDialog.h"
#include "datCh.h"
#include "indDestination.h"
#include "indEnviron.h"
#include "indMain.h"

#include <QDockWidget>
#include <QFileInfo>

namespace {

using N = cmcCellNames;

// The cell of a CSV column's field on a page of that layout; the frequency cell otherwise.
int linkOfField(const QByteArray& field, cmcCsvLayout::Kind kind) {
    // The layout's first column with this title and a non-zero link gives the cell. An unknown
    // field, or one without a link, lands on the frequency cell instead: CL_PgSrch_Freq_Low on
    // scan edge pages and CL_Mch_Freq otherwise.
    const cmcCsvLayout layout(kind, true);
    for (const datCsvColumn& column : layout.columns())
        if (field == column.title && column.link != 0)
            return column.link;
    return kind == cmcCsvLayout::ScanEdges ? N::CL_PgSrch_Freq_Low : N::CL_Mch_Freq;
}

// Raising and activating the window brings it to the front even when it was already open behind
// the main window.
void showWindow(QWidget* window) {
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

indSurvey::indSurvey(indMain& main, cmcPageData& data, cmcPrompt& prompt, indEnviron& settings,
                     cmcGTex& table)
    : main(main), data(data), prompt(prompt), settings(settings), table(table) {}

// The QPointers turn null when Qt has already destroyed a window, so these deletes are then
// harmless. The find panel is the dock's child and goes with it.
indSurvey::~indSurvey() {
    delete findDock;
    delete compareWindow;
    delete imageWindow;
}

// Docked below the page, so that a found channel is seen while the results stay open.
void indSurvey::showFind() {
    // The dock and its panel are built on the first call only. Later calls just show the dock
    // again, and its results are kept.
    if (!findDock) {
        findDock = new QDockWidget(table.display(table.GetText("GI_AppInd_Find_Title")), &main);
        findDock->setObjectName("find");
        findWindow = new cuiFindPanel(findDock, table, data.image());
        findDock->setWidget(findWindow);
        main.addDockWidget(Qt::BottomDockWidgetArea, findDock);
        // The dock starts at one third of the main window's height.
        main.resizeDocks({findDock}, {main.height() / 3}, Qt::Vertical);
        // Using the panel as the connection's context drops this lambda when the panel is
        // destroyed.
        QObject::connect(findWindow, &cuiFindPanel::chosen, findWindow,
                         [this](const datFindHit& hit, int cell) { openHit(hit, cell); });
        // Closing only hides the dock, so the results survive until Find is shown again. Focus
        // goes back to the open page, if there is one.
        QObject::connect(findWindow, &cuiFindPanel::closing, findDock, [this] {
            findDock->hide();
            if (main.page())
                main.page()->setFocus();
        });
    }
    findDock->show();
    findWindow->focusKeys();
}

void indSurvey::findStep(int by) {
    // Find opens instead of stepping when the dock has never been built, is hidden, or step()
    // reports that it could not move.
    if (!findDock || findDock->isHidden() || !findWindow->step(by))
        showFind();
}

void indSurvey::openHit(const datFindHit& hit, int cell) {
    // Scan edge hits go to the search page's cells by row. Memory hits are placed by their channel
    // number, and other hits by their row.
    if (hit.kind == datCh::KindScanEdge) {
        const int link = cell == cuiFindPanel::NameCell   ? N::CL_PgSrch_Name
                         : cell == cuiFindPanel::ModeCell ? N::CL_PgSrch_Mode
                                                          : N::CL_PgSrch_Freq_Low;
        openAt(hit.pageIndex, link, hit.row);
        return;
    }
    const int link = cell == cuiFindPanel::NameCell   ? N::CL_Mch_Name
                     : cell == cuiFindPanel::ModeCell ? N::CL_Mch_Mode
                                                      : N::CL_Mch_Freq;
    openAt(hit.pageIndex, link, hit.kind == datCh::KindMemory ? hit.number : hit.row);
}

void indSurvey::openAt(int pageIndex, int link, int index) {
    // The first tree page whose index matches is used. The page is reopened only when a different
    // page is showing, and when no page matches, nothing happens.
    for (const QByteArray& call : cmcTreePages::calls(table)) {
        if (cmcPageCall::split(call).pageIndex != pageIndex)
            continue;
        if (main.pageIdentity() != cmcPageCall::split(call).identity)
            main.openPage(call);
        int column = 0;
        int row = 0;
        // When the cell is not found, the cursor stays where it was, but the window is still
        // activated and focused.
        if (main.page() && main.page()->findCell(link, index, column, row))
            main.page()->putCursor(column, row);
        main.activateWindow();
        if (main.page())
            main.page()->setFocus();
        return;
    }
}

void indSurvey::openDifference(const datDifference& d) {
    using P = cmcPageIndex;
    // Memory pages and the auto write page use the channel layout, and the scan edge page uses its
    // own. Any other page is opened with no cell and index 0.
    if (d.pageIndex <= P::LastMemoryPage && d.pageIndex >= P::FirstMemoryPage)
        openAt(d.pageIndex, linkOfField(d.field, cmcCsvLayout::Channels), d.record);
    else if (d.pageIndex == P::ScanEdgePage)
        openAt(d.pageIndex, linkOfField(d.field, cmcCsvLayout::ScanEdges), d.record);
    else if (d.pageIndex == P::AutoWritePage)
        openAt(d.pageIndex, linkOfField(d.field, cmcCsvLayout::Channels), d.record);
    else
        openAt(d.pageIndex, N::LinkNone, 0);
}

// The other file is read as Open reads it, and converted as Open converts a file of another
// destination; the document stays as it is.
void indSurvey::compareWith() {
    data.events().Send(cmcEventId::FinishEdit);
    cmcPrompt::FileDialog dialog;
    dialog.defaultSuffix = table.GetText("GI_Sys_Dialog_FOpen", 0);
    dialog.filter = table.GetText("GI_Sys_Dialog_FOpen", 1);
    dialog.directory = settings.currentDirectory;
    const QString path = prompt.chooseFile(dialog);
    if (path.isEmpty())
        return;
    cmcEeprom other;
    // The other image gets the full image size before it is opened. A non-zero result from open
    // ends the command, with any messages already shown through tell.
    other.resize(mm::ImageSize);
    int destination = 0;
    const auto show = [](void* context, const QByteArray& text) {
        static_cast<indSurvey*>(context)->tell(text);
    };
    if (cmcKcfDocument::open(path, other, destination, {show, this}) != 0)
        return;
    // The file is converted to the open document's band plan even when its destination matches.
    // The flag only tells the compare window whether the destinations differed.
    const bool converted = destination != data.bandPlan().destination();
    data.bandPlan().convert(other, data.templateImage());
    other.rebuildBankIndex();
    cmcScratchData otherData(data, other);
    // Only one compare window exists at a time, and a new comparison replaces the old one.
    delete compareWindow;
    compareWindow =
        new cuiCompareWindow(&main, table, path, converted, cmcImageDiff(data, otherData).run());
    QObject::connect(compareWindow, &cuiCompareWindow::chosen, compareWindow,
                     [this](const datDifference& d) { openDifference(d); });
    showWindow(compareWindow);
}

QString indSurvey::chooseFolder() {
    data.events().Send(cmcEventId::FinishEdit);
    cmcPrompt::FileDialog dialog;
    dialog.kind = cmcPrompt::FileDialog::Folder;
    dialog.directory = settings.currentDirectory;
    return prompt.chooseFile(dialog);
}

void indSurvey::exportAll() {
    const QString folder = chooseFolder();
    if (folder.isEmpty())
        return;
    const cmcCsvAll::Report report = cmcCsvAll::exportAll(data, folder);
    // The remembered folder changes, and a summary is shown, only when the export completes as
    // Done.
    if (report.result != cmcCsvFile::Done)
        return;
    settings.currentDirectory = folder;
    tell(cmcCsvAll::text(table, report, cmcCsvAll::Exported));
}

bool indSurvey::importAll() {
    const QString folder = chooseFolder();
    if (folder.isEmpty())
        return false;
    const cmcCsvAll::Report report = cmcCsvAll::importAll(data, folder);
    // Any result except Cancelled counts as a possible change, even a partial import, so the
    // folder is remembered, the pages are refreshed and the report is shown.
    if (report.result == cmcCsvFile::Cancelled)
        return false;
    settings.currentDirectory = folder;
    data.events().Send(cmcEventId::PageShown);
    data.events().Post(cmcEventId::RedrawAll);
    tell(report.files.empty() ? table.multiLineText("GI_Mess_Import_NoData")
                              : cmcCsvAll::text(table, report, cmcCsvAll::Imported));
    return true;
}

bool indSurvey::canSort() const {
    const int page = main.openPageIndex();
    return page >= cmcPageIndex::FirstMemoryPage && page <= cmcPageIndex::LastMemoryPage;
}

// The selected rows of the page, or the whole page.
bool indSurvey::sortChannels() {
    if (!canSort())
        return false;
    data.events().Send(cmcEventId::FinishEdit);
    cuiSheet& page = *main.page();
    const int column = page.position().column;
    // first and last are the lowest and highest cell indices among the marked rows in the cursor's
    // column. Marked rows with indices 12, 5 and 9 give 5 and 12, and no marked rows leave both at
    // -1.
    const std::vector<bool> marked = page.matrix().markedRows();
    int first = -1;
    int last = -1;
    for (int row = 0; row < int(marked.size()); ++row) {
        if (!marked[size_t(row)] || !page.matrix().contains(column, row))
            continue;
        const int index = page.cellAt(column, row).index();
        first = first < 0 ? index : std::min(first, index);
        last = std::max(last, index);
    }
    cuiSortDialog dialog(&main, table, first, last);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Whole page sorting covers the page index times BankPositions up to BankPositions minus one
    // beyond that. For page 2, that is 2·BankPositions to 3·BankPositions−1.
    const int pageFirst = main.openPageIndex() * mm::BankPositions;
    if (!dialog.selectedOnly()) {
        first = pageFirst;
        last = pageFirst + mm::BankPositions - 1;
    }
    return cmcChannelSort::sort(data, first, last, dialog.key(), dialog.order());
}

void indSurvey::showMemoryImage() {
    // The window is built once with the document image and the saved copy, and later calls just
    // bring it forward.
    if (!imageWindow)
        imageWindow = new cuiMemoryImageWindow(&main, table, data.image(),
                                               main.documentController().savedCopy());
    showWindow(imageWindow);
}

void indSurvey::tell(const QByteArray& text) {
    // Every report from these commands is an information box with a single OK button.
    prompt.message(
        cmcAppMessage::titled(text, cmcPrompt::Ok, cmcPrompt::AnswerOk, cmcPrompt::Information));
}
