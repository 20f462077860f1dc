// SPDX-License-Identifier: GPL-3.0-or-later
#include "cmcListRowOps.h"

#include "cmcCellNames.h"
#include "cmcPageData.h"
#include "datClipCh.h"
#include "datRowContext.h"

#include <algorithm>

using N = cmcCellNames;

bool cmcListRowOps::run(int link, datRowContext& row) {
    // On a scan link page Delete goes to removeLinkEntry, not remove, and every other operation is
    // refused. A false return leaves the link to the caller.
    if (row.kind == datCh::KindScanLink) {
        if (link != N::CL_PMenu_Delete)
            return false;
        removeLinkEntry(row);
        return true;
    }
    // Auto-write rows reach the switch only for Copy.
    if (row.kind == datCh::KindAutoWrite && link != N::CL_PMenu_Copy)
        return false;
    switch (link) {
    case N::CL_PMenu_Copy:
        copy(row);
        return true;
    case N::CL_PMenu_Paste:
        paste(row);
        return true;
    case N::CL_PMenu_CarryUp:
        moveUp(row);
        return true;
    case N::CL_PMenu_CarryDown:
        moveDown(row);
        return true;
    case N::CL_PMenu_Clear:
        clear(row);
        return true;
    case N::CL_PMenu_Delete:
        remove(row);
        return true;
    case N::CL_PMenu_Insert:
        insert(row);
        return true;
    default:
        return false;
    }
}

bool cmcListRowOps::anyUsed(int kind, int first, int last) {
    datCh record(&data.image());
    // The loop stops at the first used record. An empty range (first > last) gives false.
    for (int n = first; n <= last; ++n) {
        record.load(kind, n);
        if (record.inUse())
            return true;
    }
    return false;
}

void cmcListRowOps::clearRecords(int kind, int first, int last) {
    datCh record;
    for (int n = first; n <= last; ++n) {
        // Each record is read from the template image, marked unused, and stored at the same
        // number in the working image. The record is bound to the template again on each pass
        // because the previous pass left it bound to the working image.
        record.bind(&data.templateImage());
        record.load(kind, n);
        record.setInUse(false);
        record.bind(&data.image());
        record.store(kind, n);
    }
}

void cmcListRowOps::moveRecords(int kind, int from, int to, int count) {
    // A count of 0 does nothing. For example, remove on a block ending at the page's last row
    // passes pageLast - last = 0.
    if (count <= 0)
        return;
    datClipCh buffer;
    // All count source records are read into the buffer before any is written, which is why
    // overlapping ranges come out right.
    buffer.copy(data.image(), kind, from, count);
    buffer.paste(data.image(), kind, to, count);
}

void cmcListRowOps::copy(datRowContext& row) {
    int first = 0;
    int last = 0;
    if (!row.cursorOnPage() || !row.block(first, last))
        return;
    // The block is copied whole: rows 5..7 give 3 records.
    clip.copy(data.image(), row.kind, first, last - first + 1);
    row.selectAfter(first, last);
    status("GI_AppMess_S_Copy");
    // From here on the clipboard reports memory records, and a later paste checks that kind.
    if (clip.kind() == datCh::KindAutoWrite)
        clip.relabel(datCh::KindMemory);
}

void cmcListRowOps::paste(datRowContext& row) {
    if (!row.cursorOnPage() || !clip.canPasteInto(row.kind))
        return;
    // The space counts the rows from the cursor to the page's last row, inclusive. With cursor 95
    // and pageLast 99 it is 5. A larger clip asks first and is then cut to fit.
    const int space = row.pageLast - row.cursor + 1;
    if (space < clip.count() && !confirm("GI_AppMess_Conv_Overflow_Paste"))
        return;
    // The last row written for an 8-record clip with space 5 is 95 + 5 - 1 = 99. The overwrite
    // question is asked only if one of rows 95..99 is used.
    const int last = row.cursor + std::min(clip.count(), space) - 1;
    if (anyUsed(row.kind, row.cursor, last) && !confirm("GI_AppMess_Conv_Overwrite"))
        return;
    clip.paste(data.image(), row.kind, row.cursor, last - row.cursor + 1);
    send(cmcEventId::ChannelsChanged);
    post(cmcEventId::RedrawAll);
    row.selectAfter(row.cursor, last);
    status("GI_AppMess_S_Paste");
}

