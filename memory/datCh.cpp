// SPDX-License-Identifier: GPL-3.0-or-later
#include "datCh.h"

#include "MemoryMap.h"
#include "cmcEeprom.h"

#include <algorithm>

namespace {

// Limits are in Hz. edgeSet compares them with stored edges, which hold three times the frequency.
constexpr uint32_t LowerLimit = 100000;
constexpr uint32_t UpperLimit = 1310000000;
// Canceller nibble value that load and store treat as the vsc flag rather than as a canceller
// setting.
constexpr int VscNibble = 4;
// Order in which chooseRasters and firstFit try rasters. 9k comes first, so a value that fits both
// 9k and 5k, such as 18000, gets 9k.
constexpr int RasterOrder[] = {datCh::Raster9k, datCh::Raster5k, datCh::Raster6_25k,
                               datCh::Raster8_33k};

// Clamps to 0xFFFFFFFF instead of keeping only the low 32 bits.
uint32_t saturated(uint64_t value) {
    return static_cast<uint32_t>(std::min<uint64_t>(value, 0xFFFFFFFFu));
}

// Zero fits every raster, because 0 % n is 0, so a zero offset or edge never limits the choice.
bool fits(uint32_t value, int raster) {
    switch (raster) {
    case datCh::Raster9k:
        return value % 9000 == 0;
    case datCh::Raster5k:
        return value % 5000 == 0;
    case datCh::Raster6_25k:
        return value % 6250 == 0;
    default: // 8.33 kHz channels are written with a last digit of 3 or 6
        return value % 8333 == 0 || value % 10 == 3 || value % 10 == 6;
    }
}

int firstFit(uint32_t value) {
    for (int raster : RasterOrder)
        if (fits(value, raster))
            return raster;
    // When no raster fits, 5k is used and encode then truncates the value down to a multiple of 5
    // kHz.
    return datCh::Raster5k;
}

// Only blank to "_" can be stored; small letters become capitals, anything else a blank.
uint8_t nameCode(char c) {
    // Gives a 6-bit code from 0 to 63: ' ' is 0 and 'A' is 33, and 'a' also becomes 33.
    if (c >= 'a' && c <= 'z')
        c = static_cast<char>(c - 'a' + 'A');
    if (c < ' ' || c > '_')
        c = ' ';
    return static_cast<uint8_t>(c - ' ');
}

bool numberValid(int kind, int number) {
    // An unknown kind keeps highest at -1, so every number is rejected. Scan-link numbers count
    // ScanLinkRows entries per link.
    int highest = -1;
    switch (kind) {
    case datCh::KindMemory:
    case datCh::KindBank:
        highest = mm::MemoryChannels - 1;
        break;
    case datCh::KindScanEdge:
        highest = mm::ScanEdges - 1;
        break;
    case datCh::KindScanLink:
        highest = mm::ScanLinks * datCh::ScanLinkRows - 1;
        break;
    case datCh::KindAutoWrite:
        highest = mm::AutoWriteChannels - 1;
        break;
    case datCh::KindBandDefault:
        highest = mm::BandLayoutRecords - 1;
        break;
    }
    return number >= 0 && number <= highest;
}

} // namespace

void datCh::reset() {
    // Default construction clears every field; the image pointer is saved and passed back so the
    // record stays bound to its image.
    cmcEeprom* keep = image;
    *this = datCh(keep);
}

void datCh::load(int loadKind, int loadNumber) {
    // Resetting first leaves the fields a load does not read at their defaults. Kind and number
    // are stored even when invalid, so a later store() with KindNone uses them and rejects them
    // again.
    reset();
    kind = loadKind;
    number = loadNumber;
    if (!image || !numberValid(kind, number))
        return;
    switch (kind) {
    case KindMemory:
    case KindBank:
        loadChannel(mm::memoryChannel(number));
        loadChannelFlags(number);
        break;
    case KindScanEdge:
        loadScanEdge(number);
        break;
    case KindScanLink:
        loadScanLink(number);
        break;
    case KindAutoWrite:
        loadAutoWrite(number);
        break;
    case KindBandDefault:
        loadBandDefault(number);
        break;
    }
}

void datCh::store(int storeKind, int storeNumber) {
    // KindNone writes back to the kind and number of the last load.
    if (storeKind == KindNone) {
        storeKind = kind;
        storeNumber = number;
    }
    if (!image || !numberValid(storeKind, storeNumber))
        return;
    // KindBandDefault passes numberValid but matches no case here, so nothing is written; band
    // defaults are written only by storeBandDefault.
    switch (storeKind) {
    case KindMemory:
    case KindBank:
        storeChannel(mm::memoryChannel(storeNumber));
        storeChannelFlags(storeNumber);
        break;
    case KindScanEdge:
        storeScanEdge(storeNumber);
        break;
    case KindScanLink:
        storeScanLink(storeNumber);
        break;
    case KindAutoWrite:
        storeAutoWrite(storeNumber);
        break;
    }
}

