// SPDX-License-Identifier: GPL-3.0-or-later
#include "cuiSheet.h"

#include "cmcCellHandler.h"
#include "cmcCellSpeech.h"
#include "cmcEvMan.h"
#include "cmcGTex.h"
#include "cuiActiveCell.h"
#include "cuiCellFit.h"
#include "cuiColumnWidths.h"
#include "cuiCursorMove.h"
#include "cuiDispatch.h"
#include "cuiGrid.h"
#include "cuiGridInput.h"
#include "cuiLook.h"
#include "cuiSavedWidths.h"
#include "cuiSheetPainter.h"
#include "cuiTextLayout.h"

#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Bit flags that repaintMatching combines; a cell matches when the test of any set flag holds.
enum Criterion {
    SameLinkAndIndex = 1,
    SameCategory = 2,
    SameLink = 4,
    SameIndex = 8,
    NearIndex = 16,
    AnyLinked = 32,
    IndexAtLeast = 64,
    IndexAtMost = 128
};

template <typename Match>
bool matches(const cmcCellObj& cell, const Match& reference, int criteria) {
    // "linked" is about the cell; "categorised" is about the reference, not the cell.
    const bool linked = cell.link() != cmcCellNames::LinkNone;
    const bool categorised = reference.category != cmcCellNames::CategoryNone;
    // Example: SameIndex with reference index 5 matches every linked cell of index 5, whatever its
    // category, as long as the reference has a category.
    return ((criteria & SameLinkAndIndex) && cell.link() == reference.link &&
            cell.index() == reference.index) ||
           ((criteria & SameCategory) && cell.category() == reference.category) ||
           ((criteria & SameLink) && cell.link() == reference.link) ||
           ((criteria & SameIndex) && linked && categorised && cell.index() == reference.index) ||
           ((criteria & NearIndex) && linked && cell.category() == reference.category &&
            std::abs(cell.index() - reference.index) <= 1) ||
           ((criteria & AnyLinked) && linked) ||
           ((criteria & IndexAtLeast) && linked && categorised &&
            cell.index() >= reference.index) ||
           ((criteria & IndexAtMost) && linked && categorised && cell.index() <= reference.index);
}

} // namespace

// The active cell and the input handler are made after the grid, since both take the sheet. The
// title bar starts hidden until buildTitle finds a title.
cuiSheet::cuiSheet(QWidget* owner, cuiDispatch* dispatch, int focusLink, int focusIndex,
                   std::unique_ptr<cmcSheetModel> model)
    : QWidget(owner), sheetModel(std::move(model)), blocks(*sheetModel), sink(dispatch),
      focusLink(focusLink), focusIndex(focusIndex) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    titleBar = new QFrame(this);
    titleBar->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    titleBar->setLineWidth(2);
    titleBar->setAutoFillBackground(true);
    auto* titleLayout = new QVBoxLayout(titleBar);
    titleLayout->setContentsMargins(4, 0, 4, 0);
    titleLabel = new QLabel(titleBar);
    titleLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    titleLayout->addWidget(titleLabel);
    titleBar->hide();
    layout->addWidget(titleBar);
    gridView = new cuiGrid(*this, this);
    layout->addWidget(gridView, 1);
    // Focus given to the sheet passes on to the grid, where keys and clicks arrive.
    setFocusProxy(gridView);
    active = std::make_unique<cuiActiveCell>(*this);
    gridInput = std::make_unique<cuiGridInput>(*this);
    // The sheet is its own listener context; onEvent casts it back, and the destructor removes the
    // listener again.
    if (cmcEvMan* events = cmcEvMan::app())
        events->AddListener(&cuiSheet::onEvent, this);
    // Computes the line and cell tints from the current palette before the first paint.
    paletteChanged();
}

cuiSheet::cuiSheet(QWidget* owner, cuiDispatch* dispatch, int focusLink, int focusIndex,
                   cmcGTex& table, const QByteArray& sheetKey)
    : cuiSheet(owner, dispatch, focusLink, focusIndex,
               std::make_unique<cmcSheetModel>(table, sheetKey)) {}

cuiSheet::~cuiSheet() {
    // Unregistering first keeps notifications from reaching a sheet that is being destroyed.
    if (cmcEvMan* events = cmcEvMan::app())
        events->RemoveListener(&cuiSheet::onEvent, this);
    // The grid reports focus changes while it goes; it must go while the sheet is whole.
    active->closeList();
    delete gridView;
}

void cuiSheet::setFontPercentage(int percentage) {
    cmcSheetModel::setFontPercentage(percentage);
}

