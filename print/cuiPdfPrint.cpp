// SPDX-License-Identifier: GPL-3.0-or-later
#include "cuiPdfPrint.h"

#include "cuiPrintJob.h"
#include "cuiPrintRun.h"

#include <QPainter>
#include <QPdfWriter>

// The writer is set up, the job is made and laid out, and the pages are counted before any
// painting starts.
cuiPdfPrint::Result
cuiPdfPrint::write(cmcPageData& data, cmcGTex& table, const QList<QByteArray>& calls,
                   const cmcPrintChoices& choices, const cmcPrintOptions& options, int fontPoints,
                   const QString& path, const Paper& paper, QList<dst_Preview>& printed) {
    QPdfWriter pdf(path);
    pdf.setResolution(paper.dpi);
    pdf.setPageSize(paper.size);
    // The content rectangle is placed on the full paper.
    pdf.setPageMargins(QMarginsF());
    // The options go on the job before any of the run steps below use it.
    const auto job = cuiPrintRun::makeJob(data, table, pdf, choices, fontPoints);
    job->options = options;
    cuiPrintRun::orient(*job, calls);
    // Cleared first, so a job with nothing to print leaves the list empty.
    printed.clear();
    if (cuiPrintRun::count(*job, calls) == 0)
        return NothingToPrint;
    QPainter painter;
    if (!cuiPrintRun::begin(*job, painter))
        return NotWritten;
    cuiPrintRun::pass(*job, calls);
    const bool written = cuiPrintRun::end(*job);
    // The printed pages are passed back even when ending the job failed.
    printed = job->printed;
    return written ? Written : NotWritten;
}
