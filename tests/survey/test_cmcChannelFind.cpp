// SPDX-License-Identifier: GPL-3.0-or-later
#include "CsvFixture.h"
#include "cmcAutoWriteOrder.h"
#include "cmcChannelFind.h"

#include <vector>

namespace {

using namespace csv;

// One search and its wanted result: frequency and mode are set only when not null, the name is
// always set, and numbers lists the hits' numbers in the order the search returns them.
struct FindCase {
    const char* frequency;
    const char* name;
    const char* mode;
    cmcChannelFind::Scope scope;
    std::vector<int> numbers;
};

class ChannelFind : public CsvTest {
protected:
    // Channels of each key: two in the 2 m band, an 8.33 kHz airband channel, a UHF channel
    // at the last number, an auto-write channel and a scan edge.
    void SetUp() override {
        CsvTest::SetUp();
        // Every memory channel and scan edge is first marked unused, so only the channels written
        // below can match a key.
        for (int n = 0; n < mm::MemoryChannels; ++n)
            put(datCh::KindMemory, n, [](datCh& c) { c.setInUse(false); });
        for (int n = 0; n < mm::ScanEdges; ++n)
            put(datCh::KindScanEdge, n, [](datCh& e) { e.setInUse(false); });
        // CALL sits in bank 0 at position 3; a hit reports this as "A:03".
        named(5, 145500000, "CALL", datCh::ModeFM, 0, 3);
        named(150, 118008333, "TOWER", datCh::ModeAM);
        named(700, 146000000, "RPT1", datCh::ModeFM);
        named(1299, 433500000, "UHF1", datCh::ModeFM);
        put(datCh::KindAutoWrite, 0, [](datCh& c) { c.frequency = 147000000; });
        cmcAutoWriteOrder::listUsedSlots(image());
        // This edge spans 144 to 146 MHz, so a search of 144 finds it by its low end alone.
        put(datCh::KindScanEdge, 2, [](datCh& e) {
            e.lowEdge = 144000000;
            e.frequency = 146000000;
            e.name = {'2', 'M', ' ', ' ', ' ', ' '};
        });
    }
    // Only the name's own characters are copied; the rest of the name field keeps what it held.
    void named(int n, uint32_t hz, const char* name, int mode, int bank = datCh::NoBank,
               int position = 0) {
        put(datCh::KindMemory, n, [&](datCh& c) {
            c.frequency = hz;
            c.mode = mode;
            c.bankGroup = bank;
            c.bankPosition = position;
            std::copy(name, name + qstrlen(name), c.name.begin());
        });
    }
    // The search runs on the current image each time, so a channel edited between calls shows up
    // in the next result.
    std::vector<int> numbers(cmcChannelFind& find) {
        std::vector<int> found;
        for (const datFindHit& hit : find.run(image()))
            found.push_back(hit.number);
        return found;
    }
};

class ChannelFindKeys : public ChannelFind, public testing::WithParamInterface<FindCase> {};

TEST_P(ChannelFindKeys, FindsTheChannelsThatMatchEveryKeyGiven) {
    const FindCase& c = GetParam();
    cmcChannelFind find(cmcGTex::app());
    find.setScope(c.scope);
    if (c.frequency) {
        ASSERT_TRUE(find.setFrequency(c.frequency));
    }
    if (c.mode) {
        ASSERT_TRUE(find.setMode(c.mode));
    }
    find.setName(c.name);
    EXPECT_EQ(numbers(find), c.numbers);
}

constexpr auto Memory = cmcChannelFind::MemoryChannels;
constexpr auto All = cmcChannelFind::AllChannels;

// In the FM case, 100 to 500 MHz with "1" in the name keeps RPT1 at 146 MHz and UHF1 at 433.5 MHz.
// It drops CALL, which has no "1", and TOWER, which is AM. "pt" finding RPT1 shows that names
// match without regard to case.
INSTANTIATE_TEST_SUITE_P(
    Keys, ChannelFindKeys,
    testing::Values(FindCase{"145.5", "", nullptr, Memory, {5}},
                    // An 8.33 kHz channel from its rounded value.
                    FindCase{"118.0083", "", nullptr, Memory, {150}},
                    FindCase{"144-148", "", nullptr, Memory, {5, 700}},
                    FindCase{" 148 - 144 ", "", nullptr, Memory, {5, 700}},
                    FindCase{nullptr, "pt", nullptr, Memory, {700}},
                    FindCase{nullptr, "", "am", Memory, {150}},
                    FindCase{"100-500", "1", "FM", Memory, {700, 1299}},
                    // Auto-write rows and scan edges by their row; an edge by either end.
                    FindCase{"144-148", "", nullptr, All, {5, 700, 0, 2}},
                    FindCase{"144", "", nullptr, All, {2}}));

// Channel 5 is on page 0 at row 5, and its frequency reads with six decimals.
TEST_F(ChannelFind, ReportsPageRowAndBankOfAHit) {
    cmcChannelFind find(cmcGTex::app());
    find.setName("call");
    const std::vector<datFindHit> hits = find.run(image());
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].pageIndex, 0);
    EXPECT_EQ(hits[0].row, 5);
    EXPECT_EQ(hits[0].frequency, "145.500000");
    EXPECT_EQ(hits[0].mode, "FM");
    EXPECT_EQ(hits[0].bank, "A:03");
}

TEST_F(ChannelFind, AnEditedChannelDropsOutOrComesIn) {
    cmcChannelFind find(cmcGTex::app());
    ASSERT_TRUE(find.setFrequency("144-148"));
    ASSERT_EQ(numbers(find), (std::vector<int>{5, 700}));
    // CALL moves to 150 MHz and leaves the range, and 1000 at 144.8 MHz enters it, without setting
    // the keys again.
    named(5, 150000000, "CALL", datCh::ModeFM);
    named(1000, 144800000, "APRS", datCh::ModeFM);
    EXPECT_EQ(numbers(find), (std::vector<int>{700, 1000}));
}

TEST_F(ChannelFind, RefusesTextThatIsNoFrequencyOrRangeAndNoMode) {
    cmcChannelFind find(cmcGTex::app());
    ASSERT_TRUE(find.setFrequency("145.5"));
    for (const char* text : {"", "abc", "144-", "-5", "144-148-150", "14x"})
        EXPECT_FALSE(find.setFrequency(text)) << text;
    // Each refused text leaves 145.5 in force, so the search still finds channel 5 alone.
    EXPECT_EQ(numbers(find), std::vector<int>{5});
    EXPECT_FALSE(find.setMode("USB"));
}

} // namespace
