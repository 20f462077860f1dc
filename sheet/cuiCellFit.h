// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cmcCellSizer.h"

// Fits cells to their text with the font metrics of the faces the look maps the definitions'
// fonts to, on screen and for paper alike.
class cuiCellFit : public cmcCellSizer {
public:
    Extent fit(const cmcFont* font, const QStringList& lines, double scale) const override;
};
