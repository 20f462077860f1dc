// SPDX-License-Identifier: GPL-3.0-or-later
#include "CsvFixture.h"
#include "cmcChannelSort.h"

#include <QMap>
#include <algorithm>
#include <vector>

namespace {

using namespace csv;

// One row of the parameterised sort test: the key and order handed to the sort over channels 100
// .. 199, and the names expected on channels 100 .. 104 afterwards.
struct SortCase {
    cmcChannelSort::Key key;
    cmcChannelSort::Order order;
    // Names of the used channels 100 .. 104 after the sort; the empty ones follow.
    std::vector<QByteArray> names;
};

// Channels 100 .. 106 with distinct frequencies, names and modes, two empty among them, three
// in banks.
class ChannelSort : public CsvTest {
protected:
    // Channels 101 and 104 stay empty, so the five used channels must be packed into 100 .. 104
    // and 105 must end up empty. DELTA sits at bank 2 position 7, ALPHA at bank 0 position 0 and
    // CHARLY at bank 2 position 8; the others are in no bank.
    void SetUp() override {
        CsvTest::SetUp();
        channel(100, 146000000, "DELTA", datCh::ModeFM, 2, 7);
        channel(102, 118000000, "ALPHA", datCh::ModeAM, 0, 0);
        channel(103, 433000000, "ECHO", datCh::ModeFM);
        channel(105, 88000000, "CHARLY", datCh::ModeWFM, 2, 8);
        channel(106, 145000000, "BRAVO", datCh::ModeAuto);
    }
    void channel(int n, uint32_t hz, const char* name, int mode, int bank = datCh::NoBank,
                 int position = 0) {
        put(datCh::KindMemory, n, [&](datCh& c) {
            c.frequency = hz;
            c.mode = mode;
            c.bankGroup = bank;
            c.bankPosition = position;
            // Only the name's own characters are copied, with no terminator.
            std::copy(name, name + qstrlen(name), c.name.begin());
        });
    }
    QByteArray nameOf(int n) {
        // The name field is six bytes, and trimming the padding lets "ALPHA " compare equal to
        // "ALPHA".
        return QByteArray(load(datCh::KindMemory, n).name.data(), 6).trimmed();
    }
    // Every channel's 18 bytes, sorted, so that a lost or doubled channel shows.
    std::vector<QByteArray> records() {
        std::vector<QByteArray> all;
        // Each entry is the record followed by its two flag bytes, so a channel moved without its
        // flags changes the list.
        for (int n = 0; n < mm::MemoryChannels; ++n)
            all.push_back(
                QByteArray(reinterpret_cast<const char*>(image().bytes()) + mm::memoryChannel(n),
                           mm::RecordSize) +
                QByteArray(reinterpret_cast<const char*>(image().bytes()) + mm::channelFlags(n),
                           2));
        // Sorting drops the channel numbers. A sort that only moves records gives the same list,
        // while a lost or doubled record does not.
        std::sort(all.begin(), all.end());
        return all;
    }
    // The name at each used bank position.
    QMap<int, QByteArray> banks() {
        QMap<int, QByteArray> names;
        for (int bank = 0; bank < mm::Banks; ++bank)
            for (int position = 0; position < mm::BankPositions; ++position)
                if (const uint16_t n = image().bankEntry(bank, position); n < mm::MemoryChannels)
                    names[bank * 100 + position] = nameOf(n);
        return names;
    }
};

class ChannelSortKeys : public ChannelSort, public testing::WithParamInterface<SortCase> {};

TEST_P(ChannelSortKeys, OrdersTheChannelsAndKeepsEveryChannelWithItsBankPosition) {
    const SortCase& c = GetParam();
    const std::vector<QByteArray> before = records();
    const QMap<int, QByteArray> banksBefore = banks();
    // The range also covers empty channels. The sort returns true here because the setup order is
    // not the sorted order in any case.
    ASSERT_TRUE(cmcChannelSort::sort(*data, 100, 199, c.key, c.order));
    std::vector<QByteArray> names;
    for (int n = 100; n < 105; ++n)
        names.push_back(nameOf(n));
    EXPECT_EQ(names, c.names);
    // The used channels are packed to the front of the range, so 105 is now empty.
    EXPECT_FALSE(load(datCh::KindMemory, 105).inUse());
    EXPECT_EQ(records(), before);
    // The bank positions still name the same channels, so the bank index followed every moved
    // record.
    EXPECT_EQ(banks(), banksBefore);
    // The bank entry now points to DELTA's new channel number, not to 100.
    EXPECT_EQ(nameOf(image().bankEntry(2, 7)), "DELTA");
}

using S = cmcChannelSort;

// By frequency, ascending: 88 MHz CHARLY, 118 MHz ALPHA, 145 MHz BRAVO, 146 MHz DELTA, 433 MHz
// ECHO.
INSTANTIATE_TEST_SUITE_P(
    Keys, ChannelSortKeys,
    testing::Values(
        SortCase{S::ByFrequency, S::Ascending, {"CHARLY", "ALPHA", "BRAVO", "DELTA", "ECHO"}},
        SortCase{S::ByFrequency, S::Descending, {"ECHO", "DELTA", "BRAVO", "ALPHA", "CHARLY"}},
        SortCase{S::ByName, S::Ascending, {"ALPHA", "BRAVO", "CHARLY", "DELTA", "ECHO"}},
        SortCase{S::ByName, S::Descending, {"ECHO", "DELTA", "CHARLY", "BRAVO", "ALPHA"}},
        // Equal keys keep their order: FM, FM, WFM, AM, Auto.
        SortCase{S::ByMode, S::Ascending, {"DELTA", "ECHO", "CHARLY", "ALPHA", "BRAVO"}},
        SortCase{S::ByMode, S::Descending, {"BRAVO", "ALPHA", "CHARLY", "DELTA", "ECHO"}}));

TEST_F(ChannelSort, ChannelsInOrderAlreadyChangeNothing) {
    ASSERT_TRUE(cmcChannelSort::sort(*data, 100, 199, S::ByName, S::Ascending));
    const cmcEeprom sorted = image();
    // Clearing the sent list leaves only what the second sort sends, which must be nothing.
    data->sent.clear();
    // Sorting an already sorted range reports no change, and it leaves the bytes and the sent list
    // untouched.
    EXPECT_FALSE(cmcChannelSort::sort(*data, 100, 199, S::ByName, S::Ascending));
    EXPECT_EQ(image(), sorted);
    EXPECT_TRUE(data->sent.empty());
}

} // namespace
