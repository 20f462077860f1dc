// SPDX-License-Identifier: GPL-3.0-or-later
#include "cuiCellPainter.h"

#include "cmcCellObj.h"
#include "cuiLook.h"
#include "cuiTextLayout.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QPainter>
#include <QStaticText>
#include <QTextLayout>

#include <unordered_map>

namespace {

// A text in a font, the key of the painter's caches.
struct TextKey {
    // Two keys are equal only when both text and font compare equal.
    QString text;
    QFont font;
    bool operator==(const TextKey&) const = default;
};

struct TextKeyHash {
    // The text and font hashes are combined with XOR, so equal keys always hash alike.
    size_t operator()(const TextKey& key) const { return qHash(key.text) ^ qHash(key.font); }
};

// A cache of laid-out texts, emptied when it grows past a few screens' worth.
template <typename Laid> using TextCache = std::unordered_map<TextKey, Laid, TextKeyHash>;
// Past this size a cache is not trimmed entry by entry: it is emptied whole at the next look-up.
constexpr size_t TextCacheLimit = 4096;

} // namespace

// Laid-out texts are kept: a grid shows the same few values over and over, and laying text
// out costs far more than drawing it.
const QStaticText& cuiCellPainter::staticText(const QString& text, const QFont& font) {
    // One cache for the whole process, shared by every paint call.
    static TextCache<QStaticText> laidOut;
    // The check runs before inserting. A returned reference survives later insertions, because
    // unordered_map keeps element addresses on rehash, but it does not survive a clear.
    if (laidOut.size() > TextCacheLimit)
        laidOut.clear();
    // The QStaticText is built from the text only when the key is new. It is prepared once with an
    // identity transform and the key's font, so later draws skip layout.
    auto [place, added] = laidOut.try_emplace(TextKey{text, font}, text);
    if (added) {
        place->second.setTextFormat(Qt::PlainText);
        place->second.setPerformanceHint(QStaticText::AggressiveCaching);
        place->second.prepare(QTransform(), font);
    }
    return place->second;
}

// On paper the shaped glyphs are kept instead: a paged device draws a static text by laying it
// out again every time.
const cuiCellPainter::Shaped& cuiCellPainter::shaped(const QString& text, const QFont& font) {
    static TextCache<Shaped> kept;
    if (kept.size() > TextCacheLimit)
        kept.clear();
    // The caller passes single lines, split on newlines, so one QTextLine covers the whole text.
    auto [place, added] = kept.try_emplace(TextKey{text, font});
    if (added) {
        QTextLayout layout(text, font);
        layout.beginLayout();
        const QTextLine line = layout.createLine();
        layout.endLayout();
        // The width is the line's advance rounded to whole pixels; paintText places lines with it
        // on paper.
        place->second = {layout.glyphRuns(), qRound(line.horizontalAdvance())};
    }
    return place->second;
}

bool cuiCellPainter::plainBackground(quint32 colour) {
    // Only the window colour and white count as plain; every other colour is treated as a header
    // fill.
    return colour == cuiLook::clWindow || colour == cuiLook::clWhite;
}

bool cuiCellPainter::ruledHeader(const Context& context, const Cell& cell) {
    // A ruled header needs all three: printing, the RuledHeaders fill and a non-plain cell colour.
    return context.printing && context.printFill == RuledHeaders &&
           !plainBackground(cell.cell->colour());
}

QColor cuiCellPainter::backgroundColour(const Context& context, const Cell& cell) {
    if (ruledHeader(context, cell))
        return Qt::white;
    // On paper every other cell is white when plain and PrintGrey when coloured, whatever its
    // background kind on screen.
    if (context.printing)
        return plainBackground(cell.cell->colour()) ? QColor(Qt::white)
                                                    : cuiLook::colour(PrintGrey, context.palette);
    // On screen the background kind picks the highlight, one of the two tints, or the cell's own
    // colour.
    switch (cell.background) {
    case Highlight:
        return context.palette.color(QPalette::Active, QPalette::Highlight);
    case CellTint:
        return context.cellTint;
    case LineTint:
        return context.lineTint;
    default:
        return cuiLook::colour(cell.cell->colour(), context.palette);
    }
}

