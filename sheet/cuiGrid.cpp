// SPDX-License-Identifier: GPL-3.0-or-later
#include "cuiGrid.h"

#include "cuiAccessibility.h"
#include "cuiGridAccessible.h"
#include "cuiGridClient.h"

#include <QAccessible>

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <numeric>

namespace {

// A press this close to a column border sizes the column instead of choosing a cell.
constexpr int BorderReach = 4;

} // namespace

cuiGrid::cuiGrid(cuiGridClient& client, QWidget* parent)
    : QAbstractScrollArea(parent), owner(client) {
    // Qt asks the factory only when assistive technology asks for a grid.
    static const bool factoryInstalled = [] {
        // The static initializer installs the factory once per process, however many grids are
        // made.
        QAccessible::installFactory(cuiGridAccessible::create);
        return true;
    }();
    (void)factoryInstalled;
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    // Opaque painting is allowed because paintEvent first fills every damaged part with the base
    // colour.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void cuiGrid::setDimensions(std::vector<int> columnWidths, std::vector<int> rowHeights) {
    widths = std::move(columnWidths);
    heights = std::move(rowHeights);
    // New dimensions reset the fixed counts, the scroll position and the cursor, since old indices
    // may not exist in the new shape.
    fixedCols = fixedRowCount = 0;
    top = left = 0;
    current = QPoint(0, 0);
    updateScrollBars();
    viewport()->update();
    announceReshaped();
}

void cuiGrid::setFixed(int columns, int rows) {
    // At least one column and one row stay scrollable. For example, 3 columns with setFixed(5, 0)
    // fix only 2.
    fixedCols = std::clamp(columns, 0, std::max(0, columnCount() - 1));
    fixedRowCount = std::clamp(rows, 0, std::max(0, rowCount() - 1));
    // top and left never point into the fixed lines.
    top = std::max(top, fixedRowCount);
    left = std::max(left, fixedCols);
    updateScrollBars();
    announceReshaped();
}

void cuiGrid::setColumnWidth(int column, int width) {
    // A width of zero hides the column. The accessible table is reset only when a column appears
    // or disappears, not on every resize.
    const bool wasShown = widths[size_t(column)] > 0;
    widths[size_t(column)] = std::max(0, width);
    updateScrollBars();
    viewport()->update();
    if (wasShown != (width > 0))
        announceReshaped();
}

void cuiGrid::setRowHeight(int row, int height) {
    heights[size_t(row)] = std::max(0, height);
    updateScrollBars();
    viewport()->update();
}

void cuiGrid::setCurrent(int column, int row) {
    // Choosing the cell that is already current only scrolls it into view, with no repaint and no
    // accessibility event.
    if (column == current.x() && row == current.y()) {
        ensureVisible(column, row);
        return;
    }
    // Both the old cell and the new cell are repainted, so the cursor mark moves.
    invalidateCell(current.x(), current.y());
    current = QPoint(column, row);
    invalidateCell(column, row);
    ensureVisible(column, row);
    announceCurrent();
}

void cuiGrid::announceCurrent() {
    // A focus event is sent only while the grid has focus and the cell has an accessible child.
    cuiGridAccessible* table = hasFocus() ? cuiGridAccessible::of(this) : nullptr;
    const int index = table ? table->childIndexOf(current.x(), current.y()) : -1;
    if (index < 0)
        return;
    QAccessibleEvent focus(this, QAccessible::Focus);
    focus.setChild(index);
    cuiAccessibility::tell(focus);
}

// Cells made for the old shape would speak for other cells now; the table drops them, whether
// or not Qt passes the change on.
void cuiGrid::announceReshaped() {
    cuiGridAccessible* table = cuiGridAccessible::of(this);
    if (!table)
        return;
    QAccessibleTableModelChangeEvent reset(this, QAccessibleTableModelChangeEvent::ModelReset);
    table->modelChange(&reset);
    cuiAccessibility::tell(reset);
}

