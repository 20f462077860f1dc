// SPDX-License-Identifier: GPL-3.0-or-later
#include "datRowContext.h"

#include "MemoryMap.h"
#include "datCh.h"

#include <algorithm>
#include <iterator>

namespace {

// The span of record numbers a kind's pages cover when no narrower page applies, and the flag bits
// of that kind.
struct KindLimits {
    int lowest;
    int highest;
    int flags;
};

constexpr int RowOperations = 1;

// By record kind 0 .. 5.
constexpr KindLimits Limits[] = {
    {0, 0, 0},
    {0, mm::MemoryChannels - 1, RowOperations},
    {0, mm::Banks* mm::BankPositions - 1, RowOperations},
    {0, mm::ScanEdges - 1, RowOperations},
    {0, mm::ScanEdges - 1, RowOperations},
    {0, mm::AutoWriteChannels - 1, RowOperations},
};

// A kind below 0 or past the table falls back to entry 0, which spans only record 0 and has no
// flags, so such pages offer no row operations.
const KindLimits& limitsOf(int kind) {
    return kind >= 0 && kind < int(std::size(Limits)) ? Limits[kind] : Limits[0];
}

} // namespace

bool datRowContext::allowsRowOperations(int kind) {
    return limitsOf(kind).flags & RowOperations;
}

datRowContext datRowContext::forPage(int kind, int cursor, int bank) {
    datRowContext row;
    row.kind = kind;
    row.cursor = cursor;
    row.bank = bank;
    row.pageFirst = limitsOf(kind).lowest;
    row.pageLast = limitsOf(kind).highest;
    if (kind == datCh::KindMemory) {
        // A memory page is the block of mm::BankPositions channels that holds the cursor, aligned
        // to a multiple of it; with the 100 positions of a bank, cursor 237 gives the page 200 ..
        // 299.
        row.pageFirst = cursor / mm::BankPositions * mm::BankPositions;
        row.pageLast = row.pageFirst + mm::BankPositions - 1;
    } else if (kind == datCh::KindBank) {
        // A bank page always spans the positions of one bank, whichever `bank` is given.
        row.pageFirst = 0;
        row.pageLast = mm::BankPositions - 1;
    } else if (kind == datCh::KindScanLink) {
        // A scan link page is the rows of the cursor's link: with 26 rows per link, cursor 60
        // gives 52 .. 77.
        row.pageFirst = cursor / datCh::ScanLinkRows * datCh::ScanLinkRows;
        row.pageLast = row.pageFirst + datCh::ScanLinkRows - 1;
    }
    return row;
}

// The ends may come in either order; they are stored lowest first.
void datRowContext::select(int first, int last) {
    selectionValid = true;
    selectionFirst = std::min(first, last);
    selectionLast = std::max(first, last);
}

// The selection, or the cursor row, is cut to the page: with page 200 .. 299, a selection 250 ..
// 320 gives 250 .. 299, and a cursor of 310 with no selection gives 310 .. 299, so false.
bool datRowContext::block(int& first, int& last) const {
    first = std::max(selectionValid ? selectionFirst : cursor, pageFirst);
    last = std::min(selectionValid ? selectionLast : cursor, pageLast);
    return first <= last;
}

// Only recorded here; the page reads it after the command and selects the rows.
void datRowContext::selectAfter(int first, int last) {
    reselect = true;
    reselectFirst = first;
    reselectLast = last;
}
