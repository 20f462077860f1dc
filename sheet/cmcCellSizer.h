// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

class cmcFont;

// Measures a cell's text in the font it is drawn with, so that a sheet model can fit its
// widening and heightening cells without knowing how text is drawn.
class cmcCellSizer {
public:
    struct Extent {
        int width = 0;
        int height = 0;
    };

    virtual ~cmcCellSizer() = default;

    // The width and height a cell needs for `lines` in `font` at `scale`, its margins
    // included; the default face without a font.
    virtual Extent fit(const cmcFont* font, const QStringList& lines, double scale) const = 0;
};