// Values are compared once the change that repaints them is complete.
void cuiGrid::announceValuesLater() {
    // At most one check is queued at a time, and none when no assistive technology listens. Many
    // invalidations during one change therefore lead to a single comparison.
    if (valuesPending || !cuiAccessibility::listening())
        return;
    valuesPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            valuesPending = false;
            if (cuiGridAccessible* table = cuiGridAccessible::of(this))
                table->announceChangedValues();
        },
        Qt::QueuedConnection);
}

void cuiGrid::setTopLeft(int column, int row) {
    // Clamping keeps left between fixedCols and lastLeft, so scrolling never shows blank space
    // past the last column.
    const int newLeft = std::clamp(column, fixedCols, std::max(fixedCols, lastLeft()));
    const int newTop = std::clamp(row, fixedRowCount, std::max(fixedRowCount, lastTop()));
    if (newLeft == left && newTop == top)
        return;
    left = newLeft;
    top = newTop;
    updateScrollBars();
    viewport()->update();
}

// Fixed columns are measured from 0, and a column scrolled off to the left gives -1. For example,
// with widths 50, 60, 70, 80, one fixed column and left 2, column 3 starts at 50+70=120 and column
// 1 gives -1.
int cuiGrid::columnLeft(int column) const {
    if (column < fixedCols)
        return std::accumulate(widths.begin(), widths.begin() + column, 0);
    if (column < left)
        return -1;
    return fixedWidth() + std::accumulate(widths.begin() + left, widths.begin() + column, 0);
}

int cuiGrid::rowTop(int row) const {
    if (row < fixedRowCount)
        return std::accumulate(heights.begin(), heights.begin() + row, 0);
    if (row < top)
        return -1;
    return fixedHeight() + std::accumulate(heights.begin() + top, heights.begin() + row, 0);
}

int cuiGrid::fixedWidth() const {
    return std::accumulate(widths.begin(), widths.begin() + fixedCols, 0);
}

int cuiGrid::fixedHeight() const {
    return std::accumulate(heights.begin(), heights.begin() + fixedRowCount, 0);
}

QRect cuiGrid::cellRect(int column, int row) const {
    if (column < 0 || row < 0 || column >= columnCount() || row >= rowCount())
        return {};
    const int x = columnLeft(column);
    const int y = rowTop(row);
    // A cell scrolled off, or starting past the viewport's edge, gives an empty rect. A partly
    // shown cell gives its full rect.
    if (x < 0 || y < 0 || x >= viewport()->width() || y >= viewport()->height())
        return {};
    return QRect(x, y, widths[size_t(column)], heights[size_t(row)]);
}

int cuiGrid::lastVisibleColumn() const {
    int x = fixedWidth();
    int column = left;
    // The loop stops at the first column whose right edge reaches the viewport edge, and that
    // partly shown column counts. For example, a viewport of 200 with widths 80, 80, 80 and none
    // fixed gives column 2.
    for (; column < columnCount() && x + widths[size_t(column)] < viewport()->width(); ++column)
        x += widths[size_t(column)];
    return std::min(column, columnCount() - 1);
}

int cuiGrid::lastVisibleRow() const {
    int y = fixedHeight();
    int row = top;
    for (; row < rowCount() && y + heights[size_t(row)] < viewport()->height(); ++row)
        y += heights[size_t(row)];
    return std::min(row, rowCount() - 1);
}

bool cuiGrid::cellAt(QPoint position, int& column, int& row) const {
    column = row = -1;
    // The first matching column wins. Columns that are scrolled off return -1 and are skipped.
    for (int c = 0; c < columnCount() && column < 0; ++c) {
        const int x = columnLeft(c);
        if (x >= 0 && position.x() >= x && position.x() < x + widths[size_t(c)])
            column = c;
    }
    for (int r = 0; r < rowCount() && row < 0; ++r) {
        const int y = rowTop(r);
        if (y >= 0 && position.y() >= y && position.y() < y + heights[size_t(r)])
            row = r;
        // Scrolled rows lie in order downward, so once one starts below the point, no later row
        // can hold it.
        if (y > position.y() && r >= fixedRowCount)
            break;
    }
    return column >= 0 && row >= 0;
}

void cuiGrid::invalidateCell(int column, int row) {
    const QRect rect = cellRect(column, row);
    if (!rect.isEmpty())
        viewport()->update(rect);
    announceValuesLater();
}

