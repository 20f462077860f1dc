// SPDX-License-Identifier: GPL-3.0-or-later
#include "cuiCellFit.h"

#include "cuiLook.h"
#include "cuiTextLayout.h"

#include <QFontMetrics>

#include <algorithm>

// A margin of 4 and 1 pixels on each side, grown with the scale as the painter's margins are.
cmcCellSizer::Extent cuiCellFit::fit(const cmcFont* font, const QStringList& lines,
                                     double scale) const {
    const QFontMetrics metrics(font ? cuiLook::font(*font, scale) : QFont());
    int widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return {cuiTextLayout::nearest(widest + 8 * scale + 0.5),
            cuiTextLayout::nearest(metrics.height() * int(lines.size()) + 2 * scale + 0.5)};
}
