// SPDX-License-Identifier: GPL-3.0-or-later
#include "datClipCh.h"

#include "MemoryMap.h"
#include "cmcEeprom.h"

datClipCh& datClipCh::global() {
    // Created on first use and shared by every caller for the rest of the run.
    static datClipCh clipboard;
    return clipboard;
}

void datClipCh::copy(cmcEeprom& image, int kind, int first, int count) {
    // While a paste is in progress, a copy leaves the clipboard's contents as they are.
    if (!isWriting)
        cmcClipCh::copy(image, kind, first, count);
}

// Walks back from the end of the order area while the byte before holds a valid channel, so
// `start` lands on the first entry of the trailing valid run. Example: with only the last three
// entries valid, row 0 reads AutoWriteOrderEnd - 2 and row 3 gives -1. The answer is the byte
// stored at that entry.
int datClipCh::autoWriteSlot(const cmcEeprom& image, int row) {
    int start = mm::AutoWriteOrderEnd + 1;
    while (start > mm::AutoWriteOrder && image.getByte(start - 1) < mm::AutoWriteChannels)
        --start;
    const int address = start + row;
    if (row < 0 || address > mm::AutoWriteOrderEnd)
        return -1;
    return image.getByte(address);
}

// Loading kind none first resets every field before the kind, number and unused state are set.
void datClipCh::loadEmpty(cmcEeprom& image, int kind, int number, datCh& target) {
    target.bind(&image);
    target.load(datCh::KindNone, 0);
    target.kind = kind;
    target.number = number;
    target.setInUse(false);
}

void datClipCh::loadBankEntry(cmcEeprom& image, int number, datCh& target) {
    // The number is bank * mm::BankPositions + position. An entry of mm::MemoryChannels or more
    // means the position is empty.
    const uint16_t channel =
        image.bankEntry(number / mm::BankPositions, number % mm::BankPositions);
    if (channel >= mm::MemoryChannels) {
        loadEmpty(image, datCh::KindBank, number, target);
        return;
    }
    target.bind(&image);
    target.load(datCh::KindBank, channel);
    // The record keeps the channel's data but carries no bank group.
    target.bankGroup = datCh::NoBank;
}

void datClipCh::loadOne(cmcEeprom& image, int kind, int number, datCh& target) {
    if (kind == datCh::KindBank) {
        loadBankEntry(image, number, target);
    } else if (kind == datCh::KindAutoWrite) {
        // Auto-write rows go through the slot stored at that row; a row past the valid entries
        // loads as empty.
        const int slot = autoWriteSlot(image, number);
        if (slot < 0)
            loadEmpty(image, kind, number, target);
        else
            cmcClipCh::loadOne(image, kind, slot, target);
    } else {
        cmcClipCh::loadOne(image, kind, number, target);
    }
}

int datClipCh::paste(cmcEeprom& image, int kind, int first, int count) {
    // The flag spans only the base paste, so copies are blocked for just that time.
    isWriting = true;
    const int pasted = cmcClipCh::paste(image, kind, first, count);
    isWriting = false;
    return pasted;
}

bool datClipCh::storeBankEntry(cmcEeprom& image, int number, const datCh& record) {
    const int bank = number / mm::BankPositions;
    const int position = number % mm::BankPositions;
    const uint16_t entry = image.bankEntry(bank, position);
    const bool placed = entry < mm::MemoryChannels;
    datCh target = record;
    target.bind(&image);
    // An unused record clears the channel at that position, if there is one; an empty position
    // needs nothing, and either way this succeeds.
    if (!record.inUse()) {
        if (placed) {
            target.load(datCh::KindBank, entry);
            target.setInUse(false);
            target.store();
        }
        return true;
    }
    // A position already holding a channel reuses it. Otherwise the first empty channel from 0 is
    // taken, and none being free fails the store.
    const int channel = placed ? entry : datCh::firstEmptyChannel(image, 0);
    if (channel < 0)
        return false;
    target.bankGroup = bank;
    target.bankPosition = position;
    target.store(datCh::KindBank, channel);
    return true;
}

bool datClipCh::storeOne(cmcEeprom& image, int kind, int number, const datCh& record) {
    // `scratch` is loaded with what the target holds before any store, for every kind.
    loadOne(image, kind, number, scratch);
    if (kind == datCh::KindBank)
        return storeBankEntry(image, number, record);
    return cmcClipCh::storeOne(image, kind, number, record);
}
