// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommonPageFixture.h"
#include "MemoryMap.h"
#include "cmcCommonCells.h"
#include "cmcFBitsDialog.h"
#include "cmcFBitsR.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// First bank link byte, one bit per bank with bit 0 as its first letter; the second group's byte
// follows at AH + 1.
constexpr int AH = mm::BankLinkFlags;
// QY's group holds six banks in the low six bits; the two top bits are kept by every edit below.
constexpr int QY = mm::BankLinkFlags + 2;

// Stands in for the bank link dialog: does what the test says with the bits, then closes with
// OK or Cancel.
class ScriptedDialog : public cmcFBitsDialog {
public:
    // Counts the call, lets the test's action edit the working bits, and returns ok so the caller
    // applies or drops them.
    bool run(cmcFBitsR& bits) override {
        ++runs;
        if (action)
            action(bits);
        return ok;
    }
    std::function<void(cmcFBitsR&)> action;
    bool ok = true;
    int runs = 0;
};

class BankLink : public testing::Test {
protected:
    uint8_t byte(int address) { return page.image().getByte(address); }
    void setByte(int address, uint8_t value) { page.image().setByte(address, value); }

    CommonPageFixture page;
    CountingFallback fallback;
    ScriptedDialog dialog;
    cmcCommonCells cells{page, fallback, &dialog};
    CellProbe first{cells, "CL_Common_BankLink_AH"};
    CellProbe second{cells, "CL_Common_BankLink_IP"};
    CellProbe third{cells, "CL_Common_BankLink_QY"};
};

TEST_F(BankLink, CellsShowTheLettersOfLinkedBanks) {
    // Bits 0, 1 and 3 of 0x0B show as A, B and D; bit 7 of AH + 1 shows as P, the eighth letter of
    // its group.
    setByte(AH, 0x0B);
    setByte(AH + 1, 0x80);
    // Of 0xE1 only the low six bits count: bits 0 and 5 show as Q and Y, the ends of "QRTUWY".
    setByte(QY, 0xE1);
    EXPECT_EQ(first.shown(), "AB_D____");
    EXPECT_EQ(second.shown(), "_______P");
    EXPECT_EQ(third.shown(), "Q____Y");
}

TEST_F(BankLink, ALetterOfTheGroupTogglesItsBankInEitherCase) {
    setByte(AH, 0);
    // Letters match in either case; 'c' toggles bit 2 of AH, giving 0x04, and a second 'c' clears
    // it.
    EXPECT_EQ(first.key('c'), cmcCellHandler::Repaint);
    EXPECT_EQ(byte(AH), 0x04);
    first.key('c');
    EXPECT_EQ(byte(AH), 0x00);
    // T is third in "QRTUWY", so it toggles bit 2 of QY.
    third.key('T');
    EXPECT_EQ(byte(QY) & 0x3F, 0x04);
    // A letter of another group, or S, which QY's group lacks, changes nothing.
    EXPECT_EQ(first.key('I'), cmcCellHandler::Nothing);
    EXPECT_EQ(third.key('S'), cmcCellHandler::Nothing);
    EXPECT_EQ(byte(AH), 0x00);
}

TEST_F(BankLink, BlankLinksAllBanksOfTheGroupOnlyWhenNoneIsLinked) {
    setByte(AH, 0x01);
    // With one bank linked, blank clears the whole group; with none linked, it sets all eight
    // bits.
    first.key(' ');
    EXPECT_EQ(byte(AH), 0x00);
    first.key(' ');
    EXPECT_EQ(byte(AH), 0xFF);
}

TEST_F(BankLink, TheLastGroupKeepsTheTwoBitsAboveIt) {
    setByte(QY, 0x80);
    // From 0x80, blank sets the low six bits giving 0xBF, then clears them back to 0x80, leaving
    // bit 7 alone.
    third.key(' ');
    EXPECT_EQ(byte(QY), 0xBF);
    third.key(' ');
    EXPECT_EQ(byte(QY), 0x80);
    setByte(QY, 0x41);
    // Backspace inverts only the low six: 0x41 has 0x01 there, inverted to 0x3E, plus the kept
    // 0x40 gives 0x7E.
    third.key(8);
    EXPECT_EQ(byte(QY), 0x7E);
}

TEST_F(BankLink, BackspaceInvertsTheGroup) {
    setByte(AH + 1, 0x0F);
    second.key(8);
    EXPECT_EQ(byte(AH + 1), 0xF0);
}

