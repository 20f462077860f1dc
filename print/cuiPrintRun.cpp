// SPDX-License-Identifier: GPL-3.0-or-later
#include "cuiPrintRun.h"

#include "cmcGTex.h"
#include "cmcPrintLayout.h"
#include "cuiLook.h"
#include "cuiPrintJob.h"
#include "cuiPrintPage.h"

#include <QPagedPaintDevice>
#include <QPainter>

std::unique_ptr<cuiPrintJob> cuiPrintRun::makeJob(cmcPageData& data, cmcGTex& table,
                                                  QPagedPaintDevice& device,
                                                  const cmcPrintChoices& choices, int fontPoints) {
    auto made = std::make_unique<cuiPrintJob>(data, table);
    made->choices = choices;
    made->fontPoints = fontPoints;
    // The vertical logical resolution serves for both axes of the paper rectangle below.
    made->dpi = device.logicalDpiY();
    // Printer dots per screen pixel: at 600 dpi and a screen scale of 1, 600 / 96 = 6.25.
    made->scale = made->dpi / (96.0 * cuiLook::screenScale());
    made->device = &device;
    // Turning to the device's current orientation changes nothing on the device but fills in the
    // job's paper and content sizes.
    turn(*made, device.pageLayout().orientation());
    return made;
}

bool cuiPrintRun::turn(cuiPrintJob& job, QPageLayout::Orientation orientation) {
    QPagedPaintDevice& device = *job.device;
    // An orientation already set needs no call; otherwise the device must both accept the change
    // and then report the new orientation.
    const bool turned = device.pageLayout().orientation() == orientation ||
                        (device.setPageOrientation(orientation) &&
                         device.pageLayout().orientation() == orientation);
    // Paper and content are recomputed even when the turn failed, so they always match the
    // orientation the device really has.
    job.paper = device.pageLayout().fullRectPixels(job.dpi).size();
    job.content = cmcPrintLayout::contentRect(
        job.paper, job.dpi, cmcPrintLayout::margins(job.table.GetText("GI_Sys_Printer_Margins")));
    return turned;
}

cuiPrintRun::Orientation cuiPrintRun::orient(cuiPrintJob& job, const QList<QByteArray>& calls) {
    // Starting in portrait means the automatic choice is measured on portrait paper.
    turn(job, QPageLayout::Portrait);
    bool landscape = job.options.orientation == cmcPrintOptions::Landscape;
    if (job.options.orientation == cmcPrintOptions::Automatic) {
        // The counting pass sets `wider` when a page needs more sheets across than down.
        count(job, calls);
        landscape = job.wider;
    }
    if (!landscape || turn(job, QPageLayout::Landscape))
        return Oriented;
    // The device refused landscape, so paper and content are brought back to portrait sizes.
    turn(job, QPageLayout::Portrait);
    return LandscapeRefused;
}

int cuiPrintRun::pass(cuiPrintJob& job, const QList<QByteArray>& calls) {
    // Each page laid out adds its paper pages to `pages` and may set `wider`, so both start again
    // for every pass.
    job.pages = 0;
    job.wider = false;
    for (const QByteArray& call : calls)
        cuiPrintPage(job, call).layOut();
    return job.pages;
}

int cuiPrintRun::count(cuiPrintJob& job, const QList<QByteArray>& calls) {
    // The caller's mode is restored afterwards, so counting can run before any other pass; `total`
    // is kept for the pages' footers.
    const cuiPrintJob::Mode mode = job.mode;
    job.mode = cuiPrintJob::Counting;
    job.total = pass(job, calls);
    job.mode = mode;
    return job.total;
}

bool cuiPrintRun::begin(cuiPrintJob& job, QPainter& painter) {
    job.mode = cuiPrintJob::Printing;
    job.pages = 0;
    // The printing pass starts with an empty record of printed pages.
    job.started = false;
    job.printed.clear();
    // On failure `job.painter` is left as it was and no pass should follow.
    if (!painter.begin(job.device))
        return false;
    job.painter = &painter;
    return true;
}

// Must follow a successful begin; the job drops the painter before it is ended, so no pointer to
// it outlives the pass.
bool cuiPrintRun::end(cuiPrintJob& job) {
    QPainter* painter = job.painter;
    job.painter = nullptr;
    return painter->end();
}

bool cuiPrintRun::print(cuiPrintJob& job, const QList<QByteArray>& calls) {
    // Counting first gives the footers their total before anything is printed.
    count(job, calls);
    QPainter painter;
    if (!begin(job, painter))
        return false;
    pass(job, calls);
    return end(job);
}
