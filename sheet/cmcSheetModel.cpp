// SPDX-License-Identifier: GPL-3.0-or-later
#include "cmcSheetModel.h"

#include "cmcCellHandler.h"
#include "cmcCellNames.h"
#include "cmcCellSizer.h"
#include "cmcCellSyntax.h"
#include "cmcFatal.h"
#include "cmcGTex.h"

#include <cctype>

namespace {

// Shared by every model; only buildBasicCell reads it, and only without an explicit font height,
// so a change shows at the next build.
int programFontPercentage = 100;

// Each "(...)" group of a style or directive line; bytes of double-byte characters are never
// parentheses.
template <typename Each> void forEachGroup(QByteArrayView line, Each each) {
    // A '(' only opens while no group is open and a ')' only closes an open one: "a(X=1)(Y(Z))"
    // gives "X=1" and "Y(Z", and text after an unclosed '(' is dropped.
    qsizetype open = -1;
    for (qsizetype i = 0; i < line.size(); i += cmcCellSyntax::charLength(line, i)) {
        // Stepping by charLength keeps a double-byte character's trail byte from being taken for a
        // parenthesis.
        if (cmcCellSyntax::charLength(line, i) == 2)
            continue;
        if (line[i] == '(' && open < 0)
            open = i;
        else if (line[i] == ')' && open >= 0) {
            each(line.sliced(open + 1, i - open - 1));
            open = -1;
        }
    }
}

QByteArrayView valueOf(QByteArrayView group) {
    // Everything after the first '='; a group without one, such as "NoPrint", gives an empty view.
    const qsizetype at = group.indexOf('=');
    return at < 0 ? QByteArrayView() : group.sliced(at + 1);
}

} // namespace

cmcSheetModel::cmcSheetModel(cmcGTex& definitionTable, const QByteArray& key)
    : table(definitionTable), sheetKey(key), basic(std::make_unique<cmcCellObj>()) {}

cmcSheetModel::~cmcSheetModel() = default;

void cmcSheetModel::setFontPercentage(int percentage) {
    programFontPercentage = percentage;
}

int cmcSheetModel::fontPercentage() {
    return programFontPercentage;
}

void cmcSheetModel::setValueProvider(std::unique_ptr<cmcCellHandler> handler) {
    ownProvider = std::move(handler);
    // Setting a raw provider later replaces only this pointer; the owned handler still lives until
    // the model goes.
    provider = ownProvider.get();
}

cmcCellHandler* cmcSheetModel::handler() const {
    // A page's own provider answers first, then the program-wide handler, which may be null.
    return provider ? provider : cmcCellHandler::app();
}

bool cmcSheetModel::printHook(bool memoryChannels, bool bankChannels) const {
    (void)memoryChannels;
    (void)bankChannels;
    return printable();
}

bool cmcSheetModel::findCell(int link, int index, int& column, int& row) const {
    for (int r = 0; r < cells.rowCount(); ++r) {
        for (int c = 0; c < cells.columnCount(); ++c) {
            const cmcCellObj& cell = cells.cell(c, r);
            if (cell.selectable() && cell.link() == link && cell.index() == index) {
                column = c;
                row = r;
                return true;
            }
        }
    }
    return false;
}

void cmcSheetModel::findFirstSelectable(int& column, int& row) const {
    for (int r = 0; r < cells.rowCount(); ++r) {
        for (int c = 0; c < cells.columnCount(); ++c) {
            if (cells.selectable(c, r)) {
                column = c;
                row = r;
                return;
            }
        }
    }
}

int cmcSheetModel::fixedColumns() const {
    // With 4 columns and FixedCols=9 this gives 3; a negative value, or a matrix of one column or
    // none, gives 0.
    return std::clamp(sheetStyle.fixedColumns, 0, std::max(0, cells.columnCount() - 1));
}

int cmcSheetModel::fixedRows() const {
    return std::clamp(sheetStyle.fixedRows, 0, std::max(0, cells.rowCount() - 1));
}

