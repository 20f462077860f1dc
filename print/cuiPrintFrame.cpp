// SPDX-License-Identifier: GPL-3.0-or-later
#include "cuiPrintFrame.h"

#include "cmcGTex.h"
#include "cmcPrintLayout.h"

#include <QFontMetrics>
#include <QPainter>

cuiPrintFrame::cuiPrintFrame(cmcGTex& definitions, const QFont& pageFont, int dpi)
    : table(definitions), font(pageFont) {
    // The frame size is a point count in the definitions text; text that is not a number reads as
    // 0, and the pixel size is kept at least 1.
    const int points = table.GetText("GI_Sys_Printer_FrameFont").trimmed().toInt();
    font.setPixelSize(std::max(1, cmcPrintLayout::pointPixels(points, dpi)));
    // This one line height sets both the header and the footer band, and the sheet gets what
    // sheetRect leaves.
    height = QFontMetrics(font).height();
}

QRect cuiPrintFrame::sheetRect(const QRect& content) const {
    return cmcPrintLayout::sheetRect(content, height);
}

void cuiPrintFrame::draw(QPainter& painter, const QRect& content, const QString& pageTitle,
                         const QString& pageNumber) const {
    // The bar thickness is derived from the line height, so a larger frame font gives heavier
    // bars.
    const int bar = cmcPrintLayout::barThickness(height);
    // Font and pen are restored afterwards, so the sheet drawn after the frame starts from the
    // caller's state.
    painter.save();
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QRect header(content.left(), content.top(), content.width(), height);
    painter.drawText(
        header, Qt::AlignLeft | Qt::AlignVCenter,
        table.display(table.GetText("GI_Sys_AppTitleRev") + table.GetText("GI_Sys_AppRev")));
    painter.drawText(header, Qt::AlignRight | Qt::AlignVCenter, pageTitle.trimmed());
    // QRect's bottom is inclusive, so the bar begins on the first row below the header.
    painter.fillRect(content.left(), header.bottom() + 1, content.width(), bar, Qt::black);
    // The footer is the last line height of the content, with its bar directly above it.
    const QRect footer(content.left(), content.top() + content.height() - height, content.width(),
                       height);
    painter.drawText(footer, Qt::AlignLeft | Qt::AlignVCenter,
                     table.display(table.GetText("GI_Sys_Maker")));
    painter.drawText(footer, Qt::AlignRight | Qt::AlignVCenter, pageNumber);
    painter.fillRect(content.left(), footer.top() - bar, content.width(), bar, Qt::black);
    painter.restore();
}
