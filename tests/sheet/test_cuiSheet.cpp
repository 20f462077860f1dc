// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestTable.h"
#include "cmcCellNames.h"
#include "cmcColumnWidthStore.h"
#include "cmcFatal.h"
#include "cuiColumnWidths.h"
#include "cuiGrid.h"
#include "cuiSheet.h"
#include "indColumnWidthFile.h"

#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The basic-cell definition placed under "#T_BasicCell" for every sheet built in this file.
const std::string Basic = "{<-(Font=DEFAULT_CHARSET,,clWindowText,-17,,,)}";

// A sheet "T" built from the given style line and cell lines.
struct Built {
    // The index base is set before Show so the cells laid out by Show carry shifted indexes. For
    // example, base 300 gives the first repeated row index 300.
    Built(const std::string& style, std::vector<std::string> cells, int indexBase = 0)
        : definitions(lines(style, std::move(cells))) {
        // The sheet reads through definitions, which is declared before sheet. It is therefore
        // constructed first and destroyed last, so the reader stays valid for the sheet's whole
        // life.
        sheet = std::make_unique<cuiSheet>(nullptr, nullptr, 0, 0, definitions.reader(), "T");
        sheet->model().setIndexBase(indexBase);
        sheet->Show();
    }
    // Assembles the "T" sections: style, basic cell, then the cell lines closed by "#". The width
    // register list and the application title follow, and "#End_Of_Ovl" ends the table.
    static std::vector<std::string> lines(const std::string& style,
                                          std::vector<std::string> cells) {
        std::vector<std::string> all{"#T_Style"};
        // An empty style adds no value line at all, which is the case the defaults test relies on.
        if (!style.empty())
            all.push_back(style);
        all.push_back("#T_BasicCell");
        all.push_back(Basic);
        all.push_back("#T_Cells");
        all.insert(all.end(), cells.begin(), cells.end());
        all.insert(all.end(), {"#", "#GI_CellWidthRegList", "T_Wide:wide", "#", "#GI_Sys_AppTitle",
                               "Mavik", "#End_Of_Ovl"});
        return all;
    }
    int rows() const { return sheet->matrix().rowCount(); }
    int columns() const { return sheet->matrix().columnCount(); }

    TestTable definitions;
    std::unique_ptr<cuiSheet> sheet;
};

// '|' separates cells on a line, so "a|b" gives two columns. With no style line every key keeps
// its default, and the sheet can be printed.
TEST(cuiSheet, StyleWithoutValueLineGivesTheDefaults) {
    Built built("", {"{S}a|b"});
    const datSheetStyle& style = built.sheet->model().style();
    EXPECT_TRUE(style.title.isEmpty());
    EXPECT_EQ(style.fixedColumns, 0);
    EXPECT_EQ(style.fixedRows, 0);
    EXPECT_EQ(style.multiSelect, datSheetStyle::SelectNone);
    EXPECT_FALSE(style.noPrint);
    EXPECT_TRUE(built.sheet->model().printable());
    EXPECT_EQ(built.columns(), 2);
}

TEST(cuiSheet, StyleKeysAreReadFromTheirGroups) {
    // The title keeps the space after '=', and clNavy is stored as 0x00800000. Three lines give
    // three rows, so FixedRows=9 is cut to 2.
    Built built("(TitleString= Memo)(TitleColor=clNavy)(TitleFont=,,clYellow,,16,fsBold,)"
                "(FixedCols=1)(FixedRows=9)(MultiSelect=Line)(ColSizing)(ColorSelectLine)"
                "(ColCutMenu)(NoPrint)(PrintFontRatio=80)",
                {"a|{S}b", "", "c|{S}d"});
    const datSheetStyle& style = built.sheet->model().style();
    EXPECT_EQ(style.title, " Memo");
    EXPECT_EQ(style.titleColour, 0x00800000u);
    ASSERT_TRUE(style.titleFont.has_value());
    EXPECT_EQ(style.titleFont->points, 16);
    EXPECT_EQ(style.multiSelect, datSheetStyle::SelectLine);
    EXPECT_TRUE(style.columnSizing && style.colourSelectLine && style.columnCutMenu);
    EXPECT_FALSE(built.sheet->model().printable());
    EXPECT_EQ(style.printFontRatio, 80);
    // Fixed rows beyond the row count are cut to the row count - 1.
    EXPECT_EQ(built.sheet->grid().fixedRows(), 2);
    EXPECT_EQ(built.sheet->grid().fixedColumns(), 1);
}

