// SPDX-License-Identifier: GPL-3.0-or-later
#include "cuiCloneBar.h"

#include "cuiLook.h"
#include "indCloneMan.h"

#include <QPainter>

cuiCloneBar::cuiCloneBar(QWidget* parent) : QWidget(parent) {
    setFixedSize(Width, Height);
    // paint() fills the whole rectangle with the window colour first, so Qt need not clear the
    // background.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void cuiCloneBar::setFilled(int segments) {
    // The progress window sets the count on every timer tick, so an unchanged count must not
    // schedule a repaint.
    if (segments == filledCount)
        return;
    filledCount = segments;
    update();
}

QRect cuiCloneBar::segment(int index) {
    // For index 31, x runs 248 .. 254, the last column that fits the 256-pixel width.
    return QRect(Pitch * index, 0, Pitch - 1, Height);
}

void cuiCloneBar::paint(QPainter& painter, const QPalette& palette, int filled) {
    painter.fillRect(QRect(0, 0, Width, Height), cuiLook::colour(cuiLook::clWindow, palette));
    const QColor highlight = cuiLook::colour(cuiLook::clHighlight, palette);
    // The clamp keeps the 33rd step from painting a segment past the bar.
    for (int index = 0; index < qMin(filled, indCloneMan::BarSegments); ++index)
        painter.fillRect(segment(index), highlight);
}

void cuiCloneBar::paintEvent(QPaintEvent* event) {
    (void)event;
    QPainter painter(this);
    paint(painter, palette(), filledCount);
}
