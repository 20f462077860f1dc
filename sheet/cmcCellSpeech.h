// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "datCellSpeech.h"

#include <QString>

class cmcSheetModel;

// A sheet's cells as a screen reader hears them: each cell's text as it is painted, the
// caption of its column from the header rows (a group caption that spans the column first) and
// the caption of its row from the fixed columns (the channel or position number).
class cmcCellSpeech {
public:
    explicit cmcCellSpeech(const cmcSheetModel& model);

    // A cell that a span carries on from its left says nothing: its text belongs to the cell
    // the span starts at.
    datCellSpeech cell(int column, int row) const;
    QString columnCaption(int column) const;
    QString rowCaption(int row) const;

private:
    QString description(datCellSpeech::States states) const;
    QString spokenText(int column, int row) const;
    int spanOwner(int column, int row) const;

    const cmcSheetModel& model;
};