uint32_t datCh::word32(int address) const {
    uint32_t value = 0;
    // Little-endian: the byte at address is the least significant.
    for (int i = 3; i >= 0; --i)
        value = value << 8 | image->getByte(address + i);
    return value;
}

void datCh::setWord32(int address, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        image->setByte(address + i, static_cast<uint8_t>(value >> (8 * i)));
}

void datCh::loadChannel(int base) {
    uint8_t b[11];
    for (int i = 0; i < 11; ++i)
        b[i] = image->getByte(base + i);
    // Byte 2 holds the top four bits of the 20-bit count in its low nibble, the frequency raster
    // in bits 4–5 and the offset raster in bits 6–7.
    frequencyRaster = (b[2] >> 4) & 3;
    offsetRaster = b[2] >> 6;
    frequency = decode(b[0] | b[1] << 8 | (b[2] & 0x0F) << 16, frequencyRaster);
    offset = decode(b[5] | b[6] << 8, offsetRaster);
    step = b[3] & 0x0F;
    mode = (b[3] >> 4) & 3;
    attenuator = (b[3] >> 6) & 1;
    afFilter = b[3] >> 7;
    toneMode = b[4] & 0x0F;
    duplex = (b[4] >> 4) & 3;
    toneIndex = b[7];
    dtcsIndex = b[8] & 0x7F;
    dtcsPolarity = b[8] >> 7;
    const int nibble = b[10] & 0x0F;
    vsc = nibble == VscNibble;
    canceller = vsc ? 0 : nibble;
    // The train frequency is stored in tens as 9 bits: byte 9 holds the upper eight and bit 7 of
    // byte 10 the lowest. Example: b[9] = 150 with that bit set gives (300 + 1) × 10 = 3010.
    trainFrequency = ((b[9] * 2u) + (b[10] >> 7)) * 10;
}

void datCh::storeChannel(int base) {
    // Rasters are recomputed from the values on every store, so the rasters read by a load are not
    // kept.
    chooseRasters(frequency, offset, frequencyRaster, offsetRaster);
    // Example: 145500000 with offset 600000 both fit 5k, giving count 29100 and offset count 120.
    const uint32_t count = encode(frequency, frequencyRaster) & 0xFFFFF;
    // An offset beyond the 16-bit count keeps the largest count rather than wrapping to a
    // small one.
    const uint32_t offsetCount = std::min<uint32_t>(encode(offset, offsetRaster), 0xFFFF);
    // When a canceller is set without vsc, the tone mode is stored as 0.
    const int storedTone = (!vsc && canceller != 0) ? 0 : toneMode;
    // The division drops the last digit: 3015 is stored as 301 and loads back as 3010.
    const uint32_t train = trainFrequency / 10;
    uint8_t b[11];
    b[0] = count & 0xFF;
    b[1] = (count >> 8) & 0xFF;
    b[2] = static_cast<uint8_t>((count >> 16) | frequencyRaster << 4 | offsetRaster << 6);
    b[3] = static_cast<uint8_t>((step & 0x0F) | (mode & 3) << 4 | (attenuator & 1) << 6 |
                                (afFilter & 1) << 7);
    b[4] = static_cast<uint8_t>((storedTone & 0x0F) | (duplex & 3) << 4);
    b[5] = offsetCount & 0xFF;
    b[6] = offsetCount >> 8;
    b[7] = static_cast<uint8_t>(toneIndex);
    b[8] = static_cast<uint8_t>((dtcsIndex & 0x7F) | (dtcsPolarity & 1) << 7);
    b[9] = static_cast<uint8_t>(train >> 1);
    b[10] = static_cast<uint8_t>((vsc ? VscNibble : canceller & 0x0F) | (train & 1) << 7);
    image->writeBlock(base, b, 11);
}

