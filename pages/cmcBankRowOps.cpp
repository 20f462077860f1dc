// SPDX-License-Identifier: GPL-3.0-or-later
#include "cmcBankRowOps.h"

#include "MemoryMap.h"
#include "cmcCellNames.h"
#include "cmcEeprom.h"
#include "cmcPageData.h"
#include "datClipCh.h"
#include "datRowContext.h"

#include <algorithm>

using N = cmcCellNames;

namespace {

// With mm::BankPositions positions, the last position number is one less.
constexpr int LastPosition = mm::BankPositions - 1;

} // namespace

// The link picks an operation; an unknown link returns false so the caller handles it. A known
// link returns true even when the row's bank is out of range and nothing runs. The bank is stored
// in the member first because the helpers read it.
bool cmcBankRowOps::run(int link, datRowContext& row) {
    using Operation = void (cmcBankRowOps::*)(datRowContext&);
    Operation operation = nullptr;
    switch (link) {
    case N::CL_PMenu_Copy:
        operation = &cmcBankRowOps::copy;
        break;
    case N::CL_PMenu_Paste:
        operation = &cmcBankRowOps::paste;
        break;
    case N::CL_PMenu_CarryUp:
        operation = &cmcBankRowOps::moveUp;
        break;
    case N::CL_PMenu_CarryDown:
        operation = &cmcBankRowOps::moveDown;
        break;
    case N::CL_PMenu_Clear:
        operation = &cmcBankRowOps::clear;
        break;
    case N::CL_PMenu_Delete:
        operation = &cmcBankRowOps::remove;
        break;
    case N::CL_PMenu_Insert:
        operation = &cmcBankRowOps::insert;
        break;
    case N::CL_PMenu_BankOff:
        operation = &cmcBankRowOps::bankOff;
        break;
    default:
        return false;
    }
    bank = row.bank;
    if (bank >= 0 && bank < mm::Banks)
        (this->*operation)(row);
    return true;
}

int cmcBankRowOps::channelAt(int position) const {
    // Entries at or above mm::MemoryChannels, conflict marks included, count as no channel.
    const uint16_t entry = data.image().bankEntry(bank, position);
    return entry < mm::MemoryChannels ? entry : -1;
}

bool cmcBankRowOps::anyChannel(int first, int last) const {
    for (int p = first; p <= last; ++p)
        if (channelAt(p) >= 0)
            return true;
    return false;
}

void cmcBankRowOps::pageChanged(const char* statusKey) {
    // ChannelsChanged is sent first so the bank index is rebuilt before the queued redraw, the
    // optional status message and PageShown.
    send(cmcEventId::ChannelsChanged);
    post(cmcEventId::RedrawAll);
    if (statusKey)
        status(statusKey);
    post(cmcEventId::PageShown);
}

void cmcBankRowOps::copy(datRowContext& row) {
    int first = 0;
    int last = 0;
    if (!row.cursorOnPage() || !row.block(first, last))
        return;
    // The clip start is the bank's flat position, e.g. bank 2 with block 5..7 copies from 2 *
    // mm::BankPositions + 5 with count 3.
    clip.copy(data.image(), datCh::KindBank, bank * mm::BankPositions + first, last - first + 1);
    row.selectAfter(first, last);
}

void cmcBankRowOps::paste(datRowContext& row) {
    if (!row.cursorOnPage() || !clip.canPasteInto(datCh::KindBank))
        return;
    // Space runs from the cursor to the last position; with the cursor at LastPosition - 2 the
    // space is 3, so a five-row clip needs the overflow answer and pastes only 3.
    const int space = LastPosition - row.cursor + 1;
    if (space < clip.count() && !confirm("GI_AppMess_Conv_Overflow_Paste"))
        return;
    const int count = std::min(clip.count(), space);
    // The overwrite question comes only when some target position already holds a channel.
    if (anyChannel(row.cursor, row.cursor + count - 1) && !confirm("GI_AppMess_Conv_Overwrite"))
        return;
    const int pasted =
        clip.paste(data.image(), datCh::KindBank, bank * mm::BankPositions + row.cursor, count);
    send(cmcEventId::ChannelsChanged);
    send(cmcEventId::RedrawAll);
    send(cmcEventId::PageShown);
    if (pasted > 0)
        row.selectAfter(row.cursor, row.cursor + pasted - 1);
    // Fewer pasted rows than asked for end with the no-channel-space message, after the page has
    // been redrawn and the pasted rows selected.
    if (pasted < count)
        stop("GI_AppMess_BankChErr_NoChSpace");
}