// ---- Build ----------------------------------------------------------------------------------

void cmcSheetModel::build(const cmcCellSizer* cellSizer) {
    // The sizer is held only during the build; fillPass measures through it and it is cleared at
    // the end.
    sizer = cellSizer;
    // The style comes first: buildBasicCell reads its print font ratio, and fillPass its
    // multi-select mode.
    readStyle();
    cells.reset(0, 0);
    buildBasicCell();
    rowPass();
    const int rowTotal = int(cells.rowTable().size());
    // Sized only now: the rows come from the row table with loops repeated, the columns from the
    // widest cell line.
    cells.reset(columnTotal, rowTotal);
    // When printing the default size follows the scale, e.g. 3.7 gives 3; it is never below 1.
    const int defaultSize = isPrinting() ? std::max(1, int(printScale)) : 1;
    widths.assign(size_t(columnTotal), defaultSize);
    heights.assign(size_t(rowTotal), defaultSize);
    fillPass();
    // Added after filling, so cells copied down and stepped in fillRow get the base only once.
    addIndexBase();
    sizer = nullptr;
}

void cmcSheetModel::readStyle() {
    sheetStyle = datSheetStyle();
    // A style line starting with '#' leaves every style value at its default.
    const QByteArray line = table.GetText(QByteArray(sheetKey + "_Style").constData(), 0);
    if (line.startsWith('#'))
        return;
    forEachGroup(line, [this](QByteArrayView group) { styleKey(group); });
}

void cmcSheetModel::styleKey(QByteArrayView group) {
    const QByteArrayView value = valueOf(group);
    if (group.startsWith("TitleString")) {
        if (!value.isEmpty())
            sheetStyle.title = value.toByteArray();
    } else if (group.startsWith("TitleColor")) {
        if (auto colour = cmcCellNames::colour(cmcCellSyntax::blanksTrimmed(value)))
            sheetStyle.titleColour = *colour;
    } else if (group.startsWith("TitleFont")) {
        sheetStyle.titleFont = cmcFont();
        sheetStyle.titleFont->apply(value);
    } else if (group.startsWith("FixedCols")) {
        sheetStyle.fixedColumns = cmcCellSyntax::decimal(value);
    } else if (group.startsWith("FixedRows")) {
        sheetStyle.fixedRows = cmcCellSyntax::decimal(value);
    } else if (group == "NoPrint") {
        sheetStyle.noPrint = true;
    } else if (group.startsWith("PrintFontRatio")) {
        sheetStyle.printFontRatio = cmcCellSyntax::decimal(value);
    } else if (group.startsWith("MultiSelect")) {
        // Compared whole, so any other value, a blank-padded one included, turns multi-select off.
        sheetStyle.multiSelect = value == "Cell"   ? datSheetStyle::SelectCell
                                 : value == "Line" ? datSheetStyle::SelectLine
                                                   : datSheetStyle::SelectNone;
    } else if (group.startsWith("ColCutMenu")) {
        sheetStyle.columnCutMenu = true;
    } else if (group.startsWith("ColSizing")) {
        sheetStyle.columnSizing = true;
    } else if (group.startsWith("ColorSelectLine")) {
        sheetStyle.colourSelectLine = true;
    }
}

void cmcSheetModel::buildBasicCell() {
    // A '#' line counts as an empty basic cell; the font groups below are still appended.
    QByteArray line = table.GetText(QByteArray(sheetKey + "_BasicCell").constData(), 0);
    if (line.startsWith('#'))
        line.clear();
    if (fontHeight)
        line += "{(Font=,,," + QByteArray::number(fontHeight) + ",,,)}";
    else
        line += "{(Font=,,,%" + QByteArray::number(programFontPercentage) + ",,,)}";
    if (isPrinting() && sheetStyle.printFontRatio != 100)
        line += "{(Font=,,,%" + QByteArray::number(sheetStyle.printFontRatio) + ",,,)}";
    basic = std::make_unique<cmcCellObj>();
    basic->parse(line, nullptr, nullptr);
}

