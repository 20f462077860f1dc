// SPDX-License-Identifier: GPL-3.0-or-later
#include "cuiAccessibility.h"

#include <QAccessible>

namespace {

// A function-local static, built on the first call, so every static method of the class reaches
// the same observer.
cuiAccessibility::Observer& observer() {
    static cuiAccessibility::Observer installed;
    return installed;
}

} // namespace

bool cuiAccessibility::listening() {
    // An installed observer counts as listening even while Qt reports no active assistive
    // technology.
    return QAccessible::isActive() || bool(observer());
}

void cuiAccessibility::tell(QAccessibleEvent& event) {
    if (observer())
        observer()(event);
    QAccessible::updateAccessibility(&event);
}

void cuiAccessibility::setObserver(Observer next) {
    observer() = std::move(next);
}
