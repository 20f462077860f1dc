// SPDX-License-Identifier: GPL-3.0-or-later
#include "cuiLook.h"

#include "cmcGTex.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QScreen>

#include <cmath>
#include <iterator>

namespace {

// The palette colour group and role that stand for one system colour number.
struct SystemRole {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// System colours 0 to 20 of the definitions, as palette roles.
const SystemRole systemRoles[] = {
    {QPalette::Active, QPalette::Dark},            // scroll bar
    {QPalette::Active, QPalette::Dark},            // desktop background
    {QPalette::Active, QPalette::Highlight},       // active caption
    {QPalette::Inactive, QPalette::Mid},           // inactive caption
    {QPalette::Active, QPalette::Window},          // menu
    {QPalette::Active, QPalette::Base},            // window
    {QPalette::Active, QPalette::Shadow},          // window frame
    {QPalette::Active, QPalette::WindowText},      // menu text
    {QPalette::Active, QPalette::Text},            // window text
    {QPalette::Active, QPalette::HighlightedText}, // caption text
    {QPalette::Active, QPalette::Window},          // active border
    {QPalette::Active, QPalette::Window},          // inactive border
    {QPalette::Active, QPalette::Dark},            // application work space
    {QPalette::Active, QPalette::Highlight},       // highlight
    {QPalette::Active, QPalette::HighlightedText}, // highlight text
    {QPalette::Active, QPalette::Button},          // button face
    {QPalette::Active, QPalette::Dark},            // button shadow
    {QPalette::Disabled, QPalette::Text},          // grey text
    {QPalette::Active, QPalette::ButtonText},      // button text
    {QPalette::Inactive, QPalette::WindowText},    // inactive caption text
    {QPalette::Active, QPalette::Light},           // button highlight
};

// Key of the font cache: the same spec on screen and in print is cached as two fonts.
struct FontKey {
    cmcFont font;
    double scale;
    bool operator==(const FontKey&) const = default;
};

size_t qHash(const FontKey& key, size_t seed = 0) {
    return qHashMulti(seed, key.font.face, key.font.height, key.font.points, key.font.sizeInPoints,
                      key.font.styles, key.font.pitch, key.scale);
}

// Rounded weighted mean of one channel: the window counts windowWeight times, the text once. For
// weight 7, window 255 and text 0: (0 + 1785 + 4) / 8 = 223.
int channelMix(int text, int window, int windowWeight) {
    const int total = windowWeight + 1;
    return (text + windowWeight * window + total / 2) / total;
}

QColor mixed(const QColor& window, const QColor& text, int windowWeight) {
    return QColor(channelMix(text.red(), window.red(), windowWeight),
                  channelMix(text.green(), window.green(), windowWeight),
                  channelMix(text.blue(), window.blue(), windowWeight));
}

// Turns an 8-bit sRGB channel into linear light: a straight line up to 0.03928, a 2.4 power curve
// above it.
double channelLuminance(int value) {
    const double c = value / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& colour) {
    return 0.2126 * channelLuminance(colour.red()) + 0.7152 * channelLuminance(colour.green()) +
           0.0722 * channelLuminance(colour.blue());
}

// Moves each channel linearly by `share`, rounded: 0 gives `from` and 1 gives `to`.
QColor towards(const QColor& from, const QColor& to, double share) {
    const auto channel = [share](int a, int b) { return int(std::lround(a + (b - a) * share)); };
    return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()),
                  channel(from.blue(), to.blue()));
}

} // namespace

double cuiLook::contrastRatio(const QColor& first, const QColor& second) {
    const double a = luminance(first);
    const double b = luminance(second);
    // The 0.05 added to both sides keeps the ratio finite. Two equal colours give 1; black and
    // white give 1.05 / 0.05 = 21.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QColor cuiLook::readable(const QColor& text, const QColor& background) {
    if (contrastRatio(text, background) >= MinimumContrast)
        return text;
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    const QColor end =
        contrastRatio(black, background) >= contrastRatio(white, background) ? black : white;
    // When even pure black or white falls short, that end is the best there is and is returned as
    // is.
    if (contrastRatio(end, background) < MinimumContrast)
        return end;
    // The least change that reads keeps as much of the colour's meaning as can be kept.
    double low = 0;
    double high = 1;
    // Bisection on the share towards `end`. `high` always reads, since it starts at the end
    // itself, and `low` never does. Twelve halvings leave them 1/4096 apart, so `high` is the
    // least readable share within that.
    for (int step = 0; step < 12; ++step) {
        const double middle = (low + high) / 2;
        (contrastRatio(towards(text, end, middle), background) >= MinimumContrast ? high : low) =
            middle;
    }
    return towards(text, end, high);
}