void cuiSheet::setFrontHandler(std::unique_ptr<cmcCellHandler> handler) {
    front = std::move(handler);
}

cmcCellHandler* cuiSheet::handler() const {
    // A front handler, when one is set, takes the place of the model's own.
    return front ? front.get() : sheetModel->handler();
}

cuiSheet::Position cuiSheet::position() const {
    return {gridView->currentColumn(), gridView->currentRow(), gridView->topRow(),
            gridView->leftColumn()};
}

// ---- Build ----------------------------------------------------------------------------------

void cuiSheet::Show() {
    // `building` stops columnWidthsChanged from saving widths while the grid receives its sizes.
    building = true;
    // Any open editor is closed, with false, before the model rebuilds its cells.
    active->closeEditor(false);
    const cuiCellFit fit;
    // The order is needed: title and grid take fonts and colours from the built model, the layout
    // needs those, and the cursor needs the laid-out grid.
    sheetModel->build(&fit);
    buildTitle();
    buildGrid();
    layOutGrid();
    placeCursor();
    building = false;
    sheetModel->shown();
}

void cuiSheet::setTitleText(const QByteArray& text) {
    showTitle(definitions().display(text));
}

// The title names the page to assistive technology as well.
void cuiSheet::showTitle(const QString& text) {
    titleLabel->setText(text);
    setSpokenName(text);
}

void cuiSheet::setSpokenName(const QString& name) {
    // Sheet and grid carry the same trimmed name.
    setAccessibleName(name.trimmed());
    gridView->setAccessibleName(name.trimmed());
}

void cuiSheet::buildTitle() {
    const datSheetStyle& style = sheetModel->style();
    if (style.title.isEmpty()) {
        titleBar->hide();
        return;
    }
    const cmcFont font = style.titleFont.value_or(cmcFont());
    QPalette colours = titleBar->palette();
    // The title's text colour is adjusted against its background, so it stays readable in any
    // palette.
    const QColor back = cuiLook::colour(style.titleColour, palette());
    colours.setColor(QPalette::Window, back);
    colours.setColor(QPalette::WindowText,
                     cuiLook::readable(cuiLook::fontColour(font, palette()), back));
    titleBar->setPalette(colours);
    titleLabel->setPalette(colours);
    titleLabel->setFont(cuiLook::font(font));
    showTitle(definitions().display(style.title));
    // The height is the font's line height, the frame on both sides and 8 pixels of padding.
    titleBar->setFixedHeight(QFontMetrics(titleLabel->font()).height() +
                             2 * titleBar->frameWidth() + 8);
    titleBar->show();
}

// The grid's frame, its colour and font from the basic cell.
void cuiSheet::buildGrid() {
    // A list gets a thin raised frame inside a 2-pixel margin; a sheet gets a 2-pixel sunken
    // frame.
    if (listMode) {
        gridView->setFrameStyle(QFrame::Panel | QFrame::Raised);
        gridView->setLineWidth(1);
        setContentsMargins(2, 2, 2, 2);
    } else {
        gridView->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        gridView->setLineWidth(2);
    }
    // Only sheets, never lists, let the user size columns, and only when the style allows it.
    gridView->setColumnSizing(sheetModel->style().columnSizing && !listMode);
    const cmcCellObj& basic = sheetModel->basicCell();
    QPalette colours = gridView->palette();
    colours.setColor(QPalette::Base, cuiLook::colour(basic.colour(), palette()));
    gridView->setPalette(colours);
    if (const cmcFont* font = basic.effectiveFont())
        gridView->setFont(cuiLook::font(*font, sheetModel->scale()));
}

// The model's sizes with the widths the user set; a list keeps its own.
void cuiSheet::layOutGrid() {
    if (!listMode) {
        // A pending reset forgets every saved width of these definitions instead of loading them.
        // The flag then clears, so only one build resets.
        if (resetWidths)
            cuiColumnWidths::forgetAll(definitions());
        else
            cuiSavedWidths::load(*sheetModel, {});
    }
    resetWidths = false;
    gridView->setDimensions(sheetModel->columnWidths(), sheetModel->rowHeights());
    // saveColumnWidths uses the current row as its reference, so the cursor is put on the first
    // selectable cell before saving.
    gridView->setCurrent(sheetModel->firstSelectableColumn(), sheetModel->firstSelectableRow());
    // Writes back the widths now in effect, so a loaded or reset set is stored at once.
    if (!listMode)
        saveColumnWidths();
}