void cuiGrid::invalidateRow(int row) {
    const int y = rowTop(row);
    if (y >= 0 && row < rowCount())
        viewport()->update(QRect(0, y, viewport()->width(), heights[size_t(row)]));
    announceValuesLater();
}

void cuiGrid::invalidateAll() {
    viewport()->update();
    announceValuesLater();
}

QSize cuiGrid::naturalSize() const {
    const int frame = 2 * frameWidth();
    return QSize(std::accumulate(widths.begin(), widths.end(), 0) + frame,
                 std::accumulate(heights.begin(), heights.end(), 0) + frame);
}

QSize cuiGrid::sizeHint() const {
    // The hint never asks for more than 1200 by 900 pixels.
    return naturalSize().boundedTo(QSize(1200, 900));
}

// The largest top row that still fills the viewport, so the last row can be reached.
int cuiGrid::lastTop() const {
    const int room = viewport()->height() - fixedHeight();
    int row = rowCount();
    // Counting back from the last row, rows are taken while they fit in the room below the fixed
    // rows. For example, with room 100 and last heights 40, 40, 40, two rows fit, so the result is
    // rowCount-2.
    for (int used = 0; row > fixedRowCount && used + heights[size_t(row - 1)] <= room; --row)
        used += heights[size_t(row - 1)];
    return std::max(fixedRowCount, row);
}

int cuiGrid::lastLeft() const {
    const int room = viewport()->width() - fixedWidth();
    int column = columnCount();
    for (int used = 0; column > fixedCols && used + widths[size_t(column - 1)] <= room; --column)
        used += widths[size_t(column - 1)];
    return std::max(fixedCols, column);
}

void cuiGrid::updateScrollBars() {
    // While the bars are being set, setValue can call scrollContentsBy; this flag keeps that call
    // from writing top and left back.
    syncingBars = true;
    // The viewport or the dimensions may have changed, so top and left are clamped again before
    // the bars are set.
    top = std::clamp(top, fixedRowCount, std::max(fixedRowCount, lastTop()));
    left = std::clamp(left, fixedCols, std::max(fixedCols, lastLeft()));
    // Bar values count scrolled lines only: value 0 is the first line after the fixed ones.
    verticalScrollBar()->setRange(0, std::max(0, lastTop() - fixedRowCount));
    verticalScrollBar()->setPageStep(std::max(1, lastVisibleRow() - top));
    verticalScrollBar()->setValue(top - fixedRowCount);
    horizontalScrollBar()->setRange(0, std::max(0, lastLeft() - fixedCols));
    horizontalScrollBar()->setPageStep(std::max(1, lastVisibleColumn() - left));
    horizontalScrollBar()->setValue(left - fixedCols);
    syncingBars = false;
}

void cuiGrid::ensureVisible(int column, int row) {
    int newTop = top;
    int newLeft = left;
    // A line above the scrolled top becomes the new top. A line below is reached by moving the top
    // down one row until its bottom fits. Fixed lines never need scrolling.
    if (row >= fixedRowCount && row < top)
        newTop = row;
    else if (row >= fixedRowCount) {
        // The difference of the two rowTop values is the height of the rows from newTop to row,
        // whatever the current top is.
        while (newTop < row && rowTop(row) - rowTop(newTop) + fixedHeight() + heights[size_t(row)] >
                                   viewport()->height()) {
            ++newTop;
        }
    }
    if (column >= fixedCols && column < left)
        newLeft = column;
    else if (column >= fixedCols) {
        // rightEdge gives where the column's right edge would fall if `from` were the first
        // scrolled column.
        const auto rightEdge = [&](int from) {
            return fixedWidth() +
                   std::accumulate(widths.begin() + from, widths.begin() + column + 1, 0);
        };
        while (newLeft < column && rightEdge(newLeft) > viewport()->width())
            ++newLeft;
    }
    // setTopLeft clamps the result and does nothing when nothing changed.
    setTopLeft(newLeft, newTop);
}

void cuiGrid::scrollContentsBy(int, int) {
    if (syncingBars)
        return;
    // The user moved a bar: its value, counted past the fixed lines, becomes the new top or left.
    top = fixedRowCount + verticalScrollBar()->value();
    left = fixedCols + horizontalScrollBar()->value();
    viewport()->update();
}