TEST_F(BankLink, EnterEditsTheGroupInTheDialogAndOkAppliesIt) {
    setByte(QY, 0xC1);
    // The dialog sees the six bits of 0xC1 with Q set; toggling Q off and Y on leaves 0x20, and
    // with the kept 0xC0 OK stores 0xE0.
    dialog.action = [](cmcFBitsR& bits) {
        EXPECT_EQ(bits.count(), 6);
        EXPECT_EQ(bits.letters(), "QRTUWY");
        EXPECT_TRUE(bits.bit(0));
        bits.toggle(0);
        bits.toggle(5);
    };
    EXPECT_EQ(third.key(datCellReq::KeyEnter), cmcCellHandler::Repaint);
    EXPECT_EQ(dialog.runs, 1);
    EXPECT_EQ(byte(QY), 0xE0);
}

TEST_F(BankLink, CancelDropsTheEditedBits) {
    setByte(AH, 0x05);
    // Cancel drops the toggled B bit and AH keeps 0x05.
    dialog.ok = false;
    dialog.action = [](cmcFBitsR& bits) { bits.toggle(1); };
    first.key(datCellReq::KeyEnter);
    EXPECT_EQ(dialog.runs, 1);
    EXPECT_EQ(byte(AH), 0x05);
}

TEST(BankLinkWithoutDialog, EnterDoesNothing) {
    CommonPageFixture page;
    CountingFallback fallback;
    // Without a dialog Enter has nothing to open, returns Nothing and leaves the byte.
    cmcCommonCells cells(page, fallback, nullptr);
    CellProbe first(cells, "CL_Common_BankLink_AH");
    page.image().setByte(AH, 0x03);
    EXPECT_EQ(first.key(datCellReq::KeyEnter), cmcCellHandler::Nothing);
    EXPECT_EQ(page.image().getByte(AH), 0x03);
}

// The dialog's sheet: a header cell per bank naming its letter, a data cell per bank with its
// bit as "ON" or "OFF".
class BankLinkSheet : public testing::Test {
protected:
    CommonPageFixture page;
    cmcFCache lists{page.table()};
};

TEST_F(BankLinkSheet, CellsShowLettersAndBitsOfTheGroupOnly) {
    page.image().setByte(QY, 0xC2);
    // 0xC2 has bit 1 set and bit 0 clear in the low six, so R shows ON and Q OFF; index 6 is past
    // the six banks, shows nothing and ignores Enter.
    cmcFBitsR fresh(page.image(), QY, "QRTUWY", lists);
    CellProbe rBit(fresh, "CT_Null.CL_FBits[1]");
    CellProbe qBit(fresh, "CT_Null.CL_FBits[0]");
    CellProbe beyond(fresh, "CT_Null.CL_FBits[6]");
    CellProbe tLetter(fresh, "CT_Null.CL_FBits[2]:Letter");
    EXPECT_EQ(rBit.shown(), "ON");
    EXPECT_EQ(qBit.shown(), "OFF");
    EXPECT_EQ(tLetter.shown(), "T");
    EXPECT_EQ(beyond.shown(), "");
    EXPECT_EQ(beyond.key(datCellReq::KeyEnter), cmcCellHandler::Nothing);
}

TEST_F(BankLinkSheet, TogglingACellChangesOnlyTheEditedBitsUntilAccepted) {
    page.image().setByte(QY, 0x80);
    cmcFBitsR edit(page.image(), QY, "QRTUWY", lists);
    CellProbe wBit(edit, "CT_Null.CL_FBits[4]");
    // Mouse and blank both toggle a bit cell, but a letter cell ignores blank; the image stays
    // 0x80 until accept adds W (bit 4, 0x10) and Q (bit 0, 0x01), giving 0x91.
    EXPECT_EQ(wBit.key(datCellReq::KeyMouse), cmcCellHandler::Repaint);
    EXPECT_EQ(wBit.shown(), "ON");
    CellProbe(edit, "CT_Null.CL_FBits[0]").key(' ');
    EXPECT_EQ(CellProbe(edit, "CT_Null.CL_FBits[0]:Letter").key(' '), cmcCellHandler::Nothing);
    EXPECT_EQ(page.image().getByte(QY), 0x80);
    edit.accept();
    EXPECT_EQ(page.image().getByte(QY), 0x91);
}

} // namespace
