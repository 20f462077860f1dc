// SPDX-License-Identifier: GPL-3.0-or-later
#include "cmcPagePositions.h"

void cmcPagePositions::remember(const QByteArray& identity, const Position& position) {
    // Any earlier entry for the page is removed before the new one goes to the front, so each
    // identity appears once and find returns the newest position.
    entries.remove_if([&](const Entry& entry) { return entry.identity == identity; });
    entries.push_front({identity, position});
}

std::optional<cmcPagePositions::Position> cmcPagePositions::find(const QByteArray& identity) const {
    for (const Entry& entry : entries) {
        if (entry.identity == identity)
            return entry.position;
    }
    return std::nullopt;
}