void cmcSheetModel::rowPass() {
    // All row-pass state is reset so a rebuild starts as the first build did.
    loop = Loop();
    loopVariables = {};
    currentSelect = true;
    skipCount = 0;
    columnTotal = 0;
    cells.rowTable().clear();
    const QList<QByteArray> lines = table.listLines(QByteArray(sheetKey + "_Cells").constData());
    for (int line = 0; line < lines.size(); ++line) {
        const QByteArray& text = lines[line];
        // Lines a page's directive asked to skip are passed over whole, directive and cell lines
        // alike.
        if (skipCount > 0) {
            --skipCount;
        } else if (text.startsWith(':')) {
            currentLine = line;
            forEachGroup(QByteArrayView(text).sliced(1),
                         [this](QByteArrayView group) { directiveKey(group); });
            // Runs after each directive line, so a loop is repeated as soon as its LoopTo is read.
            repeatLoop();
        } else {
            // Each cell line adds one row with its line number and the select state of the last
            // SelectON or SelectOFF.
            cells.rowTable().push_back({line, currentSelect});
            columnTotal = std::max(columnTotal, cmcCellObj::countCells(text));
            if (loop.startLine >= 0 && loop.endLine < 0)
                ++loop.rows;
        }
    }
    // A sheet without a cell line or without cells stops the program.
    if (columnTotal == 0 || cells.rowTable().empty())
        cmcFatal::stop("Illegal Cell assign");
    cellLines = lines;
}

void cmcSheetModel::directiveKey(QByteArrayView group) {
    if (group.startsWith("LoopFrom")) {
        // Skips the 8 characters of "LoopFrom"; the rest must be a blank and then a count, as in
        // "LoopFrom 4", or the group is ignored.
        const QByteArrayView rest = group.sliced(8);
        if (rest.size() < 2 || rest[0] != ' ' || !std::isdigit(uchar(rest.trimmed().front())))
            return;
        loop.startLine = currentLine;
        loop.endLine = -1;
        // A count of 0 or less still gives one pass of the body.
        loop.count = std::max(1, cmcCellSyntax::decimal(rest));
        loop.rows = 0;
    } else if (group.startsWith("LoopTo")) {
        if (loop.startLine >= 0)
            loop.endLine = currentLine;
    } else if (group.startsWith("SelectON")) {
        currentSelect = true;
    } else if (group.startsWith("SelectOFF")) {
        currentSelect = false;
    }
}

void cmcSheetModel::repeatLoop() {
    if (loop.startLine < 0 || loop.endLine < 0 || loop.count < 1)
        return;
    auto& rows = cells.rowTable();
    // The body is the last loop.rows entries: with a table of rows 0 to 7, a body of 3 and a count
    // of 3, rows 8 to 13 are appended.
    const size_t bodyStart = rows.size() - size_t(loop.rows);
    const size_t bodyEnd = rows.size();
    for (int repetition = 1; repetition < loop.count; ++repetition) {
        for (size_t body = bodyStart; body < bodyEnd; ++body)
            rows.push_back({rows[body].line, currentSelect});
    }
    loop = Loop();
}

void cmcSheetModel::fillPass() {
    // Starts past the end so any selectable cell pulls them down; with none they fall back to 0
    // below.
    firstColumn = cells.columnCount();
    firstRow = cells.rowCount();
    int previousLine = -1;
    int previousCells = 0;
    for (int row = 0; row < cells.rowCount(); ++row) {
        rowHook(row);
        fillRow(row, previousLine, previousCells);
    }
    if (firstColumn == cells.columnCount())
        firstColumn = 0;
    if (firstRow == cells.rowCount())
        firstRow = 0;
}