// Each case builds rows h, the repeated x rows, then last. LoopFrom 26 gives 1 + 26 + 1 = 28 rows.
// LoopFrom 0, LoopFrom 1 and a LoopFrom with no count each give one repeat, so 3 rows. When two
// LoopFrom lines are given, the second replaces the first, so 3 repeats and 5 rows.
TEST(cuiSheet, LoopsRepeatTheirBodyRows) {
    const struct {
        const char* directive;
        int rows;
    } cases[] = {{":(LoopFrom 0)", 3},
                 {":(LoopFrom 1)", 3},
                 {":(LoopFrom 26)", 28},
                 {":(LoopFrom 3):(LoopFrom 3)", 5},
                 {":(LoopFrom)", 3}};
    for (const auto& c : cases) {
        Built built(
            "", {"{(@ch0=0)}h", c.directive, "{S(%CL_Mch_Freq[@ch0])}x", ":(LoopTo)", "{S}last"});
        EXPECT_EQ(built.rows(), c.rows) << c.directive;
        // Repeated rows number their cells from 0 in row order, so row r holds index r - 1.
        for (int row = 1; row < c.rows - 1; ++row)
            EXPECT_EQ(built.sheet->cellAt(0, row).index(), row - 1) << c.directive;
    }
}

// Rows: the empty line, head, and four loop rows, six in all. The loop starts at row 2, so with
// base 300 row 2 holds 300, row 4 holds 302 and row 5 holds 303. FixedRows=2 makes row 2 the first
// selectable row, and the cursor starts there.
TEST(cuiSheet, EmptyLinesAreRowsAndTheIndexBaseShiftsEveryCell) {
    Built built("(FixedRows=2)",
                {"", "{(@ch0=0)}head", ":(LoopFrom 4)", "{S(%CL_Mch_Freq[@ch0])}x|y", ":(LoopTo)"},
                300);
    EXPECT_EQ(built.rows(), 6);
    EXPECT_EQ(built.columns(), 2);
    EXPECT_FALSE(built.sheet->cellAt(0, 0).hasText());
    EXPECT_EQ(built.sheet->cellAt(0, 2).index(), 300);
    EXPECT_EQ(built.sheet->cellAt(0, 5).index(), 303);
    EXPECT_EQ(built.sheet->model().basicCell().index(), 300);
    int column = -1;
    int row = -1;
    ASSERT_TRUE(built.sheet->findCell(cmcCellNames::CL_Mch_Freq, 302, column, row));
    EXPECT_EQ(row, 4);
    EXPECT_EQ(built.sheet->model().firstSelectableRow(), 2);
    EXPECT_EQ(built.sheet->grid().currentRow(), 2);
}

TEST(cuiSheet, WidthAndHeightFitTheLiteralTextAndRepeatedRowsKeepTheirHeight) {
    // The "\\n" in C++ puts a backslash-n in the definition, which becomes a line break, so row 0
    // is two lines tall under {H}. Row 1 has no {H} and gets height 1. Loop rows 3 and 4 copy the
    // height of row 2.
    Built built("", {"{W}narrow|{WH}very much wider text\\nsecond line", "{W}x", ":(LoopFrom 3)",
                     "{H}y", ":(LoopTo)"});
    const cuiGrid& grid = built.sheet->grid();
    EXPECT_GT(grid.columnWidth(1), grid.columnWidth(0));
    EXPECT_GT(grid.columnWidth(0), 8);
    EXPECT_GT(grid.rowHeight(0), grid.rowHeight(2));
    EXPECT_EQ(grid.rowHeight(1), 1);
    EXPECT_EQ(grid.rowHeight(3), grid.rowHeight(2));
    EXPECT_EQ(grid.rowHeight(4), grid.rowHeight(2));
}

// No line at all, or only empty lines (rows with no column), is fatal while the cells are
// assigned. Asking for column 1 of a one-column sheet is fatal when the cell is selected.
TEST(cuiSheetDeathTest, NoRowOrNoColumnIsFatal) {
    EXPECT_EXIT(Built("", {}), testing::ExitedWithCode(cmcFatal::ExitStatus),
                "Illegal Cell assign");
    EXPECT_EXIT(Built("", {"", ""}), testing::ExitedWithCode(cmcFatal::ExitStatus),
                "Illegal Cell assign");
    EXPECT_EXIT(Built("", {"a"}).sheet->cellAt(1, 0), testing::ExitedWithCode(cmcFatal::ExitStatus),
                "Illegal Cell selection");
}

// Index base 300 numbers the 100 channel rows 300 to 399 after the 5 header rows, 105 rows in all.
// The cursor starts on the first channel's first field, column 3 and row 5.
TEST(cuiSheet, MemoryChannelSheetHasItsHeadersAndHundredChannels) {
    cuiSheet sheet(nullptr, nullptr, 0, 0, cmcGTex::app(), "GI_Sheet_MemoryCH");
    sheet.model().setCallArgument("[St_ColCut]GI_Sheet_MemoryCH,3,300");
    sheet.model().setIndexBase(300);
    sheet.Show();
    EXPECT_EQ(sheet.matrix().rowCount(), 105);
    // An empty column, the channel number and a spacer, then the 18 fields.
    EXPECT_EQ(sheet.matrix().columnCount(), 21);
    EXPECT_EQ(sheet.grid().fixedRows(), 5);
    EXPECT_EQ(sheet.grid().fixedColumns(), 3);
    EXPECT_EQ(sheet.model().style().title, " Memory CH");
    EXPECT_EQ(sheet.cellAt(3, 5).link(), cmcCellNames::CL_Mch_Freq);
    EXPECT_EQ(sheet.cellAt(3, 5).index(), 300);
    EXPECT_EQ(sheet.cellAt(3, 104).index(), 399);
    EXPECT_EQ(sheet.cellAt(3, 3).text(), "Operating\nFreq");
    EXPECT_EQ(sheet.grid().currentColumn(), 3);
    EXPECT_EQ(sheet.grid().currentRow(), 5);
}

