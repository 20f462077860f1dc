// SPDX-License-Identifier: GPL-3.0-or-later
#include "cuiPrintPage.h"

#include "cmcGTex.h"
#include "cmcListPageModel.h"
#include "cmcPageCall.h"
#include "cmcPageModels.h"
#include "cmcPrintLayout.h"
#include "cmcPrintTitle.h"
#include "cmcSheetModel.h"
#include "cuiCellFit.h"
#include "cuiLook.h"
#include "cuiPrintFrame.h"
#include "cuiPrintJob.h"
#include "cuiSavedWidths.h"
#include "cuiSheetPainter.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPicture>

cuiPrintPage::cuiPrintPage(cuiPrintJob& printJob, const QByteArray& callText)
    : job(printJob), call(callText),
      fontHeight(cmcPrintLayout::sheetFontHeight(printJob.fontPoints)) {}

cuiPrintPage::~cuiPrintPage() = default;

void cuiPrintPage::build(int height) {
    page = cmcPageModels::create(cmcPageCall::split(call), job.table, &job.data);
    page->setPrintScale(job.scale);
    page->setExplicitFontHeight(height);
    const cuiCellFit fit;
    page->build(&fit);
    cuiSavedWidths::load(*page, {job.fontPoints, job.scale});
    page->shown();
    fontHeight = height;
    rowHeights = printedRowHeights();
}

// A list page's row is used when any shown cell beside the fixed columns (the number column)
// shows a text; the number column keeps the real numbers of the rows that stay.
bool cuiPrintPage::rowUsed(int row) const {
    for (int column = page->fixedColumns(); column < page->matrix().columnCount(); ++column) {
        if (page->columnWidth(column) == 0)
            continue;
        datCellReq request = page->request(column, row);
        if (request.cell && request.cell->link() && !page->shownText(request).trimmed().isEmpty())
            return true;
    }
    return false;
}

std::vector<int> cuiPrintPage::printedRowHeights() const {
    std::vector<int> heights = page->rowHeights();
    if (job.options.rows != cmcPrintOptions::UsedRows ||
        !dynamic_cast<const cmcListPageModel*>(page.get()))
        return heights;
    for (int row = page->fixedRows(); row < int(heights.size()); ++row) {
        if (heights[size_t(row)] > 0 && !rowUsed(row))
            heights[size_t(row)] = 0;
    }
    return heights;
}

// The font comes down, not below the smallest print size, until every column fits across.
void cuiPrintPage::fitWidth() {
    const int smallest = cmcPrintLayout::sheetFontHeight(cmcPrintLayout::SmallestFontPoints);
    for (int step = 0; step < cmcPrintLayout::MaxFontScalings; ++step) {
        const int width =
            cmcPrintLayout::extent(page->columnWidths(), 0, 0, int(page->columnWidths().size()));
        if (width <= room.width() || fontHeight >= smallest)
            return;
        const int scaled =
            cmcPrintLayout::scaledFontHeight(fontHeight, QSize(width, 0), QSize(room.width(), 0));
        build(std::min(scaled, smallest));
    }
}

bool cuiPrintPage::taken() const {
    return page->printHook(job.choices.memoryChannels, job.choices.bankChannels);
}

// The font of the sheet's basic cell gives the frame its face.
QFont cuiPrintPage::pageFont() const {
    const cmcFont* font = page->basicCell().effectiveFont();
    return font ? cuiLook::font(*font, page->scale()) : QFont();
}

// A block may not end inside a header group: before a column whose fixed-row cell continues
// the cell on its left.
std::vector<bool> cuiPrintPage::columnBreaks() const {
    const cmcCellMatrix& cells = page->matrix();
    std::vector<bool> breaks(size_t(cells.columnCount()), true);
    for (int column = 0; column < cells.columnCount(); ++column) {
        for (int row = 0; row < page->fixedRows(); ++row) {
            if (cells.cell(column, row).span())
                breaks[size_t(column)] = false;
        }
    }
    return breaks;
}

int cuiPrintPage::layOut() {
    build(fontHeight);
    frame = std::make_unique<cuiPrintFrame>(job.table, pageFont(), job.dpi);
    room = frame->sheetRect(job.content);
    if (job.options.width == cmcPrintOptions::FitWidth)
        fitWidth();
    const int fixedColumns = page->fixedColumns();
    const int fixedRows = page->fixedRows();
    const QList<quint16> columnBlocks =
        cmcPrintLayout::blocks(page->columnWidths(), fixedColumns, room.width(), columnBreaks());
    const QList<quint16> rowBlocks = cmcPrintLayout::blocks(rowHeights, fixedRows, room.height());
    const int before = job.pages;
    if (std::none_of(rowHeights.begin() + std::min(fixedRows, int(rowHeights.size())),
                     rowHeights.end(), [](int height) { return height > 0; }))
        return 0;
    if (taken() && columnBlocks.size() > rowBlocks.size())
        job.wider = true;
    int firstRow = fixedRows;
    for (const quint16 rows : rowBlocks) {
        int firstColumn = fixedColumns;
        for (const quint16 columns : columnBlocks) {
            if (!taken() || job.stopped())
                return job.pages - before;
            const Block block{firstColumn, columns, firstRow, rows};
            fitFont(block);
            output(block);
            firstColumn += columns;
        }
        firstRow += rows;
    }
    return job.pages - before;
}

