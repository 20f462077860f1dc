// SPDX-License-Identifier: GPL-3.0-or-later
#include "cmcLinkEntry.h"

#include "MemoryMap.h"
#include "cmcPageData.h"

bool cmcLinkEntry::valid(int record) {
    // A record is link × ScanLinkRows + row, so the valid records run from 0 to ScanLinks ×
    // ScanLinkRows - 1.
    return record >= 0 && record < mm::ScanLinks * datCh::ScanLinkRows;
}

datCh cmcLinkEntry::load(cmcPageData& data, int record) {
    // A new entry bound to the image on each call, so it reflects the image as it now stands.
    datCh entry(&data.image());
    entry.load(datCh::KindScanLink, record);
    return entry;
}