TEST(cuiSheet, SavedCursorIsRestoredAndDroppedWhenOutside) {
    // The link and index given here choose the starting cell. Here that is the CL_Mch_Name cell of
    // index 7.
    cuiSheet sheet(nullptr, nullptr, cmcCellNames::CL_Mch_Name, 7, cmcGTex::app(),
                   "GI_Sheet_MemoryCH");
    sheet.Show();
    int column = -1;
    int row = -1;
    ASSERT_TRUE(sheet.findCell(cmcCellNames::CL_Mch_Name, 7, column, row));
    EXPECT_EQ(sheet.grid().currentColumn(), column);
    EXPECT_EQ(sheet.grid().currentRow(), row);
    // A saved cursor inside the sheet wins over the starting cell, giving column 4 and row 62.
    sheet.setSavedCursor({4, 62, 40, 3});
    sheet.Show();
    EXPECT_EQ(sheet.grid().currentRow(), 62);
    EXPECT_EQ(sheet.grid().currentColumn(), 4);
    // Row 500 is beyond the 105 rows, so the saved cursor is dropped and the starting cell is used
    // again.
    sheet.setSavedCursor({4, 500, 5, 3});
    sheet.Show();
    EXPECT_EQ(sheet.grid().currentRow(), row);
}

class ColumnWidths : public testing::Test {
protected:
    // Installs the file-backed store for this test only. TearDown uninstalls it again, so later
    // sheets do not write into the removed temporary folder.
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        cmcColumnWidthStore::install(&widths);
    }
    void TearDown() override { cmcColumnWidthStore::install(nullptr); }
    QString file() const { return folder.filePath("Mavik.conf"); }
    QTemporaryDir folder;
    // Declared after folder, so the folder exists when file() is called to initialise this member.
    indColumnWidthFile widths{file()};
};

// Show stores the automatic width of selectable column 4 under "Display/memory/colwidth/4", and
// stores nothing for column 0.
TEST_F(ColumnWidths, SelectableColumnsAreSavedLoadedAndReset) {
    cuiSheet sheet(nullptr, nullptr, 0, 0, cmcGTex::app(), "GI_Sheet_MemoryCH");
    sheet.model().setCallArgument("[St_ColCut]GI_Sheet_MemoryCH,0,0");
    sheet.Show();
    const int automatic = sheet.grid().columnWidth(4);
    {
        QSettings store(file(), QSettings::IniFormat);
        EXPECT_EQ(store.value("Display/memory/colwidth/4").toInt(), automatic);
        EXPECT_FALSE(store.contains("Display/memory/colwidth/0"));
        store.setValue("Display/memory/colwidth/4", 150);
        store.setValue("Display/memory/colwidth/0", 150);
        store.setValue("Display/scanedge/colwidth/3", 99);
    }
    sheet.Show();
    // The stored 150 is loaded for column 4, but the entry written for column 0 is not applied.
    EXPECT_EQ(sheet.grid().columnWidth(4), 150);
    EXPECT_NE(sheet.grid().columnWidth(0), 150);

    // A reset brings back the automatic widths and rewrites the store. Entries of other sheets,
    // such as scanedge, are gone, and memory column 4 holds the automatic width again.
    sheet.setResetWidths(true);
    sheet.Show();
    EXPECT_EQ(sheet.grid().columnWidth(4), automatic);
    QSettings store(file(), QSettings::IniFormat);
    EXPECT_FALSE(store.contains("Display/scanedge/colwidth/3"));
    EXPECT_EQ(store.value("Display/memory/colwidth/4").toInt(), automatic);
}

TEST_F(ColumnWidths, StoreNamesComeFromTheRegisteredList) {
    cmcGTex& table = cmcGTex::app();
    // The bracketed prefix and the trailing numbers do not change the name. A sheet missing from
    // GI_CellWidthRegList gets an empty name, and so nothing is stored for it.
    EXPECT_EQ(cuiColumnWidths::storeName(table, "[St_CCBank]GI_Sheet_BankCH,13"), "bank");
    EXPECT_EQ(cuiColumnWidths::storeName(table, "GI_Sheet_AutoMWCH,46"), "automw");
    EXPECT_EQ(cuiColumnWidths::storeName(table, "GI_Sheet_Common"), "");
}

} // namespace
