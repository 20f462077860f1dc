// SPDX-License-Identifier: GPL-3.0-or-later
#include "cuiPrinter.h"

#include "cmcAppMessage.h"
#include "cmcCellNames.h"
#include "cmcEvMan.h"
#include "cmcGTex.h"
#include "cmcPageData.h"
#include "cmcPrompt.h"
#include "cmcTreePages.h"
#include "cuiPdfPrint.h"
#include "cuiPreview.h"
#include "cuiPrintDialogs.h"
#include "cuiPrintJob.h"
#include "cuiPrintPage.h"
#include "cuiPrintProgress.h"
#include "cuiPrintRun.h"

#include <QPainter>
#include <QPrinter>
#include <QWidget>

namespace {

// Milliseconds between ticks; the gaps let events such as Cancel be handled between pages.
constexpr int TickInterval = 10;

} // namespace

cuiPrinter::cuiPrinter(QWidget* ownerWindow, cmcPageData& pageData, cmcGTex& definitions,
                       int& points, cuiPrintDialogs* windows)
    : owner(ownerWindow), data(pageData), table(definitions), fontPoints(points),
      ownDialogs(windows ? nullptr : std::make_unique<cuiPrintDialogs>()),
      dialogs(windows ? windows : ownDialogs.get()) {
    tick.setInterval(TickInterval);
    connect(&tick, &QTimer::timeout, this, &cuiPrinter::printNextPage);
}

cuiPrinter::~cuiPrinter() = default;

void cuiPrinter::printCurrent(const QByteArray& callText) {
    // An empty call text or a running job leaves everything as it is.
    if (callText.isEmpty() || busy())
        return;
    data.events().Send(cmcEventId::FinishEdit);
    // The page alone is printed in one go, without ticks.
    run({callText}, cmcPrintChoices{true, true}, false);
}

void cuiPrinter::printAll() {
    if (busy())
        return;
    data.events().Send(cmcEventId::FinishEdit);
    // The initial choices come from the page data, but the used-rows option is the remembered one.
    cmcPrintChoices choices = cmcPrintChoices::initial(data.image());
    choices.rows = printOptions.rows;
    if (!dialogs->chooseAll(table, choices, owner))
        return;
    // A rows option changed in the dialog is remembered and announced.
    if (choices.rows != printOptions.rows) {
        printOptions.rows = choices.rows;
        emit optionsChosen(printOptions);
    }
    run(cmcTreePages::calls(table), choices, true);
}

void cuiPrinter::message(const char* key) {
    data.prompt().message(cmcAppMessage::titled(table.multiLineText(key), cmcPrompt::Ok,
                                                cmcPrompt::AnswerOk, cmcPrompt::Stop));
}

void cuiPrinter::run(const QList<QByteArray>& calls, const cmcPrintChoices& choices,
                     bool tickByTick) {
    // Without any printer no job is made and `busy()` stays false.
    if (!dialogs->printerPresent()) {
        message("GI_Sys_Printer_NoPrinter");
        return;
    }
    printer = dialogs->newPrinter();
    // A cancelled printer setup drops the printer before a job exists.
    if (!dialogs->setUpPrinter(*printer, owner)) {
        printer.reset();
        return;
    }
    // Drawing covers the whole paper; the job applies the definitions' margins itself.
    printer->setFullPage(true);
    pageList = calls;
    cancelled = false;
    job = cuiPrintRun::makeJob(data, table, *printer, choices, fontPoints);
    // The job reads the printer's flag, so `cancel()` reaches the page being laid out.
    job->cancelled = &cancelled;
    showProgress();
    previewWindow = std::make_unique<cuiPreview>(table, fontPoints);
    // The chosen size also goes to the caller's font variable through the reference, and the
    // preview is laid out again.
    connect(previewWindow.get(), &cuiPreview::fontChosen, this, [this](int points) {
        fontPoints = points;
        job->fontPoints = points;
        layOutPreview();
    });
    connect(previewWindow.get(), &cuiPreview::optionsChosen, this, &cuiPrinter::chooseOptions);
    orient();
    layOutPreview();
    // A job without a paper page would only feed a blank sheet; when used rows only left
    // nothing, the preview says so and the choice can be undone there.
    const bool shown =
        previewWindow->pageCount() > 0 || printOptions.rows == cmcPrintOptions::UsedRows;
    // Options changed in the preview may leave no page, so the count is checked again after it
    // closes.
    const bool print = shown && dialogs->preview(*previewWindow) && previewWindow->pageCount() > 0;
    // From here `preview()` returns null.
    previewWindow.reset();
    if (!print)
        return finish();
    // The whole list is printed in one call; a failed end is not reported.
    if (!tickByTick) {
        if (!beginDocument()) {
            message("GI_Sys_Printer_Failed");
            return finish();
        }
        cuiPrintRun::pass(*job, pageList);
        endDocument();
        return finish();
    }
    // Restarting at 0 makes the first tick begin the document.
    nextPage = 0;
    tick.start();
}