void cuiSheet::saveColumnWidths() {
    const QByteArray name = cuiSavedWidths::storeName(*sheetModel);
    // Nothing is stored for a sheet without a store name, or for a list.
    if (name.isEmpty() || listMode)
        return;
    const cmcCellMatrix& cells = matrix();
    const int reference = gridView->currentRow();
    QMap<int, int> widths;
    // Only columns selectable on the current row are stored, keyed by column number.
    for (int column = 0; column < cells.columnCount(); ++column) {
        if (cells.selectable(column, reference))
            widths.insert(column, gridView->columnWidth(column));
    }
    cuiColumnWidths::save(name, widths);
}

void cuiSheet::placeCursor() {
    const cmcCellMatrix& cells = matrix();
    gridView->setFixed(sheetModel->fixedColumns(), sheetModel->fixedRows());
    // The first selectable cell is the fallback when neither a saved nor a focus cell applies.
    int column = sheetModel->firstSelectableColumn();
    int row = sheetModel->firstSelectableRow();
    sheetModel->findFirstSelectable(column, row);
    // A saved position outside the rebuilt matrix is dropped.
    if (!cells.contains(saved.column, saved.row))
        saved = Position();
    // The focus link and index are searched for only when there is no saved position; findCell
    // moves `column` and `row` to the cell it finds.
    if (saved.column < 0 && focusLink != 0)
        findCell(focusLink, focusIndex, column, row);
    // The saved cell wins only while it is still selectable, and then its scroll position is
    // restored too. Otherwise the view scrolls to the first cell past the fixed ones.
    const bool restore = cells.selectable(saved.column, saved.row);
    if (restore) {
        column = saved.column;
        row = saved.row;
    }
    gridView->setCurrent(column, row);
    if (restore)
        gridView->setTopLeft(saved.left, saved.top);
    else
        gridView->setTopLeft(gridView->fixedColumns(), gridView->fixedRows());
    // The selection restarts at the cursor and the whole grid repaints, since any cell may have
    // changed.
    blocks.restart(column, row);
    gridView->invalidateAll();
    currentChanged(column, row);
}

// ---- Cursor and ranges ----------------------------------------------------------------------

void cuiSheet::cellAction(int column, int row, int key, int commandLink, const QByteArray* input) {
    active->act(column, row, key, commandLink, input);
}

bool cuiSheet::moveCursor(int dx, int dy) {
    const cmcCellMatrix& cells = matrix();
    // The mover steps only onto selectable cells; listMode is passed on to it.
    const cuiCursorMove mover(
        cells.columnCount(), cells.rowCount(),
        [&cells](int column, int row) { return cells.selectable(column, row); }, listMode);
    const auto to = mover.move({gridView->currentColumn(), gridView->currentRow()}, dx, dy);
    // Returns false when the move reaches no other cell.
    if (to.column == gridView->currentColumn() && to.row == gridView->currentRow())
        return false;
    putCursor(to.column, to.row);
    // Reaching the first selectable column or row scrolls back to the start, so the cells before
    // it come back into view.
    if (to.column <= sheetModel->firstSelectableColumn())
        gridView->setTopLeft(gridView->fixedColumns(), gridView->topRow());
    if (to.row <= sheetModel->firstSelectableRow())
        gridView->setTopLeft(gridView->leftColumn(), gridView->fixedRows());
    return true;
}

void cuiSheet::putCursor(int column, int row, RangeRule rule) {
    const int oldColumn = gridView->currentColumn();
    const int oldRow = gridView->currentRow();
    // An out-of-range or unchanged target reasserts the current cell and returns. No selection
    // change, repaint or notification follows.
    if (!matrix().contains(column, row) || (column == oldColumn && row == oldRow)) {
        gridView->setCurrent(oldColumn, oldRow);
        return;
    }
    gridView->setCurrent(column, row);
    // With Follow, the range follows the cursor: it extends while Shift is held or the mouse
    // drags, and starts afresh otherwise. Every row whose selection changed is repainted.
    if (rule == RangeRule::Follow) {
        const auto move = gridInput->extending() ? cmcSheetSelection::Move::Extend
                                                 : cmcSheetSelection::Move::Start;
        for (const int changed : blocks.follow(oldColumn, oldRow, column, row, move))
            gridView->invalidateRow(changed);
    }
    // The old and new cells repaint with their trailers. In a sheet, their whole rows repaint too,
    // since the line tint moves with the current row.
    invalidate(oldColumn, oldRow);
    invalidate(column, row);
    if (!listMode) {
        gridView->invalidateRow(oldRow);
        gridView->invalidateRow(row);
    }
    currentChanged(column, row);
}

