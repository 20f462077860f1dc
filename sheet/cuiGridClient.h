// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "datCellSpeech.h"

#include <QPoint>

class QKeyEvent;
class QMouseEvent;
class QPainter;
class QRect;

// What the grid hands to the page it shows: the painting of a cell, the keys and clicks on
// cells, and the changes of its columns, focus and palette; and what it asks of the page for
// assistive technology.
class cuiGridClient {
public:
    virtual ~cuiGridClient() = default;

    virtual void paintCell(QPainter& painter, int column, int row, const QRect& rect) = 0;
    // False when the key is not the page's, so that the grid passes it on.
    virtual bool keyPressed(QKeyEvent* event) = 0;
    virtual void mousePressed(QMouseEvent* event, int column, int row) = 0;
    virtual void mouseMoved(QMouseEvent* event, int column, int row) = 0;
    // Column and row are -1 when the button was released off the cells.
    virtual void mouseReleased(QMouseEvent* event, int column, int row) = 0;
    // A click on a column border without a drag: the column fits its widest text.
    virtual void fitColumn(int column) = 0;
    virtual void columnWidthsChanged() = 0;
    virtual void gridFocusChanged() = 0;
    virtual void paletteChanged() = 0;
    // The menu key or Shift+F10: the current cell's context menu, at `globalPosition`.
    virtual void contextMenuKey(QPoint globalPosition) = 0;

    virtual datCellSpeech speech(int column, int row) const = 0;
    virtual QString columnCaption(int column) const = 0;
    virtual QString rowCaption(int row) const = 0;
    // Shown as chosen: the cursor's cell or one of a block.
    virtual bool cellSelected(int column, int row) const = 0;
};
