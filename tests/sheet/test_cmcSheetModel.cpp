// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommonPageFixture.h"
#include "TestTable.h"
#include "cmcCellNames.h"
#include "cmcCellSizer.h"
#include "cmcListPageModel.h"
#include "cmcPageCall.h"
#include "cmcPageModels.h"
#include "cmcSheetModel.h"
#include "cmcSheetSelection.h"

#include <gtest/gtest.h>

namespace {

// A sheet "T" of the given style line and cell lines, read by a table of its own.
struct Definitions {
    // Builds the table from a style section, a basic cell line and the given cells, closed by the
    // end markers the reader expects.
    Definitions(const std::string& style, const std::vector<std::string>& cells)
        : table(lines(style, cells)) {}
    static std::vector<std::string> lines(const std::string& style,
                                          const std::vector<std::string>& cells) {
        std::vector<std::string> all{"#T_Style", style, "#T_BasicCell",
                                     "{<-(Font=DEFAULT_CHARSET,,clWindowText,-17,,,)}", "#T_Cells"};
        all.insert(all.end(), cells.begin(), cells.end());
        all.insert(all.end(), {"#", "#End_Of_Ovl"});
        return all;
    }
    TestTable table;
};

// Every line is as wide as ten pixels a character and seven pixels high.
class CharacterSizer : public cmcCellSizer {
public:
    // The font is ignored. For example, "abcd" and "x" at scale 1 give a longest line of 4 and two
    // lines, so the result is 40 by 14.
    Extent fit(const cmcFont*, const QStringList& lines, double scale) const override {
        qsizetype longest = 0;
        for (const QString& line : lines)
            longest = std::max(longest, line.size());
        return {int(10 * longest * scale), int(7 * lines.size() * scale)};
    }
};

TEST(cmcSheetModel, StyleLoopsAndIndexBaseLayTheMatrixOut) {
    Definitions definitions(
        "(TitleString= Memo)(FixedCols=1)(FixedRows=9)(MultiSelect=Line)(NoPrint)",
        {"", "{(@ch0=0)}head|h2|h3", ":(SelectOFF)", "{S}off", ":(SelectON)", ":(LoopFrom 4)",
         "{S(%CL_Mch_Freq[@ch0])}x|{S}y", ":(LoopTo)"});
    cmcSheetModel model(definitions.table.reader(), "T");
    model.setIndexBase(300);
    model.build(nullptr);
    EXPECT_EQ(model.style().title, " Memo");
    EXPECT_EQ(model.style().multiSelect, datSheetStyle::SelectLine);
    EXPECT_FALSE(model.printable());
    EXPECT_EQ(model.matrix().rowCount(), 7);
    EXPECT_EQ(model.matrix().columnCount(), 3);
    // Fixed parts are cut to all but the last row or column.
    EXPECT_EQ(model.fixedRows(), 6);
    EXPECT_EQ(model.fixedColumns(), 1);
    EXPECT_EQ(model.firstSelectableRow(), 2);
    EXPECT_EQ(model.firstSelectableColumn(), 0);
    // Rows of a SelectOFF stretch take no part in blocks.
    EXPECT_FALSE(model.matrix().slot(0, 2).multiSelect);
    EXPECT_TRUE(model.matrix().slot(0, 3).multiSelect);
    EXPECT_EQ(model.cellAt(0, 3).index(), 300);
    // Loop rows are numbered from the index base: row 3 is 300 and row 6 is 303.
    EXPECT_EQ(model.cellAt(0, 6).index(), 303);
    EXPECT_EQ(model.basicCell().index(), 300);
    int column = -1;
    int row = -1;
    ASSERT_TRUE(model.findCell(cmcCellNames::CL_Mch_Freq, 302, column, row));
    // Index 302 is the third loop row, 3 + 2 = 5.
    EXPECT_EQ(row, 5);
    EXPECT_EQ(model.request(0, 5).callArgument, "T");
}

TEST(cmcSheetModel, LoopDirectivesRepeatTheirBody) {
    const struct {
        std::vector<std::string> directives;
        int rows;
    } cases[] = {{{":(LoopFrom 0)"}, 3},
                 {{":(LoopFrom 5)"}, 7},
                 {{":(LoopFrom 2)(SelectOFF)"}, 4},
                 {{":(LoopFrom 3)", ":(LoopFrom 2)"}, 4},
                 {{":(LoopFrom)"}, 3},
                 {{":(LoopFrom x)"}, 3}};
    for (const auto& c : cases) {
        std::vector<std::string> cells{"{(@ch0=0)}h"};
        cells.insert(cells.end(), c.directives.begin(), c.directives.end());
        cells.insert(cells.end(), {"{S(%CL_Mch_Freq[@ch0])}x", ":(LoopTo)", "last"});
        Definitions definitions("", cells);
        cmcSheetModel model(definitions.table.reader(), "T");
        model.build(nullptr);
        EXPECT_EQ(model.matrix().rowCount(), c.rows) << c.directives.front();
        // The body is the first loop row at index 0, so the last body row, rows - 2, has index
        // rows - 3; for example, with LoopFrom 5, row 5 has index 4.
        EXPECT_EQ(model.cellAt(0, c.rows - 2).index(), c.rows - 3) << c.directives.front();
    }
}

TEST(cmcSheetModel, SizerWidensAndHeightensCellsAtThePrintScale) {
    Definitions definitions("",
                            {"{W}ab|{WH}abcd\\nx", "{W}a", ":(LoopFrom 2)", "{H}y", ":(LoopTo)"});
    const CharacterSizer sizer;
    // A print scale of 0 gives the same sizes as scale 1.
    for (const double scale : {0.0, 3.0}) {
        cmcSheetModel model(definitions.table.reader(), "T");
        model.setPrintScale(scale);
        model.build(&sizer);
        const int s = scale > 0 ? 3 : 1;
        // Column 0 takes the wider of "ab" and "a", 20. Column 1 takes "abcd", 40, from the
        // longest line of its two-line cell.
        EXPECT_EQ(model.columnWidths(), (std::vector<int>{20 * s, 40 * s})) << scale;
        // The default size, a printer pixel per screen pixel, for cells that do not fit.
        EXPECT_EQ(model.rowHeights(), (std::vector<int>{14 * s, s, 7 * s, 7 * s})) << scale;
    }
}

TEST(cmcSheetSelection, BlocksStretchFromTheAnchorAndMarkWholeLines) {
    Definitions definitions(
        "(FixedCols=1)(MultiSelect=Line)",
        {"{(@ch0=0)}h", ":(LoopFrom 3)", "{S}n|{S(%CL_Mch_Freq[@ch0])}a|{S}b", ":(LoopTo)"});
    cmcSheetModel model(definitions.table.reader(), "T");
    model.build(nullptr);
    cmcSheetSelection selection(model);
    // Rows are header 0 and loop rows 1 to 3. Column 0 is fixed.
    selection.restart(1, 1);
    // The Start move to row 2 anchors the block there, so row 1 falls outside it later.
    EXPECT_EQ(selection.follow(1, 1, 1, 2, cmcSheetSelection::Move::Start), (std::vector<int>{2}));
    EXPECT_FALSE(selection.inRangeMode());
    // Stretching repaints every row of the block, and the row the cursor left.
    EXPECT_EQ(selection.follow(1, 2, 2, 3, cmcSheetSelection::Move::Extend),
              (std::vector<int>{2, 3}));
    EXPECT_TRUE(selection.inRangeMode());
    EXPECT_TRUE(selection.inSelectedBlock(1, 3));
    // A line mark starts after the fixed columns.
    EXPECT_FALSE(selection.inSelectedBlock(0, 3));
    EXPECT_FALSE(selection.inSelectedBlock(1, 1));
    // clear returns true only when there was something to clear, so a second clear returns false.
    EXPECT_TRUE(selection.clear());
    EXPECT_FALSE(selection.inSelectedBlock(1, 3));
    // Frequency cells with indexes 1 and 2 are on rows 2 and 3, one below their index, and those
    // two rows are marked.
    selection.selectRange(cmcCellNames::CL_Mch_Freq, 1, 2);
    EXPECT_EQ(model.matrix().markedRows(), (std::vector<bool>{false, false, true, true}));
    EXPECT_TRUE(selection.clear());
    EXPECT_FALSE(selection.clear());
}

// The canceller columns of a memory page are there only on the destination with a canceller.
TEST(cmcListPageModel, CancellerColumnsVanishElsewhere) {
    const cmcPageCall call = cmcPageCall::split("[St_ColCut]GI_Sheet_MemoryCH,3,300");
    for (const int destination : {0, 6}) {
        CommonPageFixture data(destination);
        const auto model = cmcPageModels::create(call, data.table(), &data);
        model->build(nullptr);
        EXPECT_EQ(model->pageIndex(), 3);
        // The call's arguments appear as page index 3 and as index 300 on the first channel cell
        // at column 3, row 5.
        EXPECT_EQ(model->cellAt(3, 5).index(), 300);
        int column = -1;
        int row = -1;
        const bool shown = destination == 0;
        EXPECT_EQ(model->findCell(cmcCellNames::CL_Mch_Canceller, 300, column, row), shown);
        for (int c = 0; c < model->matrix().columnCount(); ++c) {
            // On the destination without a canceller, the columns stay in the matrix but get width
            // 0, and findCell does not find them.
            if (model->cellAt(c, 5).link() == cmcCellNames::CL_Mch_Canceller) {
                EXPECT_EQ(model->columnWidth(c) > 0, shown) << destination;
            }
        }
    }
}

} // namespace