// Unlike clear, the channels stay in use and only lose their bank group and position; there is no
// question and no cursor check.
void cmcBankRowOps::bankOff(datRowContext& row) {
    int first = 0;
    int last = 0;
    if (!row.block(first, last))
        return;
    datCh channel(&data.image());
    for (int p = first; p <= last; ++p) {
        const int n = channelAt(p);
        if (n < 0)
            continue;
        channel.load(datCh::KindMemory, n);
        channel.bankGroup = datCh::NoBank;
        channel.bankPosition = datCh::NoBank;
        channel.store();
    }
    send(cmcEventId::ChannelsChanged);
    post(cmcEventId::RedrawAll);
}

// Each channel in the range becomes unused; positions without a channel are skipped.
void cmcBankRowOps::emptyChannels(int first, int last) {
    datCh channel(&data.image());
    for (int p = first; p <= last; ++p) {
        const int n = channelAt(p);
        if (n < 0)
            continue;
        channel.load(datCh::KindMemory, n);
        channel.setInUse(false);
        channel.store();
    }
}

void cmcBankRowOps::clear(datRowContext& row) {
    int first = 0;
    int last = 0;
    // The question comes even when the block holds no channel.
    if (!row.block(first, last) || !confirm("GI_AppMess_Conv_Clear"))
        return;
    emptyChannels(first, last);
    pageChanged("GI_AppMess_S_Clear");
}

// Scans every memory channel rather than the index, so each claimant of a conflicting position
// moves too. E.g. from 10 by 2, a channel at LastPosition lands at LastPosition + 2, past the end,
// and becomes unused.
void cmcBankRowOps::shiftPositions(int from, int by) {
    datCh channel(&data.image());
    for (int n = 0; n < mm::MemoryChannels; ++n) {
        channel.load(datCh::KindMemory, n);
        if (!channel.inUse() || channel.bankGroup != bank || channel.bankPosition < from)
            continue;
        channel.bankPosition += by;
        if (channel.bankPosition > LastPosition)
            channel.setInUse(false);
        channel.store();
    }
}

void cmcBankRowOps::remove(datRowContext& row) {
    int first = 0;
    int last = 0;
    if (!row.block(first, last))
        return;
    // The question comes only when the block holds a channel. The block's channels are emptied
    // first, so the shift that follows never moves them; later positions close the gap, e.g. block
    // 3..5 moves positions from 6 on by -3.
    if (anyChannel(first, last) && !confirm("GI_AppMess_Conv_Delete"))
        return;
    emptyChannels(first, last);
    shiftPositions(last + 1, -(last - first + 1));
    row.dropSelection = true;
    row.cursor = first;
    pageChanged("GI_AppMess_S_Delete");
}

void cmcBankRowOps::insert(datRowContext& row) {
    int first = 0;
    int last = 0;
    if (!row.block(first, last))
        return;
    // Inserting pushes the last length positions past the end, so the question comes only when any
    // of them holds a channel that would be deleted.
    const int length = last - first + 1;
    if (anyChannel(LastPosition - length + 1, LastPosition) && !confirm("GI_AppMess_Conv_Overflow"))
        return;
    shiftPositions(first, length);
    row.selectAfter(first, last);
    pageChanged("GI_AppMess_S_Insert");
}

// One pair at a time, each read from the index the previous exchange's event rebuilt.
void cmcBankRowOps::exchange(int position, int other) {
    const int here = channelAt(position);
    const int there = channelAt(other);
    datCh channel(&data.image());
    // Both channel numbers are read before either store, so the second move does not see the first
    // one's change; an empty side just leaves its partner at the other position.
    if (here >= 0) {
        channel.load(datCh::KindMemory, here);
        channel.bankPosition = other;
        channel.store();
    }
    if (there >= 0) {
        channel.load(datCh::KindMemory, there);
        channel.bankPosition = position;
        channel.store();
    }
    send(cmcEventId::ChannelsChanged);
}

void cmcBankRowOps::moveUp(datRowContext& row) {
    int first = 0;
    int last = 0;
    if (!row.block(first, last) || first == 0)
        return;
    // Going from the top down, each row swaps with the row above, so the block rises by one and
    // the row above ends below it; e.g. block 3..5 with channel X at 2 carries X to 3, 4, then 5.
    for (int p = first; p <= last; ++p)
        exchange(p, p - 1);
    row.selectAfter(first - 1, last - 1);
    row.cursor = first - 1;
    post(cmcEventId::RedrawAll);
}

void cmcBankRowOps::moveDown(datRowContext& row) {
    int first = 0;
    int last = 0;
    if (!row.block(first, last) || last == LastPosition)
        return;
    // The mirror of moveUp: from the bottom up, each row swaps with the row below, so the row
    // below the block ends above it.
    for (int p = last; p >= first; --p)
        exchange(p, p + 1);
    row.selectAfter(first + 1, last + 1);
    row.cursor = last + 1;
    post(cmcEventId::RedrawAll);
}
