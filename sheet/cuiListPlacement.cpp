// SPDX-License-Identifier: GPL-3.0-or-later
#include "cuiListPlacement.h"

#include <algorithm>

// Example: work area 0,0 1920x1080, cell at 100,1000 sized 80x20, list 200x300. Left is 108 and
// top 1020, which runs past the bottom. The 1000 pixels above fit, so top becomes 700. There is no
// overlap and nothing runs off to the right, giving 108,700 200x300.
cuiListPlacement::Result cuiListPlacement::place(const QRect& cell, QSize list,
                                                 const QRect& workArea) {
    Result result;
    if (list.width() > workArea.width() || list.height() > workArea.height()) {
        result.scrolls = true;
        list = list.boundedTo(workArea.size());
    }
    const int width = list.width();
    const int height = list.height();
    // These right and bottom edges are one past the last pixel, unlike QRect::right() and
    // bottom().
    const int workRight = workArea.left() + workArea.width();
    const int workBottom = workArea.top() + workArea.height();
    const int cellBottom = cell.top() + cell.height();
    int left = cell.left() + 8;
    int top = cellBottom;
    const bool rightOut = left + width > workRight;
    if (top + height > workBottom) {
        if (height <= cell.top() - workArea.top()) {
            top = cell.top() - height;
        } else {
            // Nowhere free above or below: it covers the cell, so step aside if it can.
            top = workBottom - height;
            if (rightOut)
                left = cell.left() - width >= workArea.left() ? cell.left() - width
                                                              : workRight - width;
        }
    }
    // Only a list that covers the cell keeps the side-step chosen above. Any other list that runs
    // off the right is pushed flush against the right edge.
    const bool overlaps = top < cellBottom && top + height > cell.top();
    if (rightOut && !overlaps)
        left = workRight - width;
    // The final clamp keeps the left and top edges inside the work area; the size was already cut
    // to fit.
    result.bounds =
        QRect(std::max(left, workArea.left()), std::max(top, workArea.top()), width, height);
    return result;
}
