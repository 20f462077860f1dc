// SPDX-License-Identifier: GPL-3.0-or-later
#include "MemPageData.h"
#include "MemoryMap.h"
#include "cmcAutoWriteOrder.h"
#include "cmcImageDiff.h"
#include "cmcPageIndex.h"
#include "cmcPageNames.h"
#include "datCh.h"

#include <cstring>
#include <functional>
#include <gtest/gtest.h>

namespace {

using P = cmcPageIndex;

// A named change to document B and the one difference expected from it: page index, record, field
// caption, then A's text and B's text.
struct DiffCase {
    const char* what;
    std::function<void(cmcEeprom&)> change;
    datDifference expected;
};

// The record is loaded, changed and stored. The bank index is rebuilt after each store so that it
// matches the records in that image.
void edit(cmcEeprom& image, int kind, int number, const std::function<void(datCh&)>& set) {
    datCh record(&image);
    record.load(kind, number);
    set(record);
    record.store(kind, number);
    image.rebuildBankIndex();
}

void setName(cmcEeprom& image, int address, const char* name) {
    // Exactly NameSize bytes are copied raw, so callers pass names padded with spaces to the full
    // length.
    std::memcpy(image.bytes() + address, name, mm::NameSize);
}

// Two documents equal but for what a case changes in B: a channel, a scan edge, an auto-write
// channel, a bank name, a link's members and name of known values.
class ImageDiff : public testing::Test {
protected:
    void SetUp() override {
        // Both documents get the same edits, so any difference can only come from the change a
        // case makes to B.
        for (MemPageData* data : {&a, &b}) {
            cmcEeprom& image = data->image();
            edit(image, datCh::KindMemory, 7, [](datCh& c) {
                c.reset();
                c.frequency = 146010000;
                c.toneIndex = 8;
                c.name = {'A', 'B', 'C', ' ', ' ', ' '};
            });
            edit(image, datCh::KindScanEdge, 4, [](datCh& e) {
                e.reset();
                e.lowEdge = 144000000;
                e.frequency = 146000000;
            });
            edit(image, datCh::KindAutoWrite, 0, [](datCh& c) {
                c.reset();
                c.frequency = 147000000;
            });
            cmcAutoWriteOrder::listUsedSlots(image);
            setName(image, mm::bankName(3), "AAA   ");
            setName(image, mm::scanLinkName(1), "LINK1 ");
            // Link 2 starts with all four member bytes zero. The members case then sets 0x09,
            // binary 1001, which shows as the members "0 3".
            image.writeBlock(mm::scanLinkMembers(2), std::array<uint8_t, 4>{}.data(), 4);
        }
    }
    // A is the left-hand document and B the right, which sets the order of the two texts in each
    // difference.
    std::vector<datDifference> run() { return cmcImageDiff(a, b).run(); }

    MemPageData a{1};
    MemPageData b{1};
};

TEST_F(ImageDiff, EqualDocumentsHaveNoDifference) {
    EXPECT_TRUE(run().empty());
}

class ImageDiffFields : public ImageDiff, public testing::WithParamInterface<DiffCase> {};

TEST_P(ImageDiffFields, NamesTheOneFieldThatDiffers) {
    // Only B is changed, so exactly one difference must be found.
    GetParam().change(b.image());
    const std::vector<datDifference> found = run();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], GetParam().expected);
}

// Wraps a change to memory channel 7, which the differences report on memory page 0.
auto channel7(const std::function<void(datCh&)>& set) {
    return [set](cmcEeprom& image) { edit(image, datCh::KindMemory, 7, set); };
}

