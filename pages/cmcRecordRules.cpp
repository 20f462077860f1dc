// SPDX-License-Identifier: GPL-3.0-or-later
#include "cmcRecordRules.h"

#include "MemoryMap.h"
#include "cmcEeprom.h"
#include "datCh.h"

namespace {

constexpr int NoDestination = 16;
constexpr int BroadcastBand = 1;
constexpr int AirBand = 5;

// The record codecs bind to a mutable image, but loading only reads it.
datCh reader(const cmcEeprom& image) {
    return datCh(const_cast<cmcEeprom*>(&image));
}

} // namespace

bool cmcRecordRules::warning(uint32_t f) const {
    // For this destination there are no warnings at all, although the errors in frequencyBits
    // still apply.
    if (dest.destination() == NoDestination)
        return false;
    // A frequency that fails validFrequency warns here and also raises an error through
    // stepOrBandError.
    if (!indDestination::validFrequency(f))
        return true;
    if (dest.cellularRestriction() && indDestination::inCellularSetA(f))
        return true;
    // A listed range warns only while expansion is off.
    return dest.inListedRange(f) && !dest.expansionOn();
}

bool cmcRecordRules::aboveUpperLimit(uint32_t f) {
    return f >= indDestination::UpperLimit;
}

bool cmcRecordRules::stepOrBandError(uint32_t f, int step) const {
    if (!indDestination::validFrequency(f))
        return true;
    const int band = dest.bandOf(f);
    // Each restricted step is valid in its one band only: Step9k outside BroadcastBand, or
    // Step8_33k outside AirBand, is an error, while other steps pass in any valid band.
    return (step == datCh::Step9k && band != BroadcastBand) ||
           (step == datCh::Step8_33k && band != AirBand);
}

bool cmcRecordRules::cellularWideError(uint32_t f, int mode) const {
    // This holds only under the cellular restriction, for an effective WFM mode, with the
    // frequency in set B but not in set A.
    return dest.cellularRestriction() && indDestination::effectiveMode(f, mode) == datCh::ModeWFM &&
           indDestination::inCellularSetB(f) && !indDestination::inCellularSetA(f);
}

bool cmcRecordRules::bankConflict(const cmcEeprom& image, int bankGroup, int bankPosition) {
    // A group or position out of range never counts as a conflict, and bankEntry is never called
    // with it.
    return bankGroup >= 0 && bankGroup < mm::Banks && bankPosition >= 0 &&
           bankPosition < mm::BankPositions &&
           image.bankEntry(bankGroup, bankPosition) == mm::BankEntryConflict;
}

int cmcRecordRules::frequencyBits(uint32_t f, int step, int mode) const {
    // Warning and Error are separate bits, so one frequency can set both: an invalid frequency
    // gives 3, or 2 on NoDestination.
    int bits = warning(f) ? Warning : 0;
    if (aboveUpperLimit(f) || stepOrBandError(f, step) || cellularWideError(f, mode))
        bits |= Error;
    return bits;
}

int cmcRecordRules::channelBits(const datCh& record) const {
    // An unused record contributes 0.
    return record.inUse() ? frequencyBits(record.frequency, record.step, record.mode) : 0;
}

int cmcRecordRules::memoryGroup(const cmcEeprom& image, int group) const {
    datCh record = reader(image);
    int bits = 0;
    // Group g covers channels g*100 .. g*100+99, cut off at MemoryChannels for a partial last
    // group.
    for (int n = group * GroupSize; n < (group + 1) * GroupSize && n < mm::MemoryChannels; ++n) {
        record.load(datCh::KindMemory, n);
        bits |= channelBits(record);
        // The bank conflict error is added on top of a channel's frequency bits, and only for
        // records in use.
        if (record.inUse() && bankConflict(image, record.bankGroup, record.bankPosition))
            bits |= Error;
    }
    return bits;
}

int cmcRecordRules::bank(const cmcEeprom& image, int bankNumber) const {
    datCh record = reader(image);
    int bits = 0;
    for (int p = 0; p < mm::BankPositions; ++p) {
        const uint16_t channel = image.bankEntry(bankNumber, p);
        // Entries at or above MemoryChannels are not loaded as channels and are skipped.
        if (channel >= mm::MemoryChannels)
            continue;
        record.load(datCh::KindMemory, channel);
        bits |= channelBits(record);
    }
    return bits;
}

int cmcRecordRules::scanEdges(const cmcEeprom& image) const {
    datCh record = reader(image);
    int bits = 0;
    for (int n = 0; n < mm::ScanEdges; ++n) {
        record.load(datCh::KindScanEdge, n);
        if (!record.inUse())
            continue;
        // A scan edge is checked at both its low edge and its frequency, with the same step and
        // mode.
        bits |= frequencyBits(record.lowEdge, record.step, record.mode);
        bits |= frequencyBits(record.frequency, record.step, record.mode);
    }
    return bits;
}

int cmcRecordRules::autoWrite(const cmcEeprom& image) const {
    datCh record = reader(image);
    int bits = 0;
    for (int n = 0; n < mm::AutoWriteChannels; ++n) {
        record.load(datCh::KindAutoWrite, n);
        // Each auto-write slot is judged through channelBits like a memory channel, but without
        // the bank conflict check.
        bits |= channelBits(record);
    }
    return bits;
}