void cmcSheetModel::fillRow(int row, int& previousLine, int& previousCells) {
    const cmcCellMatrix::Row& entry = cells.rowTable()[size_t(row)];
    int count = 0;
    // A row repeating the line of the row above is copied from it with each index stepped by one,
    // so three such rows starting at 5 number 5, 6, 7.
    if (entry.line != previousLine || row == 0) {
        QByteArrayView rest = cellLines[entry.line];
        // Parsing consumes the line cell by cell up to the matrix width; cells beyond the line
        // keep their default.
        for (; !rest.isEmpty() && count < cells.columnCount(); ++count) {
            cmcCellObj& cell = cells.cell(count, row);
            rest = cell.parse(rest, &loopVariables, basic.get());
            sizeCell(cell, count, row);
        }
    } else {
        for (; count < previousCells; ++count) {
            cmcCellObj& cell = cells.cell(count, row);
            cell = cells.cell(count, row - 1);
            cell.setIndex(cell.index() + 1);
        }
        // The copy takes the height of the row above, its cells not being measured again.
        heights[size_t(row)] = heights[size_t(row - 1)];
    }
    previousLine = entry.line;
    previousCells = count;
    // A row takes part in multi-select only when the style allows it and its line stood under
    // SelectON.
    const bool multiSelect = sheetStyle.multiSelect != datSheetStyle::SelectNone && entry.select;
    for (int column = 0; column < cells.columnCount(); ++column) {
        cmcCellMatrix::Slot& slot = cells.slot(column, row);
        cellHook(column, row);
        if (slot.cell.selectable()) {
            firstColumn = std::min(firstColumn, column);
            firstRow = std::min(firstRow, row);
        }
        slot.multiSelect = multiSelect;
    }
}

void cmcSheetModel::sizeCell(const cmcCellObj& cell, int column, int row) {
    if (!sizer || (!cell.widens() && !cell.heightens()))
        return;
    // Falls back to the basic cell's font; the sizer gets null when neither has one.
    const cmcFont* font = cell.effectiveFont() ? cell.effectiveFont() : basic->effectiveFont();
    const QStringList lines = table.display(cell.text()).split(QLatin1Char('\n'));
    const cmcCellSizer::Extent wanted = sizer->fit(font, lines, scale());
    // Sizes only grow: fits of 40 and 65 for cells of one column leave it 65 wide.
    if (cell.widens())
        widths[size_t(column)] = std::max(widths[size_t(column)], wanted.width);
    if (cell.heightens())
        heights[size_t(row)] = std::max(heights[size_t(row)], wanted.height);
}

void cmcSheetModel::addIndexBase() {
    if (baseIndex == 0)
        return;
    for (int row = 0; row < cells.rowCount(); ++row) {
        for (int column = 0; column < cells.columnCount(); ++column) {
            cmcCellObj& cell = cells.cell(column, row);
            cell.setIndex(cell.index() + baseIndex);
        }
    }
    // The basic cell's index takes the base too.
    basic->setIndex(basic->index() + baseIndex);
}

// ---- Requests -------------------------------------------------------------------------------

datCellReq cmcSheetModel::request(int column, int row) const {
    datCellReq result;
    result.cell = &cells.cell(column, row);
    result.column = column;
    result.row = row;
    result.callArgument = callText();
    result.sheetKey = sheetKey;
    result.printing = isPrinting();
    const cmcFont* font = result.cell->effectiveFont();
    // Without a cell font the text is in window text colour; a handler may still change it through
    // shownText.
    result.textColour = font ? font->colour : cmcCellNames::clWindowText;
    return result;
}

QString cmcSheetModel::shownText(datCellReq& request) const {
    const cmcCellObj& cell = *request.cell;
    if (cell.link() == cmcCellNames::LinkNone)
        return table.display(cell.text());
    cmcCellHandler* answering = handler();
    // Linked cells ask the handler and, with none installed, show their own text.
    return answering ? table.display(answering->shownText(request)) : table.display(cell.text());
}