QFont cuiLook::font(const cmcFont& font, double scale) {
    // Each spec and scale is built once and kept for the rest of the run; later calls return a
    // copy of the cached QFont.
    static QHash<FontKey, QFont> built;
    const FontKey key{font, scale};
    auto found = built.constFind(key);
    if (found != built.constEnd())
        return *found;
    return *built.insert(key, build(font, scale));
}

QFont cuiLook::build(const cmcFont& spec, double scale) {
    QFont result(family(spec));
    // Style hints let Qt substitute a fitting face when the family found is not installed.
    if (spec.face == "Courier New" || spec.pitch == cmcFont::fpFixed)
        result.setStyleHint(QFont::Monospace);
    else if (spec.face == "Arial")
        result.setStyleHint(QFont::SansSerif);
    result.setBold(spec.styles & cmcFont::fsBold);
    result.setItalic(spec.styles & cmcFont::fsItalic);
    result.setUnderline(spec.styles & cmcFont::fsUnderline);
    result.setStrikeOut(spec.styles & cmcFont::fsStrikeOut);
    // A point size ignores the screen's resolution and follows `scale` only; sizes below 1 count
    // as 1.
    if (spec.sizeInPoints) {
        result.setPointSizeF(std::max(1, spec.points) * scale);
        return result;
    }
    // A pixel height follows screenScale and `scale`. The absolute value is taken, so a negative
    // height is used directly as the font's pixel size.
    const double pixels = std::max(1, std::abs(spec.height)) * screenScale() * scale;
    result.setPixelSize(std::max(1, int(std::lround(pixels))));
    if (spec.height > 0) {
        // A positive height is the whole cell: ascent and descent together.
        const double cell = QFontMetricsF(result).height();
        if (cell > 0)
            result.setPixelSize(std::max(1, int(std::lround(pixels * pixels / cell))));
    }
    return result;
}

// The Japanese interface face stands for a desktop font with Japanese glyphs, a Gothic (sans)
// one where there is a choice, so that widths and heights are measured in the font drawn.
QString cuiLook::japaneseFamily() {
    // Chosen once per run: the first Japanese family containing "Gothic" or "Sans", else the first
    // Japanese family. When no installed font has Japanese glyphs, the desktop's general font is
    // used.
    static const QString chosen = [] {
        const QStringList families = QFontDatabase::families(QFontDatabase::Japanese);
        for (const QString& family : families) {
            if (family.contains("Gothic") || family.contains("Sans"))
                return family;
        }
        return families.isEmpty() ? QFontDatabase::systemFont(QFontDatabase::GeneralFont).family()
                                  : families.first();
    }();
    return chosen;
}

QString cuiLook::family(const cmcFont& spec) {
    if (spec.face == "Courier New")
        return QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    if (spec.face == "Arial")
        return QStringLiteral("Sans Serif");
    // Tested before the DefaultFace case, so a defaultFace() equal to DefaultFace still falls
    // through to the general font.
    if (spec.face != cmcFont::DefaultFace && spec.face == cmcFont::defaultFace())
        return japaneseFamily();
    if (spec.face == cmcFont::DefaultFace || spec.face.isEmpty())
        return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    // Any other face name goes through the text table's display before it is used as a family.
    return cmcGTex::app().display(spec.face);
}

QColor cuiLook::colour(quint32 value, const QPalette& palette) {
    // A top byte of 0xFF marks a system colour, and its low byte indexes systemRoles. For example,
    // clHighlight 0xFF00000D gives 13, the active Highlight role. Numbers from 21 up give the
    // palette's Base.
    if ((value & 0xFF000000) == SystemColour) {
        const quint32 number = value & 0xFF;
        if (number < std::size(systemRoles))
            return palette.color(systemRoles[number].group, systemRoles[number].role);
        return palette.color(QPalette::Base);
    }
    // Otherwise the low byte is red, the next green and the next blue, so clSilver 0x00C0C0C0 is
    // 192,192,192; the top byte is ignored.
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

QColor cuiLook::lineTint(const QColor& window, const QColor& text) {
    return mixed(window, text, 7);
}

// With weight 3, window 255 and text 0 give (0 + 765 + 2) / 4 = 191 per channel. That is a
// stronger tint than lineTint's 223.
QColor cuiLook::cellTint(const QColor& window, const QColor& text) {
    return mixed(window, text, 3);
}

double cuiLook::screenScale() {
    // Read once from the primary screen and never below 1. A logical 144 dpi gives 1.5, 72 dpi
    // gives 1, and no screen at all gives 1.
    static const double value = [] {
        const QScreen* screen = QGuiApplication::primaryScreen();
        return screen ? std::max(1.0, screen->logicalDotsPerInchY() / 96.0) : 1.0;
    }();
    return value;
}
