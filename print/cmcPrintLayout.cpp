// SPDX-License-Identifier: GPL-3.0-or-later
#include "cmcPrintLayout.h"

#include <QByteArray>
#include <algorithm>
#include <cmath>

// Up to four comma-separated fields are read, each trimmed; a field that is not a number gives 0
// and fields past the fourth are ignored, so "10, 15,10" gives 10, 15, 10, 0.
cmcPrintLayout::Margins cmcPrintLayout::margins(QByteArrayView text) {
    const QList<QByteArray> fields = text.toByteArray().split(',');
    int values[4] = {};
    for (qsizetype i = 0; i < std::min<qsizetype>(fields.size(), 4); ++i)
        values[i] = fields[i].trimmed().toInt();
    return {values[0], values[1], values[2], values[3]};
}

// 25.4 millimetres to the inch: 10 mm at 300 dpi is 118.1, truncated to 118.
int cmcPrintLayout::dots(int millimetres, int dpi) {
    return int(double(millimetres) * dpi / 25.4);
}

QRect cmcPrintLayout::contentRect(QSize paper, int dpi, const Margins& margins) {
    const int left = dots(margins.left, dpi);
    const int top = dots(margins.top, dpi);
    const int right = paper.width() - dots(margins.right, dpi);
    const int bottom = paper.height() - dots(margins.bottom, dpi);
    // Margins that together exceed the paper give a width or height of 0 rather than a negative
    // one.
    return QRect(left, top, std::max(0, right - left), std::max(0, bottom - top));
}

// A tenth of the line, so the bars stay in proportion at any resolution.
int cmcPrintLayout::barThickness(int lineHeight) {
    // A line of 25 gives bars of 2; any line under 20 gives the minimum of 1.
    return std::max(1, lineHeight / 10);
}

int cmcPrintLayout::frameHeight(int lineHeight) {
    // The line plus six bar thicknesses: a line of 25 gives a frame of 37.
    return lineHeight + 6 * barThickness(lineHeight);
}

QRect cmcPrintLayout::sheetRect(const QRect& content, int lineHeight) {
    const int frame = frameHeight(lineHeight);
    // A frame is taken off the top for the header and off the bottom for the footer; a content
    // rectangle lower than two frames leaves a height of 0.
    QRect room = content.adjusted(0, frame, 0, -frame);
    if (room.height() < 0)
        room.setHeight(0);
    return room;
}

bool cmcPrintLayout::endAllowed(const std::vector<bool>& breakBefore, size_t end, size_t total) {
    // The end of the sizes is always allowed; an end past the break list's size but short of the
    // total is refused.
    return end >= total || breakBefore.empty() || (end < breakBefore.size() && breakBefore[end]);
}

// Greedy: from each start, entries are added while their width with the fixed ones stays within
// `room`, and the block ends at the last allowed end that fit. When even the first allowed end
// does not fit, the block takes that end anyway, so the loop always moves on. Example: sizes 10,
// 20, 20, 20, fixed 1, room 50: 10+20+20 = 50 fits, adding 20 more overflows, so the counts are 2
// and then 1.
QList<quint16> cmcPrintLayout::blocks(const std::vector<int>& sizes, int fixed, int room,
                                      const std::vector<bool>& breakBefore) {
    QList<quint16> counts;
    const size_t total = sizes.size();
    // A negative `fixed` counts as none; a `fixed` of all the entries or more leaves no blocks.
    size_t start = std::min(size_t(std::max(0, fixed)), total);
    const int fixedExtent = extent(sizes, fixed, 0, 0);
    while (start < total) {
        size_t fitting = 0;
        size_t smallest = 0;
        int width = fixedExtent;
        for (size_t end = start + 1; end <= total; ++end) {
            width += sizes[end - 1];
            if (!endAllowed(breakBefore, end, total))
                continue;
            if (smallest == 0)
                smallest = end;
            if (width > room)
                break;
            fitting = end;
        }
        const size_t end = fitting ? fitting : smallest;
        counts.append(quint16(end - start));
        start = end;
    }
    return counts;
}

// Both ranges are cut at the end of `sizes`; blocks() calls this with a count of 0 to get the
// fixed entries alone.
int cmcPrintLayout::extent(const std::vector<int>& sizes, int fixed, int first, int count) {
    int total = 0;
    for (int i = 0; i < std::min(fixed, int(sizes.size())); ++i)
        total += sizes[size_t(i)];
    for (int i = first; i < std::min(first + count, int(sizes.size())); ++i)
        total += sizes[size_t(i)];
    return total;
}

int cmcPrintLayout::scaledFontHeight(int height, QSize block, QSize room) {
    // A block dimension of 0 counts as a ratio of 1, so only the other dimension scales.
    const double ratio =
        std::min(block.width() > 0 ? double(room.width()) / block.width() : 1.0,
                 block.height() > 0 ? double(room.height()) / block.height() : 1.0);
    const int magnitude = std::abs(height);
    // Height -20 for a block 200 wide in a room 150 wide gives a ratio of 0.75 and so -15; a ratio
    // of 1 or more still gives -19.
    const int scaled = std::min(int(magnitude * ratio), magnitude - 1);
    return -std::max(1, scaled);
}

int cmcPrintLayout::sheetFontHeight(int points) {
    // 96 pixels per 72 points: 10 points is 13.3 pixels, rounded and returned as -13.
    return -int(std::lround(points * 96.0 / 72.0));
}
