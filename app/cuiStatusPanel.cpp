// SPDX-License-Identifier: GPL-3.0-or-later
#include "cuiStatusPanel.h"

#include "cuiLook.h"

#include <QAccessibleWidget>
#include <QPainter>

namespace {

// To assistive technology the panel is a label whose text is its name.
QAccessibleInterface* asLabel(const QString&, QObject* object) {
    if (auto* panel = qobject_cast<cuiStatusPanel*>(object))
        return new QAccessibleWidget(panel, QAccessible::StaticText);
    return nullptr;
}

} // namespace

cuiStatusPanel::cuiStatusPanel(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(asLabel);
        return true;
    }();
    (void)factoryInstalled;
}

void cuiStatusPanel::setStatus(const QString& text, quint32 textColour, quint32 backColour) {
    shown = text;
    fore = textColour;
    back = backColour;
    update();
    // The text is painted by hand; assistive technology reads it, and hears of each change, as
    // the panel's name.
    if (accessibleName() != text)
        setAccessibleName(text);
}

QSize cuiStatusPanel::sizeHint() const {
    return QSize(MinimumWidth, fontMetrics().height() + 4);
}

QSize cuiStatusPanel::minimumSizeHint() const {
    return sizeHint();
}

void cuiStatusPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const bool lit = highlighted();
    const QColor background = cuiLook::colour(lit ? DarkRed : back, palette());
    painter.fillRect(rect(), background);
    painter.setPen(
        cuiLook::readable(lit ? QColor(Qt::white) : cuiLook::colour(fore, palette()), background));
    const int flags = Qt::AlignVCenter | (lit ? Qt::AlignHCenter : Qt::AlignLeft);
    painter.drawText(rect().adjusted(4, 0, -4, 0), flags, shown);
}