void cmcListRowOps::swapNeighbour(int kind, int first, int last, int step) {
    // The neighbour row is saved, the block is shifted by step, and the saved row goes into the
    // slot the block left. With rows 4..6 and step -1: row 3 is saved, rows 4..6 go to 3..5, and
    // the old row 3 lands in 6. With step 1, row 7 is saved, the block goes to 5..7, and the old
    // row 7 lands in 4.
    const int neighbourRow = step < 0 ? first - 1 : last + 1;
    datClipCh neighbour;
    datClipCh block;
    neighbour.copy(data.image(), kind, neighbourRow, 1);
    block.copy(data.image(), kind, first, last - first + 1);
    block.paste(data.image(), kind, first + step, last - first + 1);
    neighbour.paste(data.image(), kind, step < 0 ? last : first, 1);
}

void cmcListRowOps::moveUp(datRowContext& row) {
    int first = 0;
    int last = 0;
    // The block moves only if a row above it is still on the page. ChannelsChanged is sent either
    // way.
    if (row.block(first, last) && row.pageFirst < first) {
        swapNeighbour(row.kind, first, last, -1);
        row.selectAfter(first - 1, last - 1);
        // The cursor goes to the block's new first row.
        row.cursor = first - 1;
    }
    send(cmcEventId::ChannelsChanged);
}

void cmcListRowOps::moveDown(datRowContext& row) {
    int first = 0;
    int last = 0;
    if (row.block(first, last) && last < row.pageLast) {
        swapNeighbour(row.kind, first, last, 1);
        row.selectAfter(first + 1, last + 1);
        // The cursor goes to the block's new last row.
        row.cursor = last + 1;
    }
    send(cmcEventId::ChannelsChanged);
}

void cmcListRowOps::clear(datRowContext& row) {
    int first = 0;
    int last = 0;
    // Clear always asks. Remove and insert ask only when used records would be lost.
    if (!row.block(first, last) || !confirm("GI_AppMess_Conv_Clear"))
        return;
    clearRecords(row.kind, first, last);
    send(cmcEventId::ChannelsChanged);
    // Each cleared record gets its own redraw before the page-wide redraw.
    for (int n = first; n <= last; ++n)
        post(cmcEventId::RedrawRecord, n);
    post(cmcEventId::RedrawAll);
    status("GI_AppMess_S_Clear");
}

void cmcListRowOps::remove(datRowContext& row) {
    int first = 0;
    int last = 0;
    if (!row.block(first, last))
        return;
    if (anyUsed(row.kind, first, last) && !confirm("GI_AppMess_Conv_Delete"))
        return;
    const int length = last - first + 1;
    // The rows after the block close the gap. For block 10..12 on a page ending at 99, rows 13..99
    // (87 records) move to 10..96, and 97..99 are then reset from the template.
    moveRecords(row.kind, last + 1, first, row.pageLast - last);
    clearRecords(row.kind, row.pageLast - length + 1, row.pageLast);
    row.dropSelection = true;
    row.cursor = first;
    send(cmcEventId::ChannelsChanged);
    post(cmcEventId::RedrawAll);
    status("GI_AppMess_S_Delete");
}

void cmcListRowOps::insert(datRowContext& row) {
    int first = 0;
    int last = 0;
    if (!row.block(first, last))
        return;
    const int length = last - first + 1;
    // Insert pushes the last length rows off the page, so it asks only when one of those rows is
    // used.
    if (anyUsed(row.kind, row.pageLast - length + 1, row.pageLast) &&
        !confirm("GI_AppMess_Conv_Overflow"))
        return;
    // Rows first..pageLast-length move down by length. For block 10..12 with pageLast 99, 87
    // records go from 10 to 13 and end at 99, and rows 10..12 are then reset.
    moveRecords(row.kind, first, first + length, row.pageLast - length - first + 1);
    clearRecords(row.kind, first, last);
    row.selectAfter(first, last);
    send(cmcEventId::ChannelsChanged);
    post(cmcEventId::RedrawAll);
    status("GI_AppMess_S_Insert");
}

// A link's rows follow its set of edges: removing the cursor row's edge is all it takes.
void cmcListRowOps::removeLinkEntry(datRowContext& row) {
    int first = 0;
    int last = 0;
    if (!row.cursorOnPage() || !row.block(first, last))
        return;
    if (anyUsed(row.kind, first, last) && !confirm("GI_AppMess_Conv_Delete"))
        return;
    // Only the cursor row's record changes: its memberFlag is zeroed and it is stored in place.
    // The question above still covers the whole selected block.
    datCh entry(&data.image());
    entry.load(row.kind, row.cursor);
    entry.memberFlag = 0;
    entry.store();
    row.dropSelection = true;
    row.cursor = first;
    post(cmcEventId::RedrawAll);
    status("GI_AppMess_S_Delete");
}
