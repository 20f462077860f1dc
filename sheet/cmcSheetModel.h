// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cmcCellMatrix.h"
#include "cmcCellObj.h"
#include "datCellReq.h"
#include "datSheetStyle.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <algorithm>
#include <memory>
#include <vector>

class cmcCellHandler;
class cmcCellSizer;
class cmcGTex;

// A sheet as its definitions lay it out, apart from any window: the style line, the basic
// cell, the cell lines with their directives and loops, the cell matrix with its column widths
// and row heights, the fixed areas and the first selectable cell. Pages derive from it for what
// their own style keys, directives and cells mean.
class cmcSheetModel {
public:
    cmcSheetModel(cmcGTex& table, const QByteArray& sheetKey);
    virtual ~cmcSheetModel();
    cmcSheetModel(const cmcSheetModel&) = delete;
    cmcSheetModel& operator=(const cmcSheetModel&) = delete;

    // Reads the definitions again and lays the cells out; without a sizer, widening and
    // heightening cells keep the default size.
    void build(const cmcCellSizer* sizer);
    // Called by whoever showed or printed the page, once it stands built.
    virtual void shown() {}

    void setCallArgument(const QByteArray& text) { argument = text; }
    const QByteArray& callArgument() const { return argument; }
    // The call text, or the sheet key of a sheet called without one.
    const QByteArray& callText() const { return argument.isEmpty() ? sheetKey : argument; }
    const QByteArray& key() const { return sheetKey; }
    void setIndexBase(int base) { baseIndex = base; }
    int indexBase() const { return baseIndex; }
    // Printer pixels per screen pixel; 0 lays out for the screen.
    void setPrintScale(double scale) { printScale = scale; }
    bool isPrinting() const { return printScale > 0; }
    double scale() const { return printScale > 0 ? printScale : 1.0; }
    // A character height for every cell instead of the program-wide percentage; 0 for none.
    void setExplicitFontHeight(int height) { fontHeight = height; }
    // The program-wide font size, in percent of the definitions' sizes.
    static void setFontPercentage(int percentage);
    static int fontPercentage();

    void setValueProvider(cmcCellHandler* handler) { provider = handler; }
    // A provider that lives as long as the model.
    void setValueProvider(std::unique_ptr<cmcCellHandler> handler);
    // The page's own provider; none when the program-wide handler answers.
    cmcCellHandler* valueProvider() const { return provider; }
    // The provider, or the program-wide handler without one.
    cmcCellHandler* handler() const;

    cmcGTex& definitions() const { return table; }
    const datSheetStyle& style() const { return sheetStyle; }
    cmcCellMatrix& matrix() { return cells; }
    const cmcCellMatrix& matrix() const { return cells; }
    const cmcCellObj& basicCell() const { return *basic; }
    // Fatal outside the matrix.
    cmcCellObj& cellAt(int column, int row) { return cells.cell(column, row); }
    const cmcCellObj& cellAt(int column, int row) const { return cells.cell(column, row); }
    // The first selectable cell with the link and index, in row-major order.
    bool findCell(int link, int index, int& column, int& row) const;
    int firstSelectableColumn() const { return firstColumn; }
    int firstSelectableRow() const { return firstRow; }
    // The first selectable cell in row-major order; `column` and `row` stay without one.
    void findFirstSelectable(int& column, int& row) const;
    // The style's fixed columns and rows, at most all but the last.
    int fixedColumns() const;
    int fixedRows() const;
    const std::vector<int>& columnWidths() const { return widths; }
    const std::vector<int>& rowHeights() const { return heights; }
    int columnWidth(int column) const { return widths[size_t(column)]; }
    int rowHeight(int row) const { return heights[size_t(row)]; }
    void setColumnWidth(int column, int width) { widths[size_t(column)] = std::max(0, width); }

    // The request that asks what a cell shows.
    datCellReq request(int column, int row) const;
    // The text a cell shows now, its look and marks in `request`.
    QString shownText(datCellReq& request) const;

    virtual bool printable() const { return !sheetStyle.noPrint; }
    // Whether a print-all job takes the page, with the job's choices of memory channel pages and
    // bank pages; pages outside those kinds go by whether they print at all.
    virtual bool printHook(bool memoryChannels, bool bankChannels) const;
    // The page's number in the program's page index space, -1 for sheets outside it.
    virtual int pageIndex() const { return -1; }
    // The text printed as the page's title.
    virtual QByteArray sheetName() const { return sheetStyle.title; }

protected:
    virtual void styleKey(QByteArrayView group);
    virtual void directiveKey(QByteArrayView group);
    virtual void fillPass();
    virtual void rowHook(int row) { (void)row; }
    virtual void cellHook(int column, int row) {
        (void)column;
        (void)row;
    }
    void setTitle(const QByteArray& title) { sheetStyle.title = title; }

    // Lines still to pass over in the row pass; directives of pages set it.
    int skipCount = 0;

private:
    struct Loop {
        int startLine = -1;
        int endLine = -1;
        int count = -1;
        int rows = 0;
    };

    void readStyle();
    void buildBasicCell();
    void rowPass();
    void repeatLoop();
    void fillRow(int row, int& previousLine, int& previousCells);
    void sizeCell(const cmcCellObj& cell, int column, int row);
    void addIndexBase();

    cmcGTex& table;
    QByteArray sheetKey;
    QByteArray argument;
    cmcCellHandler* provider = nullptr;
    std::unique_ptr<cmcCellHandler> ownProvider;
    int baseIndex = 0;
    double printScale = 0;
    int fontHeight = 0;
    datSheetStyle sheetStyle;
    std::unique_ptr<cmcCellObj> basic;
    cmcCellMatrix cells;
    std::vector<int> widths;
    std::vector<int> heights;
    QList<QByteArray> cellLines;
    int currentLine = 0;
    Loop loop;
    cmcCellObj::LoopVariables loopVariables{};
    bool currentSelect = true;
    int columnTotal = 0;
    int firstColumn = 0;
    int firstRow = 0;
    const cmcCellSizer* sizer = nullptr;
};
