// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cmcPrintChoices.h"
#include "cmcPrintOptions.h"
#include "dst_Preview.h"

#include <QList>
#include <QRect>

class QPagedPaintDevice;
class QPainter;
class cmcGTex;
class cmcPageData;

// The state of one print job while its pages are laid out: where the content goes on the
// paper, at which resolution and font, and where the blocks go in each pass.
struct cuiPrintJob {
    enum Mode { Counting, Preview, Printing };

    cuiPrintJob(cmcPageData& pageData, cmcGTex& definitions) : data(pageData), table(definitions) {}

    cmcPageData& data;
    cmcGTex& table;
    Mode mode = Counting;
    cmcPrintChoices choices;
    cmcPrintOptions options;
    int fontPoints = 9;
    int dpi = 600;
    // Printer pixels per screen pixel.
    double scale = 1.0;
    QSize paper;
    QRect content;
    // Printing: the paper (a printer or a PDF file) and its canvas, and whether a paper page
    // has been started.
    QPagedPaintDevice* device = nullptr;
    QPainter* painter = nullptr;
    bool started = false;
    // The preview pass records each paper page here.
    QList<dst_Preview>* preview = nullptr;
    const bool* cancelled = nullptr;
    // Paper pages laid out so far, and in printing mode what each held.
    int pages = 0;
    // The paper pages of the whole job, from its counting pass, for the footer's "n of m".
    int total = 0;
    // Counting: some page took more sheets across than down.
    bool wider = false;
    QList<dst_Preview> printed;

    bool stopped() const { return cancelled && *cancelled; }
};