// Each case gives a value as text on both sides. Tone index 8 shows as "88.5Hz" and 12 as
// "100.0Hz", and a channel outside any bank shows an empty bank, while bank 0 position 5 shows
// "A:05".
INSTANTIATE_TEST_SUITE_P(
    OneOfEachKind, ImageDiffFields,
    testing::Values(
        DiffCase{"frequency",
                 channel7([](datCh& c) { c.frequency = 145000000; }),
                 {0, 7, "Frequency", "146.010000", "145.000000"}},
        DiffCase{"duplex", channel7([](datCh& c) { c.duplex = 2; }), {0, 7, "Dup", "OFF", "DUP+"}},
        DiffCase{"offset",
                 channel7([](datCh& c) { c.offset = 600000; }),
                 {0, 7, "Offset", "0.000000", "0.600000"}},
        DiffCase{"step", channel7([](datCh& c) { c.step = 8; }), {0, 7, "TS", "5kHz", "25kHz"}},
        DiffCase{
            "mode", channel7([](datCh& c) { c.mode = datCh::ModeAM; }), {0, 7, "Mode", "FM", "AM"}},
        DiffCase{"tone", channel7([](datCh& c) { c.toneMode = 1; }), {0, 7, "TONE", "OFF", "TSQL"}},
        DiffCase{"tone frequency",
                 channel7([](datCh& c) { c.toneIndex = 12; }),
                 {0, 7, "TSQL Frequency", "88.5Hz", "100.0Hz"}},
        DiffCase{"name", channel7([](datCh& c) { c.name[2] = 'D'; }), {0, 7, "Name", "ABC", "ABD"}},
        DiffCase{"skip", channel7([](datCh& c) { c.skip = 3; }), {0, 7, "SKIP", "OFF", "PSKIP"}},
        DiffCase{"bank",
                 channel7([](datCh& c) {
                     c.bankGroup = 0;
                     c.bankPosition = 5;
                 }),
                 {0, 7, "Bank", "", "A:05"}},
        DiffCase{"bank name",
                 [](cmcEeprom& i) { setName(i, mm::bankName(3), "HAM   "); },
                 {cmcPageNames::BankNamePage, 3, "Name", "AAA", "HAM"}},
        DiffCase{"scan edge",
                 [](cmcEeprom& i) {
                     edit(i, datCh::KindScanEdge, 4, [](datCh& e) { e.lowEdge = 144500000; });
                 },
                 {P::ScanEdgePage, 4, "Frequency Low", "144.000000", "144.500000"}},
        DiffCase{"link members",
                 [](cmcEeprom& i) { i.setByte(mm::scanLinkMembers(2), 0x09); },
                 {P::FirstLinkPage + 2, 2, "Members", "", "0 3"}},
        DiffCase{"link name",
                 [](cmcEeprom& i) { setName(i, mm::scanLinkName(1), "LINK2 "); },
                 {P::LinkNamePage, 1, "Name", "LINK1", "LINK2"}},
        DiffCase{"auto-write",
                 [](cmcEeprom& i) {
                     edit(i, datCh::KindAutoWrite, 0, [](datCh& c) { c.frequency = 147500000; });
                 },
                 {P::AutoWritePage, 0, "Frequency", "147.000000", "147.500000"}}),
    [](const testing::TestParamInfo<DiffCase>& info) {
        // gtest accepts only letters, digits and underscores in test names, so "tone frequency"
        // becomes "tone_frequency" and "auto-write" becomes "auto_write".
        std::string name = info.param.what;
        std::replace_if(
            name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
        return name;
    });

TEST_F(ImageDiff, ACommonSettingIsNamedByItsCaption) {
    // The byte offset inside the common area of the setting the test expects to be captioned
    // "Power Save".
    constexpr int PowerSave = 50;
    const uint8_t was = b.image().getByte(mm::CommonBase + PowerSave);
    // Flips the byte between zero and non-zero, so it differs whatever value the template holds.
    b.image().setByte(mm::CommonBase + PowerSave, was == 0 ? 1 : 0);
    const std::vector<datDifference> found = run();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].pageIndex, P::CommonPage);
    EXPECT_EQ(found[0].field, "Power Save");
    EXPECT_NE(found[0].a, found[0].b);
    // The caption comes from the settings table, and both values are given as text.
    EXPECT_FALSE(found[0].a.isEmpty());
}

} // namespace