void cuiSheet::currentChanged(int column, int row) {
    // `sink` may be null, as in a selection list, and then nothing is reported. The context menu
    // is rebuilt for the new cell.
    if (sink && matrix().contains(column, row))
        sink->currentCellChanged(matrix().cell(column, row));
    gridInput->refreshPopupMenu();
    emit cursorMoved(column, row);
}

void cuiSheet::selectRange(int link, int first, int last) {
    blocks.selectRange(link, first, last);
    gridView->invalidateAll();
}

void cuiSheet::clearRange() {
    // Repaints only when a range was actually cleared; the sink hears of the current cell either
    // way.
    if (blocks.clear())
        gridView->invalidateAll();
    if (sink && matrix().contains(gridView->currentColumn(), gridView->currentRow()))
        sink->currentCellChanged(matrix().cell(gridView->currentColumn(), gridView->currentRow()));
}

// ---- Painting -------------------------------------------------------------------------------

bool cuiSheet::slotSelected(int column, int row) const {
    // A cell shows as selected when it lies in a cell or line range that allows multiple
    // selection, or when it is the cursor cell.
    const cmcCellMatrix::Slot& slot = matrix().slot(column, row);
    if ((slot.inCellRange || slot.inLineRange) && slot.multiSelect)
        return true;
    return column == gridView->currentColumn() && row == gridView->currentRow();
}

cuiCellPainter::Background cuiSheet::background(int column, int row) const {
    const cmcCellMatrix& cells = matrix();
    bool selected = slotSelected(column, row);
    const cmcCellObj& cell = cells.cell(column, row);
    // A trailer that is not selectable itself, on the cursor row, shares its owner column's
    // selection. This way a spanning value shows selected across its whole width.
    if (!selected && cell.trailer() && !cell.selectable() && row == gridView->currentRow())
        selected = cells.ownerColumn(column, row) == gridView->currentColumn();
    // Full highlight needs the grid's focus, except in a list; without focus a selected cell gets
    // the cell tint.
    if (selected)
        return gridView->hasFocus() || listMode ? cuiCellPainter::Highlight
                                                : cuiCellPainter::CellTint;
    // When the style asks for it, the rest of the cursor's row past the fixed columns gets the
    // line tint.
    if (sheetModel->style().colourSelectLine && row == gridView->currentRow() &&
        column >= gridView->fixedColumns())
        return cuiCellPainter::LineTint;
    return cuiCellPainter::Own;
}

void cuiSheet::paintCell(QPainter& painter, int column, int row, const QRect& rect) {
    const cuiSheetPainter cells(*sheetModel, gridView->columnWidths());
    QRect area = rect;
    // spanStart finds the column that owns the cell's span and widens `area` to it. Background and
    // focus frame are then taken from that owner.
    const int owner = cells.spanStart(column, row, area);
    const cuiSheetPainter::Decoration decoration{
        background(owner, row), !listMode && owner == gridView->currentColumn() &&
                                    row == gridView->currentRow() && gridView->hasFocus()};
    const cuiCellPainter::Context context{gridView->palette(), lineTint, cellTint, false,
                                          sheetModel->scale()};
    cells.paint(painter, context, column, row, owner, area, decoration);
}

void cuiSheet::invalidate(int column, int row) {
    const cmcCellMatrix& cells = matrix();
    if (!cells.contains(column, row))
        return;
    gridView->invalidateCell(column, row);
    // Trailers to the right belong to the same span and are drawn from it, so they are repainted
    // with it.
    for (int next = column + 1; next < cells.columnCount() && cells.cell(next, row).trailer();
         ++next)
        gridView->invalidateCell(next, row);
}

void cuiSheet::repaintMatching(const cmcCellObj& reference, int criteria) {
    repaintMatching(Match{reference.category(), reference.link(), reference.index()}, criteria);
}

// Invalidates every matching cell from row and column 0 up to the last visible row and column.
void cuiSheet::repaintMatching(const Match& reference, int criteria) {
    const int lastRow = gridView->lastVisibleRow();
    const int lastColumn = gridView->lastVisibleColumn();
    for (int row = 0; row <= lastRow; ++row) {
        for (int column = 0; column <= lastColumn; ++column) {
            if (matches(matrix().cell(column, row), reference, criteria))
                gridView->invalidateCell(column, row);
        }
    }
}

// ---- Grid -----------------------------------------------------------------------------------

bool cuiSheet::keyPressed(QKeyEvent* event) {
    return gridInput->key(event);
}

void cuiSheet::mousePressed(QMouseEvent* event, int column, int row) {
    gridInput->mousePress(event, column, row);
}

void cuiSheet::mouseMoved(QMouseEvent* event, int column, int row) {
    gridInput->mouseMove(event, column, row);
}

