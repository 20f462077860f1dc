// SPDX-License-Identifier: GPL-3.0-or-later
#include "shotDialogs.h"

#include "cuiPreview.h"

#include <QPixmap>
#include <QPrinter>
#include <QTest>

bool shotDialogs::setUpPrinter(QPrinter& printer, QWidget*) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setResolution(600);
    return true;
}

bool shotDialogs::preview(cuiPreview& preview) {
    preview.resize(1000, 700);
    preview.show();
    // The canvas scales the page to its size once the layout has settled.
    const bool shown = QTest::qWaitForWindowExposed(&preview);
    QTest::qWait(100);
    saved = shown && preview.grab().save(picturePath);
    preview.hide();
    return false;
}