QSize cuiPrintPage::blockSize(const Block& block) const {
    return QSize(cmcPrintLayout::extent(page->columnWidths(), page->fixedColumns(),
                                        block.firstColumn, block.columns),
                 cmcPrintLayout::extent(rowHeights, page->fixedRows(), block.firstRow, block.rows));
}

// A block that is too large even alone (a wide header group) is printed at a smaller font; the
// page stays at it for the blocks that follow, which then fit as well.
void cuiPrintPage::fitFont(const Block& block) {
    for (int step = 0; step < cmcPrintLayout::MaxFontScalings; ++step) {
        const QSize size = blockSize(block);
        if (cmcPrintLayout::fits(size, room.size()))
            return;
        build(cmcPrintLayout::scaledFontHeight(fontHeight, size, room.size()));
    }
}

QList<int> cuiPrintPage::drawnColumns(const Block& block) const {
    QList<int> columns;
    const auto take = [&](int column) {
        if (page->columnWidth(column) > 0)
            columns.append(column);
    };
    for (int column = 0; column < page->fixedColumns(); ++column)
        take(column);
    for (int column = block.firstColumn; column < block.firstColumn + block.columns; ++column)
        take(column);
    return columns;
}

QList<int> cuiPrintPage::drawnRows(const Block& block) const {
    QList<int> rows;
    const auto take = [&](int row) {
        if (rowHeights[size_t(row)] > 0)
            rows.append(row);
    };
    for (int row = 0; row < page->fixedRows(); ++row)
        take(row);
    for (int row = block.firstRow; row < block.firstRow + block.rows; ++row)
        take(row);
    return rows;
}

void cuiPrintPage::draw(QPainter& painter, const Block& block) const {
    frame->draw(
        painter, job.content, job.table.display(cmcPrintTitle::of(*page)),
        job.table.display(cmcGTex::formatted(job.table.GetText("GI_Sys_Printer_PageOfPages"),
                                             job.pages, std::max(job.pages, job.total))));
    const cuiSheetPainter cells(*page, page->columnWidths());
    cuiCellPainter::Context context{QPalette(), QColor(), QColor(), true, page->scale()};
    if (job.options.headers == cmcPrintOptions::LightHeaders)
        context.printFill = cuiCellPainter::RuledHeaders;
    const QList<int> columns = drawnColumns(block);
    int y = room.top();
    for (const int row : drawnRows(block)) {
        const int height = rowHeights[size_t(row)];
        int x = room.left();
        for (qsizetype i = 0; i < columns.size(); ++i) {
            const int column = columns[i];
            const int width = page->columnWidth(column);
            x += width;
            if (i + 1 < columns.size() && spanGoesOn(row, column, columns[i + 1]))
                continue;
            QRect area(x - width, y, width, height);
            const int owner = cells.spanStart(column, row, area);
            cells.paint(painter, context, column, row, owner, area, {});
        }
        y += height;
    }
}

// A span is painted once, over its whole width, at the last of its columns on the paper.
bool cuiPrintPage::spanGoesOn(int row, int column, int nextDrawn) const {
    for (int next = column + 1; next <= nextDrawn; ++next) {
        if (!page->cellAt(next, row).span())
            return false;
    }
    return true;
}

void cuiPrintPage::output(const Block& block) {
    ++job.pages;
    dst_Preview paper{call, drawnColumns(block), drawnRows(block), fontHeight, QPicture()};
    if (job.mode == cuiPrintJob::Preview) {
        QPainter painter(&paper.picture);
        // A picture records every state it restores, hints included: recorded without
        // smoothing, the preview would draw the rules after the first restore unsmoothed, and
        // hairlines scaled down to the screen would come out as a few heavy lines at random.
        painter.setRenderHint(QPainter::Antialiasing);
        draw(painter, block);
        painter.end();
        paper.picture.setBoundingRect(QRect(QPoint(), job.paper));
        job.preview->append(paper);
    } else if (job.mode == cuiPrintJob::Printing) {
        if (job.started)
            job.device->newPage();
        job.started = true;
        draw(*job.painter, block);
        job.printed.append(paper);
    }
}
