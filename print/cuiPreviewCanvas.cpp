// SPDX-License-Identifier: GPL-3.0-or-later
#include "cuiPreviewCanvas.h"

#include "cuiLook.h"

#include <QPainter>

cuiPreviewCanvas::cuiPreviewCanvas(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
}

void cuiPreviewCanvas::setPaper(QSize size, int resolution) {
    // An empty paper becomes 1 by 1 and the resolution at least 1, so ownSize and paintEvent never
    // divide by zero.
    paper = size.isEmpty() ? QSize(1, 1) : size;
    dpi = std::max(1, resolution);
    // Reapplies the zoom so a zoomed canvas takes the new paper's fixed size.
    setZoomed(zoom);
}

void cuiPreviewCanvas::setPicture(const QPicture& picture) {
    shown = picture;
    update();
}

QSize cuiPreviewCanvas::ownSize() const {
    // For example, A4 at 600 dpi is 4961 dots wide; at screen scale 1 that is 4961 × 96 / 600,
    // about 793 pixels.
    const double screen = 96.0 * cuiLook::screenScale() / dpi;
    return QSize(int(paper.width() * screen), int(paper.height() * screen));
}

void cuiPreviewCanvas::setZoomed(bool on) {
    zoom = on;
    if (zoom)
        setFixedSize(ownSize());
    else {
        // Unzoomed, the fixed size is lifted so the scroll area can size the canvas.
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    update();
}

QRectF cuiPreviewCanvas::paperRect() const {
    if (zoom)
        return QRectF(QPointF(), QSizeF(ownSize()));
    // For example, paper of 4961 × 7016 dots in an 800 × 600 canvas is limited by height and comes
    // out about 424 × 600, centred.
    QSizeF fitted = QSizeF(paper).scaled(QSizeF(size()), Qt::KeepAspectRatio);
    QRectF area(QPointF(), fitted);
    area.moveCenter(QRectF(rect()).center());
    return area;
}

void cuiPreviewCanvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Dark));
    const QRectF area = paperRect();
    painter.fillRect(area, Qt::white);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.translate(area.topLeft());
    // Maps the picture, recorded in printer dots, onto the paper rectangle.
    painter.scale(area.width() / paper.width(), area.height() / paper.height());
    // Ink on paper is black whatever the window's text colour; a recording leaves out a pen
    // that was black from the start.
    painter.setPen(Qt::black);
    painter.drawPicture(0, 0, shown);
}
