// SPDX-License-Identifier: GPL-3.0-or-later
#include "MemoryMap.h"
#include "cmcDefaultImages.h"
#include "cmcEeprom.h"
#include "datCh.h"
#include "indDestination.h"

#include <gtest/gtest.h>

namespace {

// Tests the frequency plan of a destination. It covers the band of a frequency, and its class and
// flag for a mode with cellular and expansion settings. It also covers the mode that automatic
// mode resolves to and placement on each band's grid. Last come conversion and refit, which move
// an image to a destination and replace what its plan rejects. Most cases sit one hertz on either
// side of a boundary.
constexpr int FM = datCh::ModeFM, WFM = datCh::ModeWFM, AM = datCh::ModeAM, Auto = datCh::ModeAuto;

cmcEeprom templateOf(int destination) {
    cmcEeprom image;
    image.loadTemplate(destination);
    return image;
}

TEST(indDestination, BandOfAFrequency) {
    struct Case {
        int destination;
        uint32_t frequency;
        int band;
    };
    // 87900000 is in band 3 for destination 1 but in band 4 for destination 6. Destination 13's
    // band 4 starts exactly at 87500000, and 1309999999 is still in band 10.
    const Case cases[] = {{1, 87900000, 3},  {6, 87900000, 4},    {13, 87500000, 4},
                          {13, 87499999, 3}, {1, 494999, 0},      {1, 495000, 1},
                          {1, 137000000, 6}, {1, 1309999999, 10}, {16, 80000000, 3}};
    for (const Case& c : cases)
        EXPECT_EQ(indDestination(c.destination).bandOf(c.frequency), c.band)
            << c.destination << " " << c.frequency;
}

TEST(indDestination, FrequencyClassAndFlag) {
    struct Case {
        int destination;
        bool cellular, expansion;
        uint32_t frequency;
        int mode, frequencyClass;
        bool flagged;
    };
    // In every row but one, class 2 goes with not flagged and classes 0 and 1 with flagged. The
    // exception is destination 2 with expansion on: 100 MHz WFM stays class 0 but is not flagged.
    // Mode matters too: on destination 6, 850.5 MHz is class 1 in WFM but class 2 in FM or
    // automatic mode.
    const Case cases[] = {
        {1, false, false, 100000, FM, 2, false},      {1, false, false, 99999, FM, 1, true},
        {1, false, false, 1310000000, FM, 1, true},   {6, false, false, 830000000, FM, 1, true},
        {6, false, false, 850500000, WFM, 1, true},   {6, false, false, 850500000, FM, 2, false},
        {6, false, false, 850500000, Auto, 2, false}, {6, false, true, 830000000, FM, 2, false},
        {6, true, true, 830000000, FM, 1, true},      {6, false, false, 50000000, AM, 2, false},
        {1, false, false, 145000000, FM, 2, false},   {2, false, false, 100000000, WFM, 0, true},
        {2, false, true, 100000000, WFM, 0, false},   {1, false, false, 49999999, FM, 0, true},
        {1, false, false, 50000000, FM, 2, false},    {1, false, false, 52000000, FM, 2, false},
        {1, false, false, 52000001, FM, 0, true},     {0, false, false, 255099999, FM, 0, true},
        {0, false, false, 255100000, FM, 2, false},   {16, false, false, 830000000, FM, 0, true},
        {8, true, false, 830000000, FM, 2, false},
    };
    for (const Case& c : cases) {
        const indDestination plan(c.destination, c.cellular, c.expansion);
        EXPECT_EQ(plan.frequencyClass(c.frequency, c.mode), c.frequencyClass)
            << c.destination << " " << c.frequency << " mode " << c.mode;
        EXPECT_EQ(plan.flagged(c.frequency, c.mode), c.flagged)
            << c.destination << " " << c.frequency << " mode " << c.mode;
    }
}

TEST(indDestination, AutomaticModeTable) {
    struct Case {
        uint32_t frequency;
        int mode, effective;
    };
    // Below 290000 automatic mode resolves to FM, and from 290000 to AM. 1259999999 resolves to
    // WFM and 1260000000 to FM. An explicit AM is returned unchanged, and 0xFFFFFFFF resolves to
    // FM.
    const Case cases[] = {{289999, Auto, FM},    {290000, Auto, AM},      {89999999, Auto, WFM},
                          {136000000, Auto, FM}, {1259999999, Auto, WFM}, {1260000000, Auto, FM},
                          {100000000, AM, AM},   {0xFFFFFFFF, Auto, FM}};
    for (const Case& c : cases)
        EXPECT_EQ(indDestination::effectiveMode(c.frequency, c.mode), c.effective) << c.frequency;
}

TEST(indDestination, PlacingOnTheBandGrid) {
    struct Case {
        uint32_t value;
        int band;
        uint32_t placed;
    };
    // In band 6, 145003300 becomes 145005000. 118008000 becomes 118008333 in band 5 but 118006250
    // in band 6, so the result depends on the band.
    const Case cases[] = {
        {145003300, 6, 145005000}, {531000, 1, 531000},       {530000, 1, 530000},
        {531001, 1, 531250},       {118008000, 5, 118008333}, {118008000, 6, 118006250},
        {100008000, 4, 100006250}, {145024000, 6, 145025000}, {118016666, 5, 118016666},
        {600000, 6, 600000},       {9000, 2, 10000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(indDestination::placeOnGrid(c.value, c.band), c.placed) << c.value;
}

TEST(indDestination, TypedFrequenciesAndOffsetsAreLimited) {
    // Destination 1 keeps typed frequencies between 100000 and 1309995000 and places them on the
    // grid, so 0xFFFFFFFF lands on the top value.
    const indDestination plan(1);
    const uint32_t typed[][2] = {{100000, 100000},         {50000, 100000},
                                 {1309995000, 1309995000}, {1310000000, 1309995000},
                                 {145003300, 145005000},   {UINT32_MAX, 1309995000}};
    for (const auto& t : typed)
        EXPECT_EQ(plan.placeFrequency(t[0]), t[1]) << t[0];
    EXPECT_EQ(indDestination::placeOffset(170000000, 6), indDestination::HighestOffset);
    EXPECT_EQ(indDestination::placeOffset(603300, 6), 605000u);
    // The top of the 32-bit range goes to the highest multiple of 25000 at or below it, rather
    // than wrapping past zero.
    EXPECT_EQ(indDestination::placeOnGrid(UINT32_MAX, 6), UINT32_MAX - UINT32_MAX % 25000);
}

// Destination 14 has automatic lists and destination 6 does not. Destination 6's cellular
// restriction is lifted by expansion, and destination 8 with cellular set has none.
TEST(indDestination, ListsAndRestriction) {
    EXPECT_TRUE(indDestination(14).automaticLists());
    EXPECT_FALSE(indDestination(6).automaticLists());
    EXPECT_TRUE(indDestination(6, false, false).cellularRestriction());
    EXPECT_FALSE(indDestination(6, false, true).cellularRestriction());
    EXPECT_FALSE(indDestination(8, true, false).cellularRestriction());
    EXPECT_EQ(indDestination(6).listedRanges()[0].low, indDestination::UnusedBound);
}

// For each default image, every band default lies in its own band. It uses the automatic step
// exactly when the plan has automatic lists, and 9 kHz and 8.33 kHz only in bands 1 and 5. Presets
// in use are not flagged. Converting a template to its own destination and rebuilding the bank
// index must change nothing.
TEST(DefaultImageData, BandDefaultsLieInTheirBandsAndTemplatesAreConverted) {
    for (int d = 0; d < cmcDefaultImages::Count; ++d) {
        const indDestination plan(d);
        cmcEeprom image = templateOf(d);
        datCh record(&image);
        for (int band = 0; band < mm::BandRecords; ++band) {
            record.load(datCh::KindBandDefault, band);
            EXPECT_EQ(plan.bandOf(record.frequency), band) << d;
            EXPECT_EQ(record.step == datCh::StepAuto, plan.automaticLists()) << d;
            EXPECT_TRUE(record.step != datCh::Step9k || band == 1) << d << " band " << band;
            EXPECT_TRUE(record.step != datCh::Step8_33k || band == 5) << d << " band " << band;
        }
        for (int n : {0, 1}) {
            record.load(datCh::KindMemory, n);
            EXPECT_TRUE(!record.inUse() || !plan.flagged(record.frequency, record.mode)) << d;
        }
        for (int n : {0, 1, 2}) {
            record.load(datCh::KindScanEdge, n);
            EXPECT_TRUE(!record.inUse() || (!plan.flagged(record.lowEdge, record.mode) &&
                                            !plan.flagged(record.frequency, record.mode)))
                << d << " edge " << n;
        }
        const cmcEeprom original = image;
        plan.convert(image, original);
        image.rebuildBankIndex();
        EXPECT_TRUE(image == original) << "a template already fits destination " << d;
    }
}

class Conversion : public testing::Test {
protected:
    datCh channel(int n) {
        datCh record(&image);
        record.kind = datCh::KindMemory;
        record.number = n;
        return record;
    }

    cmcEeprom image = templateOf(0);
};

// A channel on the 8.33 kHz raster is stored, then copied to auto-write entry 3, next to a scan
// edge whose edges are off grid. Conversion within destination 0 keeps automatic mode and the
// canceller and moves the channel to 145010000. Only the high edge is moved.
TEST_F(Conversion, ChannelsFitTheNewDestination) {
    datCh record = channel(20);
    record.frequency = 145008333; // stored on the 8.33 kHz raster outside the air band
    record.offset = 608333;
    record.mode = Auto;
    record.step = datCh::StepAuto;
    record.canceller = 1;
    record.trainFrequency = 900;
    record.bankGroup = 4;
    record.bankPosition = 9;
    record.store();
    datCh autoWrite = record;
    autoWrite.kind = datCh::KindAutoWrite;
    autoWrite.number = 3;
    autoWrite.store();
    datCh edge(&image);
    edge.load(datCh::KindScanEdge, 5);
    edge.setInUse(true);
    edge.lowEdge = 145003300;
    edge.frequency = 146003300;
    edge.store();

    const cmcEeprom japan = image;
    indDestination(0).convert(image, templateOf(0));
    record.reload();
    EXPECT_EQ(record.mode, Auto) << "destination 0 keeps the automatic settings";
    EXPECT_EQ(record.canceller, 1);
    EXPECT_EQ(record.frequency, 145010000u);
    edge.reload();
    EXPECT_EQ(edge.frequency, 146005000u) << "the high edge is placed on the grid";
    EXPECT_EQ(edge.lowEdge, 145003300u) << "the low edge is left as it is";

    // Converting to destination 6 replaces what it does not keep. Mode and step come from band 6's
    // default, the canceller is cleared and the train frequency reads 2280. The offset goes from
    // 608333 to 610000, the bank index gains 4/9, and the free auto-write count reads 199.
    image = japan;
    const cmcEeprom usa = templateOf(6);
    indDestination(6, false, true).convert(image, usa);
    record.reload();
    EXPECT_EQ(record.frequency, 145010000u);
    EXPECT_EQ(record.offset, 610000u);
    EXPECT_EQ(record.mode, FM) << "the mode of band 6's default";
    EXPECT_EQ(record.step, 0) << "the 5 kHz step of band 6's default";
    EXPECT_EQ(record.canceller, 0);
    EXPECT_EQ(record.trainFrequency, 2280u);
    EXPECT_EQ(image.bankEntry(4, 9), 20);
    EXPECT_EQ(image.getByte(mm::FreeAutoWriteCount), 199);
    EXPECT_EQ(image.getByte(mm::bandDefault(1) + 8), 4) << "band defaults of the template";
}

TEST_F(Conversion, CommonSettingsComeFromTheTemplateExceptTheUsers) {
    const cmcEeprom usa = templateOf(6);
    struct Byte {
        int address;
        uint8_t value;
    };
    // After conversion, 0x6C04 is the template with the user's bits in mask 0x13, and 0x6C05 is
    // the template with 0x08 and 0x40 set. 0x6C0A, 0x6BEE and 0x6C0B keep the user's values, while
    // 0x6BDC takes the template's. The signature and revision are restored, so the format is
    // accepted.
    const Byte own[] = {{0x6C04, 0xFF}, {0x6C05, 0xBF}, {0x6C0A, 0x5A},
                        {0x6BEE, 0x01}, {0x6C0B, 0x07}, {0x6BDC, 0x33}};
    for (const Byte& b : own)
        image.setByte(b.address, b.value);
    image.setByte(mm::Signature, 'X');
    image.setByte(mm::FormatRevision, 0);
    indDestination(6, false, true).convert(image, usa);
    EXPECT_EQ(image.getByte(0x6C04), (usa.getByte(0x6C04) & ~0x13) | 0x13);
    EXPECT_EQ(image.getByte(0x6C05), (usa.getByte(0x6C05) & ~0x48) | 0x08 | 0x40);
    EXPECT_EQ(image.getByte(0x6C0A), 0x5A);
    EXPECT_EQ(image.getByte(0x6BEE), 0x01) << "destination 6 keeps its weather alert";
    EXPECT_EQ(image.getByte(0x6C0B), 0x07);
    EXPECT_EQ(image.getByte(0x6BDC), usa.getByte(0x6BDC));
    EXPECT_TRUE(image.formatAccepted(true));
    EXPECT_EQ(image.getByte(mm::FormatRevision), 1);

    // Converting on to destination 1 replaces the 0x6BEE setting with that template's value and
    // clears bit 0x40 of 0x6C05.
    indDestination(1).convert(image, templateOf(1));
    EXPECT_EQ(image.getByte(0x6BEE), templateOf(1).getByte(0x6BEE));
    EXPECT_EQ(image.getByte(0x6C05) & 0x40, 0);
}

TEST_F(Conversion, RefitReplacesWhatThePlanRejects) {
    image = templateOf(2);
    struct Placed {
        int n;
        uint32_t frequency;
    };
    // Channels 0 and 7 get 100 MHz and channel 8 gets 145 MHz, each banked in group 0 at its own
    // number. The two auto-write entries are placed in the last two order slots, and the free
    // count is set to 198.
    const Placed placed[] = {{0, 100000000}, {7, 100000000}, {8, 145000000}};
    for (const Placed& p : placed) {
        datCh record = channel(p.n);
        record.frequency = p.frequency;
        record.bankGroup = 0;
        record.bankPosition = static_cast<int>(p.n);
        record.store();
    }
    datCh edge(&image);
    edge.load(datCh::KindScanEdge, 1);
    edge.lowEdge = 100000000; // listed
    edge.store();
    datCh autoWrite = channel(0);
    autoWrite.frequency = 100000000;
    for (int n : {4, 5}) {
        autoWrite.store(datCh::KindAutoWrite, n);
        image.setByte(mm::AutoWriteOrderEnd - 1 + (n - 4), static_cast<uint8_t>(n));
    }
    autoWrite.frequency = 145000000;
    autoWrite.store(datCh::KindAutoWrite, 5);
    image.setByte(mm::FreeAutoWriteCount, 198);

    const cmcEeprom templateImage = templateOf(2);
    // Refit replaces channel 0 with the template's channel 0 and empties channel 7, freeing bank
    // slot 0/7, while channel 8 and its slot stay. It also empties scan edge 1 and auto-write
    // entry 4: 4's order slot becomes 0xFF, 5 keeps the last slot, and the free count rises to
    // 199.
    indDestination(2, false, false).refit(image, templateImage);

    datCh record(&image);
    record.load(datCh::KindMemory, 0);
    EXPECT_EQ(record.frequency, 145500000u) << "the template's channel 0";
    record.load(datCh::KindMemory, 7);
    EXPECT_FALSE(record.inUse());
    record.load(datCh::KindMemory, 8);
    EXPECT_TRUE(record.inUse());
    EXPECT_EQ(image.bankEntry(0, 8), 8);
    EXPECT_EQ(image.bankEntry(0, 7), mm::BankEntryFree);
    record.load(datCh::KindScanEdge, 1);
    EXPECT_FALSE(record.inUse());
    record.load(datCh::KindScanEdge, 0);
    EXPECT_TRUE(record.inUse());
    record.load(datCh::KindAutoWrite, 4);
    EXPECT_FALSE(record.inUse());
    record.load(datCh::KindAutoWrite, 5);
    EXPECT_TRUE(record.inUse());
    EXPECT_EQ(image.getByte(mm::AutoWriteOrderEnd), 5);
    EXPECT_EQ(image.getByte(mm::AutoWriteOrderEnd - 1), 0xFF);
    EXPECT_EQ(image.getByte(mm::FreeAutoWriteCount), 199);

    image = templateImage;
    indDestination(2, false, true).refit(image, templateImage);
    EXPECT_TRUE(image == templateImage) << "nothing is rejected with expansion on";
}

} // namespace
