// SPDX-License-Identifier: GPL-3.0-or-later
#include "UndoTrail.h"

#include <QUndoStack>

QString UndoTrail::ended(const cmcEeprom& image, const QUndoStack& steps, Replaced replaced) {
    if (steps.count() == 0 && replaced == Replaced::Maybe) {
        base = image;
        known.clear();
        return {};
    }
    learn(image, steps);
    const std::optional<cmcEeprom> wanted = expected(steps);
    if (!wanted || *wanted == image)
        return {};
    return QStringLiteral("the image is not the one of undo position %1 of %2: %3")
        .arg(steps.index())
        .arg(steps.count())
        .arg(difference(*wanted, image));
}

// Only a single new step on top of the history has images the run saw: the one before the
// action and the one after it. Steps that left the history are forgotten, so that a new step
// at a reused address is not taken for an old one.
void UndoTrail::learn(const cmcEeprom& image, const QUndoStack& steps) {
    QHash<const QUndoCommand*, Images> kept;
    QList<int> fresh;
    for (int i = 0; i < steps.count(); ++i) {
        const QUndoCommand* step = steps.command(i);
        if (known.contains(step))
            kept.insert(step, known.value(step));
        else
            fresh << i;
    }
    known = kept;
    for (int i : fresh)
        known.insert(steps.command(i), {});
    if (fresh.size() == 1 && fresh.front() == steps.index() - 1)
        known[steps.command(fresh.front())] = {before, image};
}

std::optional<cmcEeprom> UndoTrail::expected(const QUndoStack& steps) const {
    if (steps.count() == 0)
        return base;
    if (steps.index() == 0)
        return known.value(steps.command(0)).before;
    return known.value(steps.command(steps.index() - 1)).after;
}

QString UndoTrail::difference(const cmcEeprom& wanted, const cmcEeprom& found) {
    if (wanted.size() != found.size())
        return QStringLiteral("sizes %1 and %2").arg(wanted.size()).arg(found.size());
    for (int32_t at = 0; at < wanted.size(); ++at)
        if (wanted.bytes()[at] != found.bytes()[at])
            return QStringLiteral("first difference at 0x%1: 0x%2 wanted, 0x%3 found")
                .arg(at, 4, 16, QChar('0'))
                .arg(wanted.bytes()[at], 2, 16, QChar('0'))
                .arg(found.bytes()[at], 2, 16, QChar('0'));
    return QStringLiteral("no byte differs");
}
