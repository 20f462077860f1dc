// SPDX-License-Identifier: GPL-3.0-or-later
#include "ListPagesFixture.h"
#include "cmcAutoWriteOrder.h"
#include "cmcPageIndex.h"

namespace {

using namespace listpages;

// The category every cell of this page is addressed with.
const QByteArray Slot = "CT_Amw";

class AutoWritePageTest : public ListPage {
protected:
    void SetUp() override {
        open(cmcPageIndex::AutoWritePage);
        // The receiver wrote slots 17, 4 and 150, in that order; an older entry sits before a
        // gap and is no longer in the list.
        const int order[] = {9, 200, 17, 4, 150};
        // The most recent entry, 150, sits at AutoWriteOrderEnd; rows list the entries 17, 4, 150
        // in that order, so row 0 shows slot 17's frequency.
        for (int i = 0; i < 5; ++i)
            data->image().setByte(mm::AutoWriteOrderEnd - 4 + i, uint8_t(order[i]));
        putSlot(17, 120000000);
        putSlot(4, 121000000);
        putSlot(150, 122000000);
        // Slot 9 holds a channel but lies before the gap, so any row showing 123 MHz would mean
        // the list read past the gap.
        putSlot(9, 123000000);
    }

    // Each slot is stored in the auto-write area as an AM channel, which is what the Mode column
    // shows as "AM".
    void putSlot(int number, uint32_t frequency) {
        datCh s(&data->image());
        s.reset();
        s.frequency = frequency;
        s.mode = datCh::ModeAM;
        s.store(datCh::KindAutoWrite, number);
    }
    QByteArray shown(int link, int row) { return drawn(Slot, link, row).editorText; }
};

TEST_F(AutoWritePageTest, TheRowsShowTheSlotsOfTheOrdersLastRun) {
    EXPECT_EQ(cmcAutoWriteOrder::length(data->image()), 3);
    EXPECT_EQ(shown(N::CL_Mch_Freq, 0), "120.000000");
    EXPECT_EQ(shown(N::CL_Mch_Freq, 1), "121.000000");
    EXPECT_EQ(shown(N::CL_Mch_Freq, 2), "122.000000");
    EXPECT_EQ(shown(N::CL_Mch_Mode, 2), "AM");
    // Rows after the list's three entries up to 199 are still handled by the family and show blank
    // text; row 200 is passed to the fallback.
    for (int row : {3, 4, 100, 199}) {
        EXPECT_EQ(shown(N::CL_Mch_Freq, row), "") << row;
        EXPECT_EQ(shown(N::CL_Mch_Mode, row), "") << row;
    }
    EXPECT_EQ(shown(N::CL_Mch_Freq, 200), "fallback");
}

TEST_F(AutoWritePageTest, AnOrderEndingInNoSlotShowsNothing) {
    // Ending the order with 255 leaves the list empty, so even row 0 shows nothing.
    data->image().setByte(mm::AutoWriteOrderEnd, 255);
    EXPECT_EQ(cmcAutoWriteOrder::length(data->image()), 0);
    EXPECT_EQ(shown(N::CL_Mch_Freq, 0), "");
    // A full list starts at its first entry.
    for (int i = 0; i < mm::AutoWriteChannels; ++i)
        data->image().setByte(mm::AutoWriteOrder + i, uint8_t(199 - i));
    EXPECT_EQ(cmcAutoWriteOrder::slotAt(data->image(), 0), 199);
    EXPECT_EQ(cmcAutoWriteOrder::slotAt(data->image(), 199), 0);
    EXPECT_EQ(cmcAutoWriteOrder::slotAt(data->image(), 200), cmcAutoWriteOrder::NoSlot);
}

TEST_F(AutoWritePageTest, NoKeyOpensAnEditorAndNoChoiceChangesASlot) {
    // The whole image is copied, so any byte changed by a key, edit or choice fails the final
    // comparison.
    const cmcEeprom before = data->image();
    for (int link : {N::CL_Mch_Freq, N::CL_Mch_Mode, N::CL_Mch_Name})
        for (int row : {0, 5})
            for (int key : {int(datCellReq::KeyEnter), int('1'), int(' '), 8}) {
                datCellReq answer;
                EXPECT_EQ(press(Slot, link, row, key, &answer), cmcCellHandler::Nothing);
                EXPECT_TRUE(answer.listSheet.isEmpty());
                EXPECT_FALSE(answer.moveRequested);
            }
    EXPECT_EQ(edit(Slot, N::CL_Mch_Freq, 0, "145.0"), cmcCellHandler::Nothing);
    EXPECT_EQ(edit(Slot, N::CL_Mch_Freq, 5, "145.0"), cmcCellHandler::Nothing);
    // The choice is made on a copy of the request that opened the list, just as an editable page
    // would receive it.
    EXPECT_EQ(choose(Slot, N::CL_Mch_Mode, 0, datCh::ModeFM), cmcCellHandler::Nothing);
    EXPECT_EQ(data->image(), before);
    EXPECT_TRUE(data->sent.empty());
    // The fallback must not have been reached either, so every one of these requests was handled
    // and refused by the family itself.
    EXPECT_TRUE(fallback.acted.empty());
}

TEST_F(AutoWritePageTest, CopyAndFunctionKeysGoToTheFallback) {
    datCellReq copy = request(Slot, N::CL_Mch_Freq, 1);
    copy.commandLink = N::CL_PMenu_Copy;
    // A copy command on a row is passed on to the fallback, which answers Repaint and records the
    // cell's link.
    EXPECT_EQ(page->act(copy), cmcCellHandler::Repaint);
    EXPECT_EQ(press(Slot, N::CL_Mch_Mode, 1, datCellReq::KeyF1), cmcCellHandler::Repaint);
    EXPECT_EQ(fallback.acted, std::vector<int>({N::CL_Mch_Freq, N::CL_Mch_Mode}));
    // The zero-based channel number column belongs to no part of this family, so its text comes
    // from the fallback.
    EXPECT_EQ(shown(N::CL_Misc_ChNo_0Base, 1), "fallback");
}

TEST(ListPageCells, EveryListPageHasItsFamilyAndNoOtherPageHasOne) {
    listpages::ListPageData data(1);
    listpages::Fallback fallback;
    for (int index = 0; index <= 48; ++index)
        EXPECT_EQ(cmcListPageCells::create(index, data, fallback) != nullptr, index != 47) << index;
    EXPECT_EQ(cmcListPageCells::create(-1, data, fallback), nullptr);
    EXPECT_EQ(cmcListPageCells::create(49, data, fallback), nullptr);
}

} // namespace
