// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cmcPrintChoices.h"
#include "cmcPrintOptions.h"
#include "dst_Preview.h"

#include <QByteArray>
#include <QList>
#include <QPageSize>
#include <QString>

class cmcGTex;
class cmcPageData;

// Prints pages into a PDF file as the printing pass puts them on paper, with no window and no
// printer: the command line's printing, and the window's printing to a file.
class cuiPdfPrint {
public:
    struct Paper {
        int dpi = 600;
        QPageSize size = QPageSize(QPageSize::A4);
    };

    enum Result { Written, NotWritten, NothingToPrint };
    // Once the file is begun, `printed` holds what each paper page held. A job without a paper
    // page writes no file.
    static Result write(cmcPageData& data, cmcGTex& table, const QList<QByteArray>& calls,
                        const cmcPrintChoices& choices, const cmcPrintOptions& options,
                        int fontPoints, const QString& path, const Paper& paper,
                        QList<dst_Preview>& printed);
};
