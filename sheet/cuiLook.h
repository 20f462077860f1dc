// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cmcFont.h"

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QtGlobal>

// The one mapping of the definitions' fonts and colours onto Qt's. Pixel heights in the
// definitions are meant for a 96 dpi screen and follow the screen's logical resolution; the
// definitions' faces stand for the desktop's general, fixed and sans-serif fonts; system
// colours are palette roles, so a dark theme gives dark sheets.
class cuiLook {
public:
    // `scale` is 1.0 on screen and printer pixels per screen pixel when printing.
    static QFont font(const cmcFont& font, double scale = 1.0);
    static QColor colour(quint32 value, const QPalette& palette);
    // The colour of a font given by the definitions.
    static QColor fontColour(const cmcFont& font, const QPalette& palette) {
        return colour(font.colour, palette);
    }

    // Tints of the cursor's line and of a selected cell without focus, per 8-bit channel from
    // the window colour W and the window-text colour T.
    static QColor lineTint(const QColor& window, const QColor& text);
    static QColor cellTint(const QColor& window, const QColor& text);

    // How far two colours stand apart for the eye, from 1 (alike) to 21 (black on white), by
    // the relative luminance of the web's accessibility guidelines.
    static double contrastRatio(const QColor& first, const QColor& second);
    // A text colour that can be read on `background`: `text` itself when it stands apart by
    // `MinimumContrast`, else the colour nearest to it on the way to black or to white
    // (whichever stands farther from the background) that does. Every fixed colour the program
    // paints text in goes through here, so a dark or high-contrast palette stays readable.
    static QColor readable(const QColor& text, const QColor& background);
    static constexpr double MinimumContrast = 4.5;

    // Screen pixels per definition pixel.
    static double screenScale();

    static constexpr quint32 SystemColour = 0xFF000000;
    static constexpr quint32 clWindow = 0xFF000005;
    static constexpr quint32 clWindowText = 0xFF000008;
    static constexpr quint32 clHighlight = 0xFF00000D;
    static constexpr quint32 clHighlightText = 0xFF00000E;
    static constexpr quint32 clBtnFace = 0xFF00000F;
    static constexpr quint32 clGrayText = 0xFF000011;
    static constexpr quint32 clWhite = 0x00FFFFFF;
    static constexpr quint32 clSilver = 0x00C0C0C0;

private:
    static QFont build(const cmcFont& font, double scale);
    static QString family(const cmcFont& font);
    static QString japaneseFamily();
};