void datCh::loadChannelFlags(int n) {
    const uint8_t first = image->getByte(mm::channelFlags(n));
    setInUse(!(first & 0x80));
    // Bit 6 loads as skip 3 whatever bit 5 holds; bit 5 alone loads as 1.
    skip = (first & 0x40) ? 3 : (first & 0x20) ? 1 : 0;
    bankGroup = first & 0x1F;
    bankPosition = image->getByte(mm::channelFlags(n) + 1);
    // A group of 22 to 31, or an unused channel, loads as NoBank at position 0.
    if (bankGroup >= mm::Banks || !inUse()) {
        bankGroup = NoBank;
        bankPosition = 0;
    }
    // The name fills bytes 11 to 15 of the channel record: 40 bits read most significant first,
    // with six 6-bit codes in the lowest 36 bits and the top four bits ignored.
    const int base = mm::memoryChannel(n) + 11;
    uint64_t bits = 0;
    for (int i = 0; i < 5; ++i)
        bits = bits << 8 | image->getByte(base + i);
    for (int i = 0; i < 6; ++i)
        name[i] = static_cast<char>(((bits >> (6 * (5 - i))) & 0x3F) + ' ');
}

void datCh::storeChannelFlags(int n) {
    uint64_t bits = 0;
    // The first character ends up as the most significant code, matching the order that
    // loadChannelFlags reads.
    for (char c : name)
        bits = bits << 6 | nameCode(c);
    const int base = mm::memoryChannel(n) + 11;
    for (int i = 0; i < 5; ++i)
        image->setByte(base + i, static_cast<uint8_t>(bits >> (8 * (4 - i))));
    const int position = bankGroup >= mm::Banks ? 0 : bankPosition;
    // Bit 0 of skip goes to flag bit 5 and bit 1 to flag bit 6; bit 7 is set for an unused
    // channel.
    const uint8_t first = static_cast<uint8_t>((bankGroup & 0x1F) | (inUse() ? 0 : 0x80) |
                                               (skip & 1) << 5 | ((skip >> 1) & 1) << 6);
    image->setByte(mm::channelFlags(n), first);
    image->setByte(mm::channelFlags(n) + 1, static_cast<uint8_t>(position));
}

// An edge counts only when its value lies within the limits and its not-set flag is clear.
bool datCh::edgeSet(uint32_t stored, int flagAddress) const {
    // In stored units the accepted range is 300000 up to, but not including, 3930000000, which is
    // 100 kHz to under 1310 MHz.
    return stored >= 3 * LowerLimit && stored < 3 * UpperLimit &&
           !(image->getByte(flagAddress) & 0x80);
}

void datCh::loadScanEdge(int n) {
    const int base = mm::scanEdge(n);
    const uint32_t low = word32(base);
    const uint32_t high = word32(base + 4);
    lowEdge = low / 3;
    frequency = high / 3;
    const int flagBase = mm::scanEdgeFlags(n);
    // The edge counts as in use only when both its low and its high value pass.
    setInUse(edgeSet(low, flagBase) && edgeSet(high, flagBase + 2));
    const uint8_t b8 = image->getByte(base + 8);
    const uint8_t b9 = image->getByte(base + 9);
    step = b8 & 0x0F;
    mode = b8 >> 4;
    lowEdgeRaster = b9 & 3;
    frequencyRaster = (b9 >> 2) & 3;
    attenuator = (b9 >> 4) & 3;
    // Scan-edge names are raw bytes, unlike the 6-bit channel names.
    for (int i = 0; i < 6; ++i)
        name[i] = static_cast<char>(image->getByte(base + 10 + i));
}

void datCh::storeScanEdge(int n) {
    const int base = mm::scanEdge(n);
    const bool used = inUse();
    // An unused edge is stored with zero values and with the not-set bit on both flag bytes, so
    // both edgeSet checks fail on the next load.
    const uint32_t low = used ? lowEdge : 0;
    const uint32_t high = used ? frequency : 0;
    const int flagBase = mm::scanEdgeFlags(n);
    for (int i : {0, 2}) {
        const uint8_t flag = image->getByte(flagBase + i);
        image->setByte(flagBase + i, static_cast<uint8_t>(used ? flag & 0x7F : flag | 0x80));
    }
    int unusedRaster = 0;
    // An offset of 0 fits every raster, so each value alone decides its raster; unusedRaster is
    // discarded.
    chooseRasters(low, 0, lowEdgeRaster, unusedRaster);
    chooseRasters(high, 0, frequencyRaster, unusedRaster);
    // Saturation holds 3 × value at 0xFFFFFFFF for values above 1431655765 Hz instead of letting
    // it wrap.
    setWord32(base, saturated(3ull * low));
    setWord32(base + 4, saturated(3ull * high));
    image->setByte(base + 8, static_cast<uint8_t>((step & 0x0F) | (mode & 0x0F) << 4));
    image->setByte(base + 9, static_cast<uint8_t>(lowEdgeRaster | frequencyRaster << 2 |
                                                  (attenuator & 3) << 4));
    for (int i = 0; i < 6; ++i)
        image->setByte(base + 10 + i, static_cast<uint8_t>(used ? name[i] : ' '));
}

