// SPDX-License-Identifier: GPL-3.0-or-later
#include "cmcEeprom.h"

#include "MemoryMap.h"
#include "cmcDefaultImages.h"
#include "cmcFatal.h"

#include <algorithm>
#include <cstring>

void cmcEeprom::resize(int32_t n) {
    data.assign(static_cast<size_t>(std::max<int32_t>(n, 0)), 0);
}

void cmcEeprom::fill(uint8_t value) {
    std::fill(data.begin(), data.end(), value);
}

void cmcEeprom::setByte(int32_t address, uint8_t value) {
    if (!isValidAddress(address))
        cmcFatal::stop("Out of EEPROM image address (SetByte).");
    data[static_cast<size_t>(address)] = value;
}

uint8_t cmcEeprom::getByte(int32_t address) const {
    if (!isValidAddress(address))
        cmcFatal::stop("Out of EEPROM image address (GetByte).");
    return data[static_cast<size_t>(address)];
}

bool cmcEeprom::blockFits(int32_t address, int32_t count) const {
    // The sum is done in 64 bits so that a large count cannot overflow past the check. A count of
    // 0 or below copies nothing.
    return address >= 0 && address < size() && count >= 1 &&
           static_cast<int64_t>(address) + count <= size();
}

void cmcEeprom::writeBlock(int32_t address, const uint8_t* source, int32_t count) {
    if (blockFits(address, count))
        std::memcpy(data.data() + address, source, static_cast<size_t>(count));
}

void cmcEeprom::readBlock(int32_t address, uint8_t* destination, int32_t count) const {
    if (blockFits(address, count))
        std::memcpy(destination, data.data() + address, static_cast<size_t>(count));
}

bool cmcEeprom::formatAccepted(bool checkSignature) const {
    // Size is checked first, so reading FormatRevision and the 16 signature bytes stays inside the
    // vector.
    if (size() < mm::ReceiverSize || data[mm::FormatRevision] >= 2)
        return false;
    return !checkSignature ||
           std::memcmp(data.data() + mm::Signature, mm::SignatureText, mm::SignatureSize) == 0;
}

void cmcEeprom::loadTemplate(int destination) {
    if (size() < mm::ImageSize)
        resize(mm::ImageSize);
    // Only the receiver area is overwritten; bytes from ReceiverSize up to BankIndexBase keep
    // their old values.
    writeBlock(0, cmcDefaultImages::image(destination).bytes(), mm::ReceiverSize);
    const int indexBytes = 2 * mm::Banks * mm::BankPositions;
    // 2 × 22 × 100 = 4400 bytes from 0x8000 end exactly at ImageSize (0x9130), and each 0xFFFF
    // pair reads as BankEntryFree.
    std::fill_n(data.begin() + mm::BankIndexBase, indexBytes, uint8_t{0xFF});
}

void cmcEeprom::rebuildBankIndex() {
    const auto setEntry = [this](int address, uint16_t value) {
        setByte(address, static_cast<uint8_t>(value & 0xFF));
        setByte(address + 1, static_cast<uint8_t>(value >> 8));
    };
    for (int b = 0; b < mm::Banks; ++b)
        for (int p = 0; p < mm::BankPositions; ++p)
            setEntry(mm::bankIndexEntry(b, p), mm::BankEntryFree);
    // In a channel's first flag byte, bit 7 marks an unused channel and the low five bits hold the
    // bank group; the next byte holds the position.
    for (int n = 0; n < mm::MemoryChannels; ++n) {
        const uint8_t group = getByte(mm::channelFlags(n));
        const uint8_t position = getByte(mm::channelFlags(n) + 1);
        if ((group & 0x80) || (group & 0x1F) >= mm::Banks || position >= mm::BankPositions)
            continue;
        const int address = mm::bankIndexEntry(group & 0x1F, position);
        const uint16_t held = getByte(address) | getByte(address + 1) << 8;
        // Entries are little-endian. The first claim stores the channel number. Any later claim
        // finds a value below 0xFFFF and writes the conflict marker, which a third claim also sees
        // and keeps. Example: channels 5 and 9 both in bank 2, position 7, leave 0xFFFE.
        setEntry(address, held < mm::BankEntryFree ? mm::BankEntryConflict : uint16_t(n));
    }
}

uint16_t cmcEeprom::bankEntry(int bank, int position) const {
    if (bank < 0 || bank >= mm::Banks || position < 0 || position >= mm::BankPositions)
        return mm::BankEntryFree;
    const int address = mm::bankIndexEntry(bank, position);
    const uint16_t value = getByte(address) | getByte(address + 1) << 8;
    // Values from 1300 through 0xFFFD, which a rebuild never writes, read as free.
    return value == mm::BankEntryConflict || value < mm::MemoryChannels ? value : mm::BankEntryFree;
}