void cuiSheet::mouseReleased(QMouseEvent* event, int column, int row) {
    gridInput->mouseRelease(event, column, row);
}

void cuiSheet::fitColumn(int column) {
    int widest = 0;
    for (int row = 0; row < matrix().rowCount(); ++row) {
        // Each row's shown text is measured in that cell's own font, or in the grid's font when
        // the cell has none. The longest line of multi-line text counts.
        datCellReq look = request(column, row);
        const cmcFont* spec = look.cell->effectiveFont();
        const QFontMetrics metrics(spec ? cuiLook::font(*spec) : gridView->font());
        for (const QString& line : shownText(look).split(QLatin1Char('\n')))
            widest = std::max(widest, metrics.horizontalAdvance(line));
    }
    // Adds 8 pixels of padding at the model's scale, plus 0.5, before cuiTextLayout::nearest. A
    // widest line of 120 at scale 1 gives 128.5.
    gridView->setColumnWidth(column,
                             cuiTextLayout::nearest(widest + 8 * sheetModel->scale() + 0.5));
}

void cuiSheet::columnWidthsChanged() {
    // Widths set during Show are not saved here; layOutGrid saves them once.
    if (!building)
        saveColumnWidths();
}

void cuiSheet::gridFocusChanged() {
    // Focus decides between highlight and cell tint for selected cells, so every cell repaints.
    gridView->invalidateAll();
}

void cuiSheet::contextMenuKey(QPoint globalPosition) {
    gridInput->showPopupMenu(gridView->currentColumn(), gridView->currentRow(), globalPosition);
}

datCellSpeech cuiSheet::speech(int column, int row) const {
    datCellSpeech said = cmcCellSpeech(*sheetModel).cell(column, row);
    // A list's cells are choices: choosing one changes nothing of the list.
    if (listMode)
        said.states &= ~datCellSpeech::States(datCellSpeech::Editable);
    return said;
}

QString cuiSheet::columnCaption(int column) const {
    return cmcCellSpeech(*sheetModel).columnCaption(column);
}

QString cuiSheet::rowCaption(int row) const {
    return cmcCellSpeech(*sheetModel).rowCaption(row);
}

bool cuiSheet::cellSelected(int column, int row) const {
    const cuiCellPainter::Background shown = background(column, row);
    // Highlight and cell tint both count as selected; the line tint does not.
    return shown == cuiCellPainter::Highlight || shown == cuiCellPainter::CellTint;
}

void cuiSheet::paletteChanged() {
    const QPalette& colours = palette();
    const QColor window = cuiLook::colour(cuiLook::clWindow, colours);
    const QColor text = cuiLook::colour(cuiLook::clWindowText, colours);
    // The tints are mixed from the palette's window and window-text colours and kept, so paintCell
    // does not recompute them for each cell.
    lineTint = cuiLook::lineTint(window, text);
    cellTint = cuiLook::cellTint(window, text);
    if (gridView)
        gridView->invalidateAll();
}

// ---- Notifications --------------------------------------------------------------------------

void cuiSheet::onEvent(void* context, cmcEvent& event) {
    // `context` is the sheet registered in the constructor.
    static_cast<cuiSheet*>(context)->notification(event);
}

void cuiSheet::notification(cmcEvent& event) {
    // The basic cell's category is the reference for the record criteria, which need a categorised
    // reference.
    const int category = sheetModel->basicCell().category();
    // RedrawAll repaints every linked cell. The other redraw cases pass the event's first value as
    // category, link or index. FinishEdit closes the editor with true, and CurrentCell is answered
    // by the input handler.
    switch (event.id()) {
    case cmcEventId::RedrawAll:
        repaintMatching(Match{category, 0, 0}, AnyLinked);
        break;
    case cmcEventId::RedrawCategory:
        repaintMatching(Match{event.first, 0, 0}, SameCategory);
        break;
    case cmcEventId::RedrawLink:
        repaintMatching(Match{category, event.first, 0}, SameLink);
        break;
    case cmcEventId::RedrawRecord:
        repaintMatching(Match{category, 0, event.first}, SameIndex);
        break;
    case cmcEventId::RedrawRecordsAtMost:
        repaintMatching(Match{category, 0, event.first}, IndexAtMost);
        break;
    case cmcEventId::RedrawRecordsAtLeast:
        repaintMatching(Match{category, 0, event.first}, IndexAtLeast);
        break;
    case cmcEventId::FinishEdit:
        active->closeEditor(true);
        break;
    case cmcEventId::CurrentCell:
        gridInput->answerCurrentCell();
        break;
    default:
        break;
    }
}