void cuiGrid::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // A new size changes lastTop, lastLeft and the page steps.
    updateScrollBars();
}

// Rows and columns meeting the damaged region are painted; the fixed ones last, over the
// scrolled part, so a span that starts off screen never paints across them.
void cuiGrid::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    // The region, not its bounding box: two changed rows far apart stay two rows.
    const QRegion damaged = event->region();
    for (const QRect& part : damaged)
        painter.fillRect(part, palette().color(QPalette::Base));
    // The area's width and height may run past the viewport; the clip below cuts them to the
    // damage.
    const QRect scrolled(fixedWidth(), fixedHeight(), viewport()->width(), viewport()->height());
    const auto paintArea = [&](int firstRow, int lastRow, int firstColumn, int lastColumn,
                               const QRect& clip) {
        // Each area paints only inside its own part of the damage, so a cell drawn wide cannot
        // spill into a neighbouring area.
        painter.setClipRegion(damaged.intersected(clip));
        for (int row = firstRow; row <= lastRow; ++row) {
            for (int column = firstColumn; column <= lastColumn; ++column) {
                const QRect rect = cellRect(column, row);
                if (!rect.isEmpty() && damaged.intersects(rect))
                    owner.paintCell(painter, column, row, rect);
            }
        }
    };
    const int lastRow = lastVisibleRow();
    const int lastColumn = lastVisibleColumn();
    const QRect all = viewport()->rect();
    paintArea(top, lastRow, left, lastColumn, scrolled);
    // Fixed rows over the scrolled columns are painted, then fixed columns beside the scrolled
    // rows, and last the corner. With no fixed lines the range ends at -1 and nothing is painted.
    paintArea(0, fixedRowCount - 1, left, lastColumn,
              QRect(fixedWidth(), 0, all.width(), fixedHeight()));
    paintArea(top, lastRow, 0, fixedCols - 1, QRect(0, fixedHeight(), fixedWidth(), all.height()));
    paintArea(0, fixedRowCount - 1, 0, fixedCols - 1, QRect(0, 0, fixedWidth(), fixedHeight()));
}