QColor cuiCellPainter::textColour(const Context& context, const Cell& cell) {
    // On paper, text is black on white and white on grey, matching the fills chosen above.
    if (ruledHeader(context, cell))
        return Qt::black;
    if (context.printing)
        return plainBackground(cell.cell->colour()) ? QColor(Qt::black) : QColor(Qt::white);
    // The screen colour is passed to readable together with the background actually painted.
    return cuiLook::readable(screenTextColour(context, cell), backgroundColour(context, cell));
}

QColor cuiCellPainter::screenTextColour(const Context& context, const Cell& cell) {
    // Highlighted cells ignore their own text colour and use the palette's highlighted text
    // colour.
    if (cell.background == Highlight)
        return context.palette.color(QPalette::Active, QPalette::HighlightedText);
    const QColor own = cuiLook::colour(cell.textColour, context.palette);
    if (cell.background == Own)
        return own;
    // On a tint, faint texts would vanish: they take the window text colour.
    const QColor faint[] = {cuiLook::colour(cuiLook::clBtnFace, context.palette), context.cellTint,
                            cuiLook::colour(cuiLook::clSilver, context.palette),
                            cuiLook::colour(cuiLook::clGrayText, context.palette)};
    // Exact colour equality: a text one shade off a faint colour keeps its own colour.
    for (const QColor& colour : faint) {
        if (own == colour)
            return cuiLook::colour(cuiLook::clWindowText, context.palette);
    }
    return own;
}

void cuiCellPainter::paint(QPainter& painter, const Context& context, const Cell& cell) {
    // Paper is white already; a white fill would only swell a PDF file.
    const QColor background = backgroundColour(context, cell);
    // A printed white cell gets no fill at all.
    if (!context.printing || background != Qt::white)
        painter.fillRect(cell.rect, background);
    // The order sets what covers what: the fill first, then rules, text, marks, and the focus
    // frame on top.
    paintRules(painter, context, cell);
    paintText(painter, context, cell);
    paintMarks(painter, cell);
    if (cell.focusFrame && !context.printing)
        paintFocusFrame(painter, context, cell);
}

void cuiCellPainter::paintFocusFrame(QPainter& painter, const Context& context, const Cell& cell) {
    painter.save();
    QPen pen(textColour(context, cell), 1, Qt::DotLine);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // Inset by 1 at the top-left and 3 at the bottom-right. A cell at 0,0 of 100 by 20 gets a
    // dotted frame at 1,1 of 96 by 16, clear of the rules.
    painter.drawRect(cell.rect.adjusted(1, 1, -3, -3));
    painter.restore();
}

// Half a screen pixel on paper: thin, and still seen where no fill tells the headers apart.
void cuiCellPainter::paintThinRules(QPainter& painter, const Context& context, const Cell& cell) {
    const QRect& r = cell.rect;
    // Half the scale, truncated, but at least 1: scale 1 gives 1 pixel, scale 6 gives 3.
    const int thickness = std::max(1, int(context.scale / 2));
    // The bottom rule is always drawn here; both rules lie inside the rect's last pixels.
    painter.fillRect(QRect(r.left(), r.bottom() + 1 - thickness, r.width(), thickness), Qt::black);
    if (cell.rightRule != cmcCellObj::RuleNone)
        painter.fillRect(QRect(r.right() + 1 - thickness, r.top(), thickness, r.height()),
                         Qt::black);
}

