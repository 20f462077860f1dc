// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cmcPrintChoices.h"

#include <QPageLayout>

#include <QByteArray>
#include <QList>
#include <memory>

class QPagedPaintDevice;
class QPainter;
class cmcGTex;
class cmcPageData;
struct cuiPrintJob;

// The passes of a print job over its list of pages, for any paged device: counting the paper
// pages, recording them for the preview, and printing them onto the device's paper.
class cuiPrintRun {
public:
    // A job for the device's resolution and full paper, inside the definitions' margins.
    static std::unique_ptr<cuiPrintJob> makeJob(cmcPageData& data, cmcGTex& table,
                                                QPagedPaintDevice& device,
                                                const cmcPrintChoices& choices, int fontPoints);
    // Lays every page of `calls` out in the job's mode; the paper pages they gave.
    static int pass(cuiPrintJob& job, const QList<QByteArray>& calls);
    // The counting pass, which gives the job its total of paper pages.
    static int count(cuiPrintJob& job, const QList<QByteArray>& calls);

    enum Orientation { Oriented, LandscapeRefused };
    // Turns the paper as the job's options say; never chosen, landscape when a page of `calls`
    // needs more sheets across than down in portrait. A device that refuses landscape keeps
    // the job in portrait.
    static Orientation orient(cuiPrintJob& job, const QList<QByteArray>& calls);
    // Opens the device's document for the printing pass, with `painter` as its canvas.
    static bool begin(cuiPrintJob& job, QPainter& painter);
    // Closes the document; false when it could not be written.
    static bool end(cuiPrintJob& job);
    // The printing pass from beginning to end.
    static bool print(cuiPrintJob& job, const QList<QByteArray>& calls);

private:
    // False when the device did not take `orientation`.
    static bool turn(cuiPrintJob& job, QPageLayout::Orientation orientation);
};
