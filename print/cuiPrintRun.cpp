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
    made->dpi = device.logicalDpiY();
    made->scale = made->dpi / (96.0 * cuiLook::screenScale());
    made->paper = device.pageLayout().fullRectPixels(made->dpi).size();
    made->content = cmcPrintLayout::contentRect(
        made->paper, made->dpi, cmcPrintLayout::margins(table.GetText("GI_Sys_Printer_Margins")));
    made->device = &device;
    return made;
}

int cuiPrintRun::pass(cuiPrintJob& job, const QList<QByteArray>& calls) {
    job.pages = 0;
    for (const QByteArray& call : calls)
        cuiPrintPage(job, call).layOut();
    return job.pages;
}

bool cuiPrintRun::begin(cuiPrintJob& job, QPainter& painter) {
    job.mode = cuiPrintJob::Printing;
    job.pages = 0;
    job.started = false;
    job.printed.clear();
    if (!painter.begin(job.device))
        return false;
    job.painter = &painter;
    return true;
}

bool cuiPrintRun::end(cuiPrintJob& job) {
    QPainter* painter = job.painter;
    job.painter = nullptr;
    return painter->end();
}

bool cuiPrintRun::print(cuiPrintJob& job, const QList<QByteArray>& calls) {
    QPainter painter;
    if (!begin(job, painter))
        return false;
    pass(job, calls);
    return end(job);
}