int cuiPrinter::pass(cuiPrintJob::Mode mode) {
    // The mode stays set on the job after the pass.
    job->mode = mode;
    return cuiPrintRun::pass(*job, pageList);
}

// A printer that cannot print landscape prints portrait, and the status bar says so.
void cuiPrinter::orient() {
    // The job always receives the latest remembered options before turning.
    job->options = printOptions;
    if (cuiPrintRun::orient(*job, pageList) == cuiPrintRun::LandscapeRefused)
        data.events().SendText(cmcEventId::StatusText, int32_t(cmcCellNames::clWindowText),
                               int32_t(cmcCellNames::clBtnFace),
                               table.GetText("GI_Sys_Printer_NoLandscape").constData());
    previewWindow->setPaper(job->paper, job->dpi);
    // The preview learns the paper actually obtained, landscape when wider than high.
    previewWindow->setOptions(printOptions, job->paper.width() > job->paper.height());
}

void cuiPrinter::chooseOptions(const cmcPrintOptions& options) {
    printOptions = options;
    emit optionsChosen(printOptions);
    orient();
    layOutPreview();
}

void cuiPrinter::layOutPreview() {
    QList<dst_Preview> pages;
    // The count is the total every page's footer gives.
    pages.reserve(cuiPrintRun::count(*job, pageList));
    // The job records into the local list only for this pass and drops the pointer before the list
    // goes out of scope.
    job->preview = &pages;
    pass(cuiPrintJob::Preview);
    job->preview = nullptr;
    previewWindow->clearPages();
    previewWindow->reserve(int(pages.size()));
    for (const dst_Preview& page : pages)
        previewWindow->addPage(page);
    previewWindow->pagesLaidOut();
}

bool cuiPrinter::beginDocument() {
    // A fresh painter for each document; in `printNextPage` its presence marks a document already
    // begun.
    painter = std::make_unique<QPainter>();
    return cuiPrintRun::begin(*job, *painter);
}

bool cuiPrinter::endDocument() {
    // The record is copied before ending, so it outlives `finish()` for `printedPages()` and
    // `printToPdf`.
    printed = job->printed;
    return cuiPrintRun::end(*job);
}

// The first tick begins the document, each tick prints one page of the list, and the tick
// after the last page ends the document.
void cuiPrinter::printNextPage() {
    // Only the first tick begins the document; a failure ends the job with a message.
    if (nextPage == 0 && !painter && !beginDocument()) {
        message("GI_Sys_Printer_Failed");
        return finish();
    }
    if (nextPage < pageList.size()) {
        // A cancelled job's pages lay out to nothing, and the ticks go on to the end of the list.
        cuiPrintPage(*job, pageList[nextPage++]).layOut();
        return;
    }
    endDocument();
    finish();
}

void cuiPrinter::showProgress() {
    if (owner)
        owner->setEnabled(false);
    progress = std::make_unique<cuiPrintProgress>(table, owner);
    connect(progress.get(), &cuiPrintProgress::cancelRequested, this, &cuiPrinter::cancel);
    progress->show();
}

void cuiPrinter::finish() {
    // The timer stops first so no further tick arrives; the painter goes before the printer it was
    // begun on.
    tick.stop();
    painter.reset();
    job.reset();
    printer.reset();
    progress.reset();
    pageList.clear();
    // The owner is guarded by a QPointer, so a window deleted meanwhile is skipped.
    if (owner)
        owner->setEnabled(true);
    emit finished();
}

cuiPdfPrint::Result cuiPrinter::printToPdf(const QList<QByteArray>& calls,
                                           const cmcPrintChoices& choices, const QString& path,
                                           int dpi, const QPageSize& paper) {
    // A running job is not disturbed; the file is simply not written.
    if (busy())
        return cuiPdfPrint::NotWritten;
    return cuiPdfPrint::write(data, table, calls, choices, printOptions, fontPoints, path,
                              {dpi, paper}, printed);
}
