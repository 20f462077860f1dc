// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class QAccessibleEvent;

// Whether assistive technology listens, and what it is told. Qt drops every event while no
// screen reader is active, which is always so without a desktop session; an observer (the
// tests') hears what would have been told.
class cuiAccessibility {
public:
    using Observer = std::function<void(QAccessibleEvent& event)>;

    static bool listening();
    static void tell(QAccessibleEvent& event);
    // None stops observing.
    static void setObserver(Observer observer);
};
