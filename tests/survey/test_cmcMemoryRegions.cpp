// SPDX-License-Identifier: GPL-3.0-or-later
#include "cmcGTex.h"
#include "cmcMemoryRegions.h"

#include <gtest/gtest.h>

namespace {

// An address and the label expected for it, which names the region and, for records, the record
// number.
struct RegionCase {
    int address;
    const char* label;
};

// Each case sits on one side of a region border. Memory channels 0 .. 1299 end at 0x513F, and
// 0x5140 divided by 1300 gives 16 bytes a channel. The flags run from 0x5F80 to 0x69A7, which
// gives 2 bytes a channel. Bank B's index starts 0xC8, or 200 bytes, after bank A's.
class MemoryRegions : public testing::TestWithParam<RegionCase> {};

TEST_P(MemoryRegions, NamesTheRegionAndRecordOfAnAddress) {
    // The address is printed in hex so that a failing border is easy to find in the map.
    EXPECT_EQ(cmcMemoryRegions::label(cmcGTex::app(), GetParam().address), GetParam().label)
        << std::hex << GetParam().address;
}

// Both sides of every border of the memory map.
INSTANTIATE_TEST_SUITE_P(
    Borders, MemoryRegions,
    testing::Values(
        RegionCase{0x0000, "Memory CH 0"}, RegionCase{0x513F, "Memory CH 1299"},
        RegionCase{0x5140, "Auto-write CH 0"}, RegionCase{0x5DBF, "Auto-write CH 199"},
        RegionCase{0x5DC0, "Scan edge 0"}, RegionCase{0x5F4F, "Scan edge 24"},
        RegionCase{0x5F50, "Receiver only"}, RegionCase{0x5F7F, "Receiver only"},
        RegionCase{0x5F80, "Memory CH flags 0"}, RegionCase{0x69A7, "Memory CH flags 1299"},
        RegionCase{0x69A8, "Scan edge flags 0"}, RegionCase{0x6A0B, "Scan edge flags 24"},
        RegionCase{0x6A0C, "Receiver only"}, RegionCase{0x6A10, "Auto-write empty map"},
        RegionCase{0x6A28, "Auto-write empty map"}, RegionCase{0x6A29, "Receiver only"},
        RegionCase{0x6A30, "Auto-write order"}, RegionCase{0x6AF7, "Auto-write order"},
        RegionCase{0x6AF8, "Receiver only"}, RegionCase{0x6B00, "Band default 0"},
        RegionCase{0x6BAF, "Band default 10"}, RegionCase{0x6BB0, "Common settings"},
        RegionCase{0x6C2B, "Common settings"}, RegionCase{0x6C2C, "Scan link members 0"},
        RegionCase{0x6C53, "Scan link members 9"}, RegionCase{0x6C54, "Receiver only"},
        RegionCase{0x6D00, "Comment"}, RegionCase{0x6D10, "Bank name A"},
        RegionCase{0x6DBF, "Bank name Y"}, RegionCase{0x6DC0, "Scan link name 0"},
        RegionCase{0x6E0F, "Scan link name 9"}, RegionCase{0x6E10, "Receiver only"},
        RegionCase{0x6E40, "Format revision"}, RegionCase{0x6E41, "Receiver only"},
        RegionCase{0x6E50, "Signature"}, RegionCase{0x6E5F, "Signature"},
        RegionCase{0x6E60, "Program work area"}, RegionCase{0x7FFF, "Program work area"},
        RegionCase{0x8000, "Bank index A"}, RegionCase{0x80C8, "Bank index B"},
        RegionCase{0x912F, "Bank index Y"}));

} // namespace