// Function keys belong to the current cell (F1 is help on it), not to a window shortcut; F3
// finds the next match and F6 moves between the window's panes, as in other desktop programs.
bool cuiGrid::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool window = key->key() == Qt::Key_F3 || key->key() == Qt::Key_F6;
        // Unmodified F1 to F12, other than F3 and F6, are accepted here, so Qt sends them on as
        // key presses to keyPressEvent instead of firing shortcuts. With any modifier they stay
        // window shortcuts.
        if (key->key() >= Qt::Key_F1 && key->key() <= Qt::Key_F12 && !window &&
            key->modifiers() == Qt::NoModifier) {
            event->accept();
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

void cuiGrid::keyPressEvent(QKeyEvent* event) {
    // The Menu key or Shift+F10 opens the cell's menu.
    const bool menuKey = event->key() == Qt::Key_Menu ||
                         (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier);
    if (menuKey) {
        const QRect rect = cellRect(current.x(), current.y());
        // If the current cell is off screen, the menu opens at the viewport's top-left corner.
        owner.contextMenuKey(viewport()->mapToGlobal(rect.isEmpty() ? QPoint() : rect.center()));
        return;
    }
    // The sizing chord is taken before the owner sees the key.
    if (sizeWithKeys(*event))
        return;
    // Keys the owner does not use go to the scroll area's default handling.
    if (!owner.keyPressed(event))
        QAbstractScrollArea::keyPressEvent(event);
}

// The menu key itself is taken on its press; this is the desktop's own request.
void cuiGrid::contextMenuEvent(QContextMenuEvent* event) {
    // Only requests made by keyboard are answered here; mouse presses reach the owner through
    // mousePressEvent.
    if (event->reason() != QContextMenuEvent::Keyboard)
        return;
    const QRect rect = cellRect(current.x(), current.y());
    owner.contextMenuKey(viewport()->mapToGlobal(rect.isEmpty() ? QPoint() : rect.center()));
}

// Ctrl+Shift+Left and Right narrow and widen the cursor's column by about a character, as
// dragging its border does.
bool cuiGrid::sizeWithKeys(const QKeyEvent& event) {
    const bool chord = event.modifiers() == (Qt::ControlModifier | Qt::ShiftModifier);
    if (!sizing || !chord || (event.key() != Qt::Key_Left && event.key() != Qt::Key_Right))
        return false;
    const int step = fontMetrics().averageCharWidth();
    const int column = current.x();
    const int width = widths[size_t(column)] + (event.key() == Qt::Key_Right ? step : -step);
    // A column never narrows below one average character. For example, with a step of 7, a column
    // of 10 narrows to 7, not 3.
    setColumnWidth(column, std::max(step, width));
    owner.columnWidthsChanged();
    return true;
}

int cuiGrid::borderNear(QPoint position) const {
    // Borders are grabbed only within the fixed rows at the top, and only when sizing is on; with
    // no fixed rows, nothing is found.
    if (!sizing || position.y() >= fixedHeight())
        return -1;
    for (int column = 0; column < columnCount(); ++column) {
        const int x = columnLeft(column);
        // Columns that are scrolled off or hidden have no border to grab.
        if (x < 0 || widths[size_t(column)] < 1)
            continue;
        const int right = x + widths[size_t(column)];
        // The first column whose right edge is within 4 pixels wins. For example, an edge at 120
        // is hit from x=116 to x=124.
        if (std::abs(position.x() - right) <= BorderReach)
            return column;
    }
    return -1;
}

void cuiGrid::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        // A left press on a border starts a drag and is not passed to the owner.
        sizingColumn = borderNear(at);
        if (sizingColumn >= 0) {
            sizingStartX = at.x();
            sizingStartWidth = widths[size_t(sizingColumn)];
            sizingMoved = false;
            return;
        }
    }
    int column;
    int row;
    if (cellAt(at, column, row))
        owner.mousePressed(event, column, row);
}

void cuiGrid::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (sizingColumn >= 0) {
        sizingMoved = sizingMoved || at.x() != sizingStartX;
        // The width follows the pointer's distance from the press, and is at least 1 pixel.
        setColumnWidth(sizingColumn, std::max(1, sizingStartWidth + at.x() - sizingStartX));
        return;
    }
    // The split cursor shows over a border that a press would grab.
    viewport()->setCursor(borderNear(at) >= 0 ? Qt::SplitHCursor : Qt::ArrowCursor);
    int column;
    int row;
    if (cellAt(at, column, row))
        owner.mouseMoved(event, column, row);
}

void cuiGrid::mouseReleaseEvent(QMouseEvent* event) {
    if (sizingColumn >= 0) {
        const int column = sizingColumn;
        sizingColumn = -1;
        // A press and release on a border without moving asks the owner to fit the column.
        if (!sizingMoved)
            owner.fitColumn(column);
        owner.columnWidthsChanged();
        return;
    }
    int column;
    int row;
    const bool onCell = cellAt(event->position().toPoint(), column, row);
    // A release away from any cell still reaches the owner, with -1 for both indices.
    owner.mouseReleased(event, onCell ? column : -1, onCell ? row : -1);
}

void cuiGrid::wheelEvent(QWheelEvent* event) {
    // angleDelta is in eighths of a degree, and one usual notch is 120. Vertically that moves 3
    // rows (120/40); with Shift it moves 1 column (120/120). A delta under 40 takes the sideways
    // branch, where delta/120 is 0, so nothing moves.
    const int steps = event->angleDelta().y() / 40;
    if (steps == 0 || (event->modifiers() & Qt::ShiftModifier))
        setTopLeft(left - event->angleDelta().y() / 120, top);
    else
        setTopLeft(left, top - steps);
    event->accept();
}

void cuiGrid::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    owner.gridFocusChanged();
    // On gaining focus, assistive technology is told which cell is current.
    announceCurrent();
}

void cuiGrid::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    owner.gridFocusChanged();
}

void cuiGrid::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    // The owner is told about palette and style changes, so it can respond to new colours.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        owner.paletteChanged();
}