void cuiCellPainter::paintRules(QPainter& painter, const Context& context, const Cell& cell) {
    if (ruledHeader(context, cell))
        return paintThinRules(painter, context, cell);
    const QRect& r = cell.rect;
    // Rules are grey between plain cells and white between coloured ones; on paper, plain cells
    // take black rules.
    QColor colour = plainBackground(cell.cell->colour())
                        ? cuiLook::colour(RuleGrey, context.palette)
                        : QColor(Qt::white);
    if (context.printing && plainBackground(cell.cell->colour()))
        colour = Qt::black;
    if (cell.cell->bottomRule())
        painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), colour);
    if (cell.rightRule == cmcCellObj::RuleFull)
        painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), colour);
    else if (cell.rightRule == cmcCellObj::RuleLower) {
        // A lower rule covers the bottom 30 percent: a 20-pixel cell gets a rule from 14 pixels
        // down, 6 pixels long.
        const int top = r.top() + r.height() * 7 / 10;
        painter.fillRect(QRect(r.right(), top, 1, r.top() + r.height() - top), colour);
    }
}

void cuiCellPainter::paintText(QPainter& painter, const Context& context, const Cell& cell) {
    // Nothing is drawn for empty text or a cell with no width.
    if (cell.text.isEmpty() || cell.rect.width() < 1)
        return;
    // Changing the painter's font costs a font engine look-up; most neighbours share theirs.
    if (const cmcFont* spec = cell.cell->effectiveFont()) {
        const QFont font = cuiLook::font(*spec, context.scale);
        if (!(painter.font() == font))
            painter.setFont(font);
    }
    const QFontMetrics metrics = painter.fontMetrics();
    const QStringList lines = cell.text.split(QLatin1Char('\n'));
    QList<int> widths;
    // On paper the widths come from the shaped glyphs, so placement matches exactly what
    // drawGlyphRun draws.
    for (const QString& line : lines)
        widths.append(context.printing ? shaped(line, painter.font()).width
                                       : metrics.horizontalAdvance(line));
    // Each line gets its own top-left corner and a flag telling whether it overflows the cell.
    const auto placed =
        cuiTextLayout::place(cell.rect, widths, metrics.height(), cell.cell->horizontalAlignment(),
                             cell.cell->verticalAlignment(), context.scale);
    painter.setPen(textColour(context, cell));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const bool clip = placed[i].clipped;
        // Only overflowing lines are clipped, and save and restore keep the clip from reaching
        // later lines or cells.
        if (clip) {
            painter.save();
            painter.setClipRect(cell.rect, Qt::IntersectClip);
        }
        if (context.printing) {
            for (const QGlyphRun& run : shaped(lines[i], painter.font()).runs)
                painter.drawGlyphRun(placed[i].topLeft, run);
        } else {
            painter.drawStaticText(placed[i].topLeft, staticText(lines[i], painter.font()));
        }
        if (clip)
            painter.restore();
    }
}

// An error gets a red cross in the cell's corner, a warning an amber corner flag.
void cuiCellPainter::paintMarks(QPainter& painter, const Cell& cell) {
    if (!cell.error && !cell.warning)
        return;
    const QRect& r = cell.rect;
    // A third of the cell's shorter side, at least 5: a 30 by 60 cell gives 10, and a 12 by 12
    // cell gives 5.
    const int size = std::max(5, std::min(r.height(), r.width()) / 3);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // An error takes precedence: a cell with both an error and a warning shows only the red cross.
    if (cell.error) {
        painter.setPen(QPen(QColor(0xD0, 0x10, 0x10), 2));
        const QRect box(r.left() + 2, r.top() + 2, size, size);
        painter.drawLine(box.topLeft(), box.bottomRight());
        painter.drawLine(box.topRight(), box.bottomLeft());
    } else {
        const QPoint corner = r.topLeft();
        // A right triangle in the top-left corner, with both legs size plus 2 pixels long.
        const QPolygon flag({corner, corner + QPoint(size + 2, 0), corner + QPoint(0, size + 2)});
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0xE8, 0xA0, 0x00));
        painter.drawPolygon(flag);
    }
    painter.restore();
}
