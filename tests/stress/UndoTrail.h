// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cmcEeprom.h"

#include <QHash>
#include <QString>
#include <optional>

class QUndoCommand;
class QUndoStack;

// What the image must be at each position of the undo history, learnt while the history grows:
// the image before and after each step as the stress run saw it. A step pushed together with
// another one in a single action has images that were never seen, and is not checked.
class UndoTrail {
public:
    enum class Replaced { No, Maybe };

    explicit UndoTrail(const cmcEeprom& start) : base(start) {}

    // Before each action: the image it starts from.
    void starting(const cmcEeprom& image) { before = image; }
    // After each action: learns the steps it pushed and checks that the image is the one of the
    // history's position. `replaced` says the action may have started a new document, which
    // starts a new history. Empty when all is well, else what went wrong.
    QString ended(const cmcEeprom& image, const QUndoStack& steps, Replaced replaced);
    // The image the history's position stands for, when it is known.
    std::optional<cmcEeprom> expected(const QUndoStack& steps) const;
    // The first differing byte's address, for the failure's message.
    static QString difference(const cmcEeprom& wanted, const cmcEeprom& found);

private:
    struct Images {
        std::optional<cmcEeprom> before;
        std::optional<cmcEeprom> after;
    };
    void learn(const cmcEeprom& image, const QUndoStack& steps);

    cmcEeprom base;
    cmcEeprom before;
    QHash<const QUndoCommand*, Images> known;
};
