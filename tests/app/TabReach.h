// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSet>
#include <QStringList>
#include <QTextEdit>
#include <QWidget>

// The controls of a shown window that the user works with but Tab never reaches: each is named
// by its class and text. Tab goes round the window's focus chain, stopping at visible, enabled
// widgets that take focus by Tab.
inline QStringList unreachedByTab(QWidget& window) {
    QSet<const QWidget*> reached;
    for (QWidget* widget = window.nextInFocusChain(); widget != &window;
         widget = widget->nextInFocusChain()) {
        if ((widget->focusPolicy() & Qt::TabFocus) && widget->isVisible() && widget->isEnabled())
            reached.insert(widget);
    }
    QStringList missed;
    for (QWidget* child : window.findChildren<QWidget*>()) {
        const bool control =
            qobject_cast<QAbstractButton*>(child) || qobject_cast<QLineEdit*>(child) ||
            qobject_cast<QComboBox*>(child) || qobject_cast<QAbstractSpinBox*>(child) ||
            (qobject_cast<QAbstractItemView*>(child) && !qobject_cast<QHeaderView*>(child)) ||
            qobject_cast<QTextEdit*>(child) || qobject_cast<QPlainTextEdit*>(child) ||
            (qobject_cast<QAbstractSlider*>(child) && !qobject_cast<QScrollBar*>(child));
        // A dock's float and close buttons are Qt's frame, like a window's title bar; the
        // panel in it has a Close button of its own.
        if (child->inherits("QDockWidgetTitleButton"))
            continue;
        const QWidget* taker = child->focusProxy() ? child->focusProxy() : child;
        if (control && child->isVisible() && child->isEnabled() && !reached.contains(taker)) {
            const auto* button = qobject_cast<QAbstractButton*>(child);
            missed << QString::fromLatin1(child->metaObject()->className()) + " " +
                          (button ? button->text() : child->objectName());
        }
    }
    return missed;
}