void datCh::loadScanLink(int entry) {
    flags = 0;
    memberEdge = NoEdge;
    // entry = link × ScanLinkRows + row. Row 0 loads nothing and leaves memberEdge at NoEdge.
    const int row = entry % ScanLinkRows;
    if (row == 0)
        return;
    const uint32_t members = word32(mm::scanLinkMembers(entry / ScanLinkRows));
    int seen = 0;
    for (int edge = 0; edge < mm::ScanEdges; ++edge) {
        // Row r selects the r-th set bit of the mask, counting from edge 0. Example: with edges 1
        // to 24 set, row 3 gives edge 3. With fewer than r members, nothing is found and flags
        // stay 0.
        if (!(members >> edge & 1) || ++seen < row)
            continue;
        const int base = mm::scanEdge(edge);
        const uint32_t low = word32(base);
        const uint32_t high = word32(base + 4);
        memberEdge = edge;
        memberFlag = 1;
        lowEdge = low / 3;
        frequency = high / 3;
        const int flagBase = mm::scanEdgeFlags(edge);
        // InUse is always set for a found member; the two valid bits come from that edge's own
        // limits and flags.
        flags = InUse | (edgeSet(low, flagBase) ? LowEdgeValid : 0) |
                (edgeSet(high, flagBase + 2) ? HighEdgeValid : 0);
        for (int i = 0; i < 6; ++i)
            name[i] = static_cast<char>(image->getByte(base + 10 + i));
        return;
    }
}

void datCh::storeScanLink(int entry) {
    // Only the membership bit changes, and the edge's own record is left as it is. NoEdge or an
    // out-of-range edge leaves the mask untouched.
    if (memberEdge < 0 || memberEdge >= mm::ScanEdges)
        return;
    const int address = mm::scanLinkMembers(entry / ScanLinkRows);
    uint32_t members = word32(address);
    const uint32_t bit = 1u << memberEdge;
    // memberFlag 1 adds the edge; any other value removes it.
    members = memberFlag == 1 ? members | bit : members & ~bit;
    setWord32(address, members);
}

void datCh::loadAutoWrite(int n) {
    loadChannel(mm::autoWrite(n));
    // One bit per channel, where a set bit means empty, so 200 channels take 25 bytes. Example:
    // channel 13 is bit 5 of byte 1.
    const uint8_t map = image->getByte(mm::AutoWriteEmptyMap + n / 8);
    setInUse(!(map >> (n % 8) & 1));
    bankGroup = NoBank;
    bankPosition = 0;
}

void datCh::storeAutoWrite(int n) {
    storeChannel(mm::autoWrite(n));
    const int address = mm::AutoWriteEmptyMap + n / 8;
    const uint8_t bit = static_cast<uint8_t>(1 << (n % 8));
    const uint8_t map = image->getByte(address);
    image->setByte(address, static_cast<uint8_t>(inUse() ? map & ~bit : map | bit));
}

void datCh::loadBandDefault(int n) {
    const int base = mm::bandDefault(n);
    // Bytes 0–3 and 4–7 hold three times the frequency and three times the offset.
    frequency = word32(base) / 3;
    offset = word32(base + 4) / 3;
    uint8_t b[16];
    image->readBlock(base, b, 16);
    // Bytes 8 to 15 hold single fields. The train frequency here is the full 16-bit value, not
    // tens as in channel records.
    step = b[8];
    toneIndex = b[9];
    dtcsIndex = b[10];
    frequencyRaster = b[11] & 0x0F;
    offsetRaster = b[11] >> 4;
    toneMode = b[12] & 0x0F;
    mode = (b[12] >> 4) & 3;
    duplex = b[12] >> 6;
    attenuator = b[13] & 1;
    dtcsPolarity = (b[13] >> 1) & 1;
    afFilter = (b[13] >> 2) & 1;
    vsc = (b[13] >> 4) == VscNibble;
    canceller = vsc ? 0 : b[13] >> 4;
    trainFrequency = b[14] | b[15] << 8;
    bankGroup = NoBank;
    bankPosition = 0;
}

