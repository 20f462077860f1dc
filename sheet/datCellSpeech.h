// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFlags>
#include <QString>

// What assistive technology is told of one cell: the text the cell shows and what the user may
// do with it.
struct datCellSpeech {
    enum State {
        Plain = 0,
        // The cursor stops on the cell.
        Selectable = 1,
        // Acting on the cell changes the document.
        Editable = 2,
        // Shown faint: the value does not apply to the channel as it stands.
        Greyed = 4,
        // The setting checks mark the value.
        Error = 8,
        Warning = 16,
    };
    Q_DECLARE_FLAGS(States, State)

    QString text;
    States states = Plain;
    // What the marks mean, in the program's language.
    QString description;
};
Q_DECLARE_OPERATORS_FOR_FLAGS(datCellSpeech::States)
