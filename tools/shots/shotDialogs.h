// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cuiPrintDialogs.h"

#include <QString>

// The print job's windows without a printer: the job goes to a PDF file nobody keeps, and the
// preview is grabbed into a picture and closed without printing.
class shotDialogs : public cuiPrintDialogs {
public:
    shotDialogs(const QString& scratchPdf, const QString& picture)
        : pdf(scratchPdf), picturePath(picture) {}

    bool printerPresent() override { return true; }
    bool setUpPrinter(QPrinter& printer, QWidget* owner) override;
    bool preview(cuiPreview& preview) override;
    bool grabbed() const { return saved; }

private:
    QString pdf;
    QString picturePath;
    bool saved = false;
};
