// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommonPageFixture.h"
#include "MemoryMap.h"
#include "cmcBankCaption.h"
#include "cmcBankNameCells.h"
#include "cmcCellNames.h"

#include <gtest/gtest.h>

namespace {

class BankNames : public testing::Test {
protected:
    // Probes the name cell of bank b by its link and index.
    CellProbe bank(int b) {
        return CellProbe(cells, "CL_Bank_Name[" + QByteArray::number(b) + "]");
    }
    // Reads the mm::NameSize bytes at bank b's name address back as raw characters.
    QByteArray stored(int b) {
        QByteArray name;
        for (int i = 0; i < mm::NameSize; ++i)
            name.append(static_cast<char>(page.image().getByte(mm::bankName(b) + i)));
        return name;
    }

    CommonPageFixture page;
    CountingFallback fallback;
    cmcBankNameCells cells{page, fallback};
};

TEST_F(BankNames, AnEditIsStoredAsAChannelNameAndRenamesTheTreeNode) {
    // A byte just past the name, which the edit must leave alone.
    page.image().setByte(mm::bankName(1) + 6, 0x5A);
    // Small letters are stored as capitals and the '#' becomes a blank.
    EXPECT_EQ(bank(1).edit("ai#r/x"), cmcCellHandler::Repaint);
    EXPECT_EQ(stored(1), "AI R/X");
    EXPECT_EQ(page.image().getByte(mm::bankName(1) + 6), 0x5A);
    ASSERT_EQ(page.seen().size(), 1u);
    EXPECT_EQ(page.seen()[0].id, cmcEventId::TreeCaption);
    // The tree caption event names the page, 13 + bank 1 = 14, and carries the letter, a colon, a
    // blank and the new name.
    EXPECT_EQ(page.seen()[0].second, 14);
    EXPECT_EQ(page.seen()[0].text, "B: AI R/X");
}

TEST_F(BankNames, NamesAreCutToSixAndPaddedWithBlanks) {
    CellProbe a = bank(0);
    // Longer text is cut to six characters and shorter text padded with blanks; the editor opens
    // on the name without its trailing blanks.
    a.edit("Marine band");
    EXPECT_EQ(stored(0), "MARINE");
    a.edit("ab");
    EXPECT_EQ(stored(0), "AB    ");
    EXPECT_EQ(a.shown(), "AB    ");
    EXPECT_EQ(a.key(datCellReq::KeyEnter), cmcCellHandler::OpenEditor);
    EXPECT_EQ(a.last.editorText, "AB");
}

TEST_F(BankNames, BankSixteenIsQOnPageTwentyNine) {
    // Bank 16 sends its caption for page 29 with letter Q, and bank 18 has letter T.
    bank(16).edit("fire");
    ASSERT_EQ(page.seen().size(), 1u);
    EXPECT_EQ(page.seen()[0].second, 29);
    EXPECT_EQ(page.seen()[0].text, "Q: FIRE  ");
    EXPECT_EQ(cmcBankCaption::letter(page.table(), 18), 'T');
}

TEST_F(BankNames, AnIndexOutsideTheBanksShowsAndChangesNothing) {
    const cmcEeprom before = page.image();
    // Bank 22 is one past the last of the 22 banks, like -1 below; both draw empty, refuse edits
    // and send nothing.
    EXPECT_EQ(bank(22).shown(), "");
    EXPECT_EQ(bank(22).edit("X"), cmcCellHandler::Nothing);
    EXPECT_EQ(bank(-1).edit("X"), cmcCellHandler::Nothing);
    EXPECT_TRUE(page.image() == before);
    EXPECT_TRUE(page.seen().empty());
}

TEST_F(BankNames, CaptionsOfAllBanksShowUnshowableBytesAsBlanks) {
    // 0x00 and 0xFF cannot be shown and become blanks in the caption, while 'Z' stays.
    page.image().setByte(mm::bankName(21), 0x00);
    page.image().setByte(mm::bankName(21) + 1, 'Z');
    page.image().setByte(mm::bankName(21) + 2, 0xFF);
    // sendAll sends one caption per bank in bank order, for pages 13 to 34.
    cmcBankCaption::sendAll(page.events(), page.image(), page.table());
    ASSERT_EQ(page.seen().size(), 22u);
    for (int b = 0; b < 22; ++b)
        EXPECT_EQ(page.seen()[b].second, 13 + b);
    EXPECT_EQ(page.seen()[0].text, "A:       ");
    EXPECT_EQ(page.seen()[21].text, "Y:  Z    ");
}

// The bank name sheet of the definitions: 22 name cells, for banks 0 to 21 in order, all
// handled by the family.
TEST_F(BankNames, TheSheetsNameCellsAddressTheTwentyTwoBanks) {
    // Loop variables start zeroed for parseLine, which turns each sheet line into cells.
    cmcCellObj::LoopVariables loop{};
    std::vector<int> banks;
    for (const QByteArray& line : page.table().listLines("GI_Sheet_BankName_Cells")) {
        for (const cmcCellObj& cell : cmcCellObj::parseLine(line, &loop, nullptr)) {
            // Every cell of the sheet is either a bank name cell or has no link.
            if (cell.link() == cmcCellNames::CL_Bank_Name)
                banks.push_back(cell.index());
            else
                EXPECT_EQ(cell.link(), cmcCellNames::LinkNone);
        }
    }
    ASSERT_EQ(banks.size(), 22u);
    for (int b = 0; b < 22; ++b)
        EXPECT_EQ(banks[b], b);
    EXPECT_TRUE(cells.knows(cmcCellNames::CL_Bank_Name));
}

TEST_F(BankNames, OtherLinksGoToTheFallback) {
    // The comment cell belongs to another family, so drawing and editing it fall to the fallback.
    CellProbe other(cells, "CL_Common_COMMENT");
    EXPECT_EQ(other.shown(), "fallback");
    other.edit("x");
    EXPECT_EQ(fallback.acted, 1);
}

} // namespace