void datCh::storeBandDefault(int n) {
    // The check is repeated here because store() does not dispatch band defaults.
    if (!image || !numberValid(KindBandDefault, n))
        return;
    chooseRasters(frequency, offset, frequencyRaster, offsetRaster);
    const int base = mm::bandDefault(n);
    setWord32(base, saturated(3ull * frequency));
    setWord32(base + 4, saturated(3ull * offset));
    uint8_t b[8];
    b[0] = static_cast<uint8_t>(step);
    b[1] = static_cast<uint8_t>(toneIndex);
    b[2] = static_cast<uint8_t>(dtcsIndex);
    b[3] = static_cast<uint8_t>(frequencyRaster | offsetRaster << 4);
    b[4] = static_cast<uint8_t>((toneMode & 0x0F) | (mode & 3) << 4 | (duplex & 3) << 6);
    b[5] = static_cast<uint8_t>((attenuator & 1) | (dtcsPolarity & 1) << 1 | (afFilter & 1) << 2 |
                                (vsc ? VscNibble : canceller & 0x0F) << 4);
    b[6] = trainFrequency & 0xFF;
    b[7] = (trainFrequency >> 8) & 0xFF;
    image->writeBlock(base + 8, b, 8);
}

datCh datCh::kindDefault(int kind, const datCh& bandDefault) {
    datCh record = bandDefault;
    record.kind = kind;
    // A scan-edge default keeps the band default's tone fields but starts with step and mode
    // unset, zero edges and not in use.
    if (kind == KindScanEdge) {
        record.step = StepUnset;
        record.mode = ModeUnset;
        record.attenuator = 2;
        record.lowEdge = 0;
        record.frequency = 0;
        record.setInUse(false);
    } else if (kind != KindAutoWrite) {
        // Every other kind except auto-write takes its low edge from the frequency.
        record.lowEdge = record.frequency;
    }
    return record;
}

void datCh::chooseRasters(uint32_t frequency, uint32_t offset, int& frequencyRaster,
                          int& offsetRaster) {
    // A raster shared by both values is preferred. Example: 118008333 with offset 600000 share
    // none, so the frequency gets 8.33k (its last digit is 3) and the offset gets 5k.
    for (int raster : RasterOrder) {
        if (fits(frequency, raster) && fits(offset, raster)) {
            frequencyRaster = offsetRaster = raster;
            return;
        }
    }
    frequencyRaster = firstFit(frequency);
    offsetRaster = firstFit(offset);
}

uint32_t datCh::encode(uint32_t value, int raster) {
    switch (raster) {
    case Raster5k:
        return value / 5000;
    case Raster6_25k:
        return value / 6250;
    case Raster8_33k: {
        const uint64_t thirds = 3ull * value;
        // Rounds thirds / 25000 to the nearest whole number, with an exact half rounding down.
        // Example: 118008333 gives 354024999, which is 14160 remainder 24999, so the count is
        // 14161; decode returns 354025000 / 3 = 118008333.
        return static_cast<uint32_t>(thirds / 25000 + (thirds % 25000 > 12500 ? 1 : 0));
    }
    default:
        // Any raster other than the three named ones divides by 9000.
        return value / 9000;
    }
}

// Counts from outside the codec may exceed what a frequency can hold; such values saturate
// far above the upper limit instead of wrapping into a band.
uint32_t datCh::decode(uint32_t count, int raster) {
    // Example: count 29100 at 5k decodes to 145500000.
    switch (raster) {
    case Raster5k:
        return saturated(count * 5000ull);
    case Raster6_25k:
        return saturated(count * 6250ull);
    case Raster8_33k:
        return saturated(count * 25000ull / 3);
    default:
        return saturated(count * 9000ull);
    }
}

// Unlike numberValid, bank numbers here are positions 0 to 99 and scan-link numbers are edges 0 to
// 24. An unknown kind returns false with highest set to -1.
bool datCh::kindRange(int kind, int& lowest, int& highest) {
    lowest = 0;
    switch (kind) {
    case KindMemory:
        highest = mm::MemoryChannels - 1;
        return true;
    case KindBank:
        highest = mm::BankPositions - 1;
        return true;
    case KindScanEdge:
    case KindScanLink:
        highest = mm::ScanEdges - 1;
        return true;
    case KindAutoWrite:
        highest = mm::AutoWriteChannels - 1;
        return true;
    case KindBandDefault:
        highest = mm::BandLayoutRecords - 1;
        return true;
    default:
        highest = -1;
        return false;
    }
}

int datCh::firstEmptyChannel(const cmcEeprom& image, int from) {
    // A negative from starts at 0. The result is -1 when no channel from there on is empty.
    for (int n = std::max(from, 0); n < mm::MemoryChannels; ++n)
        if (image.getByte(mm::channelFlags(n)) & 0x80)
            return n;
    return -1;
}

int datCh::emptyChannelCount(const cmcEeprom& image) {
    int count = 0;
    for (int n = 0; n < mm::MemoryChannels; ++n)
        count += (image.getByte(mm::channelFlags(n)) & 0x80) != 0;
    return count;
}
