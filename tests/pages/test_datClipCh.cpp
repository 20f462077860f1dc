// SPDX-License-Identifier: GPL-3.0-or-later
#include "RowsFixture.h"

namespace {

using namespace rows;
using K = datCh::Kind;

// Copy, paste and row-context cases run on the Rows fixture's image and its own clipboard, clip.
class Clipboard : public Rows {};

// autoWriteSlot walks the order list's run of entries that reaches AutoWriteOrderEnd. Slot 0 is
// the run's first entry.
TEST_F(Clipboard, AutoWriteRowsStartAtTheRunAtTheEndOfTheOrder) {
    // An entry before a gap in the list is not part of the run.
    image().setByte(mm::AutoWriteOrderEnd - 4, 9);
    image().setByte(mm::AutoWriteOrderEnd - 1, 4);
    image().setByte(mm::AutoWriteOrderEnd, 2);
    // The run is the 4 at End - 1 then the 2 at End. The 9 at End - 4 sits before the gap, so slot
    // 2 is past the run.
    EXPECT_EQ(datClipCh::autoWriteSlot(image(), 0), 4);
    EXPECT_EQ(datClipCh::autoWriteSlot(image(), 1), 2);
    EXPECT_EQ(datClipCh::autoWriteSlot(image(), 2), -1);
    EXPECT_EQ(datClipCh::autoWriteSlot(image(), -1), -1);
    // A 0xFF last byte leaves the run empty, although End - 1 still holds 4, because the run must
    // reach the end.
    image().setByte(mm::AutoWriteOrderEnd, 0xFF);
    EXPECT_EQ(datClipCh::autoWriteSlot(image(), 0), -1);
}

TEST_F(Clipboard, BankEntriesAreTheirChannelsWithoutTheBank) {
    put(33, tagged(33), 4, 8);
    // Bank numbers here are group * 100 + position: 408 is bank 4 position 8. The second entry is
    // position 9, which is empty.
    clip.copy(image(), K::KindBank, 4 * 100 + 8, 2);
    ASSERT_EQ(clip.count(), 2);
    EXPECT_EQ(clip.record(0).frequency, tagged(33));
    EXPECT_EQ(clip.record(0).bankGroup, datCh::NoBank);
    EXPECT_FALSE(clip.record(1).inUse());
    EXPECT_TRUE(clip.canPasteInto(K::KindBank));
    // A bank copy can be pasted only into a bank, and a cleared clipboard can be pasted nowhere.
    EXPECT_FALSE(clip.canPasteInto(K::KindMemory));
    clip.clear();
    EXPECT_EQ(clip.kind(), K::KindNone);
    EXPECT_FALSE(clip.canPasteInto(K::KindNone));
}

TEST_F(Clipboard, StoringKeepsTheRecordItReplaced) {
    put(5, tagged(5));
    put(6, tagged(6));
    clip.copy(image(), K::KindMemory, 5, 1);
    // Three slots are offered but the clipboard holds one record, so one is pasted. The record it
    // replaced at channel 6 is kept.
    EXPECT_EQ(clip.paste(image(), K::KindMemory, 6, 3), 1);
    EXPECT_EQ(clip.overwritten().frequency, tagged(6));
    EXPECT_EQ(frequencyOf(6), tagged(5));
}

// A store that tries to replace the clipboard while its records are being pasted.
class Reentrant : public datClipCh {
public:
    // Each store records whether writing() was set and tries to replace the clipboard with a
    // 50-record copy.
    bool storeOne(cmcEeprom& image, int kind, int number, const datCh& record) override {
        sawWriting = sawWriting || writing();
        copy(image, kind, 0, 50);
        return datClipCh::storeOne(image, kind, number, record);
    }
    bool sawWriting = false;
};

TEST_F(Clipboard, ACopyDuringAPasteIsRefused) {
    for (int n = 10; n < 13; ++n)
        put(n, tagged(n));
    Reentrant reentrant;
    reentrant.copy(image(), K::KindMemory, 10, 3);
    // All three records from 10 to 12 land at 40 to 42. The copy made during the paste changes
    // nothing, so the count stays 3.
    EXPECT_EQ(reentrant.paste(image(), K::KindMemory, 40, 3), 3);
    EXPECT_TRUE(reentrant.sawWriting);
    EXPECT_FALSE(reentrant.writing());
    EXPECT_EQ(reentrant.count(), 3);
    EXPECT_EQ(frequencyOf(42), tagged(12));
}

TEST_F(Clipboard, TheSharedClipboardIsOne) {
    EXPECT_EQ(&datClipCh::global(), &datClipCh::global());
    put(10, tagged(10));
    datRowContext row = at(K::KindMemory, 10);
    // The row command's copy goes to the shared clipboard, not to the fixture's clip.
    ASSERT_TRUE(cmcRowOps::command(*data, N::CL_PMenu_Copy, row));
    EXPECT_EQ(datClipCh::global().count(), 1);
    EXPECT_EQ(clip.count(), 0);
    // Cleared so that no later test starts with the shared clipboard holding a record.
    datClipCh::global().clear();
}

TEST_F(Clipboard, PageRangesOfTheRowContext) {
    const datRowContext memory = datRowContext::forPage(K::KindMemory, 157);
    // Memory pages hold 100 channels, so 157 lies on the page from 100 to 199.
    EXPECT_EQ(memory.pageFirst, 100);
    EXPECT_EQ(memory.pageLast, 199);
    const datRowContext link = datRowContext::forPage(K::KindScanLink, 26 * 4 + 3);
    // Link pages hold 26 entries: 107 lies on the page starting at 4 * 26 = 104, which ends at
    // 129.
    EXPECT_EQ(link.pageFirst, 104);
    EXPECT_EQ(link.pageLast, 129);
    const datRowContext bank = datRowContext::forPage(K::KindBank, 42, 7);
    EXPECT_EQ(bank.pageLast, 99);
    EXPECT_EQ(datRowContext::forPage(K::KindAutoWrite, 0).pageLast, 199);
    EXPECT_FALSE(datRowContext::allowsRowOperations(K::KindNone));
    datRowContext none = datRowContext::forPage(K::KindNone, 0);
    // A page with no kind allows no row operations, so the copy command reports failure.
    EXPECT_FALSE(cmcRowOps::command(*data, N::CL_PMenu_Copy, none, clip));
}

} // namespace
