// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QFont>
#include <QList>
#include <QRect>
#include <memory>
#include <vector>

class QPainter;
class cmcSheetModel;
class cuiPrintFrame;
struct cuiPrintJob;

// Lays one page out for paper: builds its sheet model afresh from its call text at the
// printer's scale and print font, cuts the sheet into blocks of columns and rows that fit a
// paper page, and hands each block with its frame to the job's pass. With the job's choices it
// leaves out unused rows of list pages and brings the font down so the columns fit across.
// No window takes part, and the open page is never touched.
class cuiPrintPage {
public:
    cuiPrintPage(cuiPrintJob& job, const QByteArray& callText);
    ~cuiPrintPage();

    // The paper pages this page gave; 0 when the job does not take it or was cancelled first.
    int layOut();

private:
    struct Block {
        int firstColumn;
        int columns;
        int firstRow;
        int rows;
    };

    void build(int fontHeight);
    void fitWidth();
    std::vector<int> printedRowHeights() const;
    bool rowUsed(int row) const;
    bool taken() const;
    QFont pageFont() const;
    std::vector<bool> columnBreaks() const;
    QSize blockSize(const Block& block) const;
    void fitFont(const Block& block);
    void output(const Block& block);
    void draw(QPainter& painter, const Block& block) const;
    bool spanGoesOn(int row, int column, int nextDrawn) const;
    QList<int> drawnColumns(const Block& block) const;
    QList<int> drawnRows(const Block& block) const;

    cuiPrintJob& job;
    QByteArray call;
    std::unique_ptr<cmcSheetModel> page;
    std::unique_ptr<cuiPrintFrame> frame;
    QRect room;
    // The row heights as printed: rows left out are 0 high.
    std::vector<int> rowHeights;
    int fontHeight;
};
