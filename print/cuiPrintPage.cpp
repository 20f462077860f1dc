// SPDX-License-Identifier: GPL-3.0-or-later
#include "cuiPrintPage.h"

#include "cmcGTex.h"
#include "cmcPageCall.h"
#include "cmcPageModels.h"
#include "cmcPrintLayout.h"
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
    const int fixedColumns = page->fixedColumns();
    const int fixedRows = page->fixedRows();
    const QList<quint16> columnBlocks =
        cmcPrintLayout::blocks(page->columnWidths(), fixedColumns, room.width(), columnBreaks());
    const QList<quint16> rowBlocks =
        cmcPrintLayout::blocks(page->rowHeights(), fixedRows, room.height());
    const int before = job.pages;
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
    return QSize(
        cmcPrintLayout::extent(page->columnWidths(), page->fixedColumns(), block.firstColumn,
                               block.columns),
        cmcPrintLayout::extent(page->rowHeights(), page->fixedRows(), block.firstRow, block.rows));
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
        if (page->rowHeight(row) > 0)
            rows.append(row);
    };
    for (int row = 0; row < page->fixedRows(); ++row)
        take(row);
    for (int row = block.firstRow; row < block.firstRow + block.rows; ++row)
        take(row);
    return rows;
}

void cuiPrintPage::draw(QPainter& painter, const Block& block) const {
    frame->draw(painter, job.content, job.table.display(page->sheetName()));
    const cuiSheetPainter cells(*page, page->columnWidths());
    const cuiCellPainter::Context context{QPalette(), QColor(), QColor(), true, page->scale()};
    const QList<int> columns = drawnColumns(block);
    int y = room.top();
    for (const int row : drawnRows(block)) {
        const int height = page->rowHeight(row);
        int x = room.left();
        for (const int column : columns) {
            const int width = page->columnWidth(column);
            QRect area(x, y, width, height);
            const int owner = cells.spanStart(column, row, area);
            cells.paint(painter, context, column, row, owner, area, {});
            x += width;
        }
        y += height;
    }
}

void cuiPrintPage::output(const Block& block) {
    ++job.pages;
    dst_Preview paper{call, drawnColumns(block), drawnRows(block), fontHeight, QPicture()};
    if (job.mode == cuiPrintJob::Preview) {
        QPainter painter(&paper.picture);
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
