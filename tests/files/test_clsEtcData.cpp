// SPDX-License-Identifier: GPL-3.0-or-later
#include "clsEtcData.h"

#include <gtest/gtest.h>

namespace {

TEST(clsEtcData, DestinationSixWithFlagBIs00AB) {
    // Destination 6 with flag a clear and flag b set encodes to the word 0x00AB.
    EXPECT_EQ(clsEtcData::encode(6, 0, 1), 0x00AB);
}

TEST(clsEtcData, EveryDestinationAndFlagPairSurvivesTheRoundTrip) {
    for (int d = 0; d <= 16; ++d)
        for (int a = 0; a <= 1; ++a)
            for (int b = 0; b <= 1; ++b) {
                const auto word = clsEtcData::decode(clsEtcData::encode(d, a, b));
                EXPECT_TRUE(word.valid);
                EXPECT_EQ(word.destination, d);
                EXPECT_EQ(word.flagA, a);
                EXPECT_EQ(word.flagB, b);
            }
}

// Flipping any one of the low ten bits must make decode report an invalid word, for every
// destination from 0 to 16.
TEST(clsEtcData, AnySingleFlippedBitIsCaught) {
    for (int d = 0; d <= 16; ++d) {
        // Flag a follows the parity of the destination, so both of its values are covered.
        const int32_t word = clsEtcData::encode(d, d & 1, 1);
        for (int bit = 0; bit < 10; ++bit)
            EXPECT_FALSE(clsEtcData::decode(word ^ (1 << bit)).valid) << d << " bit " << bit;
    }
}

TEST(clsEtcData, BitsAboveTheWordAreIgnored) {
    // 0x7C00 sets only bits above the low ten, and decode still finds destination 6.
    const auto word = clsEtcData::decode(0x7C00 | 0x00AB);
    EXPECT_TRUE(word.valid);
    EXPECT_EQ(word.destination, 6);
}

} // namespace
