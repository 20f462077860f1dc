// SPDX-License-Identifier: GPL-3.0-or-later
#include "shotChannels.h"

#include "cmcEeprom.h"
#include "datCh.h"

#include <algorithm>
#include <cstring>

namespace {

// One memory channel to write: number is its memory slot, and bank must be 0 to 3 because it
// indexes the position counters in fill.
struct Channel {
    int number;
    uint32_t frequency;
    int mode;
    const char* name;
    int bank;
};

// Names are the receiver's own 6-character memory names, not text of the program.
const Channel Channels[] = {
    {0, 118100000, datCh::ModeAM, "TOWER", 0},    {1, 121500000, datCh::ModeAM, "GUARD", 0},
    {2, 124350000, datCh::ModeAM, "APPR", 0},     {3, 145500000, datCh::ModeFM, "CALL2M", 1},
    {4, 145600000, datCh::ModeFM, "RPT1", 1},     {5, 433500000, datCh::ModeFM, "CALL70", 1},
    {6, 156800000, datCh::ModeFM, "MAR16", 2},    {7, 156650000, datCh::ModeFM, "MAR13", 2},
    {8, 162550000, datCh::ModeFM, "WX1", 2},      {10, 88500000, datCh::ModeWFM, "FM885", 3},
    {11, 100300000, datCh::ModeWFM, "FM1003", 3}, {12, 1620000, datCh::ModeAM, "AM1620", 3},
};

} // namespace

void shotChannels::fill(cmcEeprom& image) {
    datCh channel(&image);
    // One counter per bank, so each bank's channels get positions 0, 1, 2 in table order; bank 3,
    // for example, gets FM885 at 0, FM1003 at 1 and AM1620 at 2.
    int position[4] = {};
    for (const Channel& wanted : Channels) {
        // The one datCh is reused for every channel, so it is reset first to drop the previous
        // channel's fields.
        channel.reset();
        channel.frequency = wanted.frequency;
        channel.mode = wanted.mode;
        channel.step = datCh::StepAuto;
        channel.trainFrequency = datCh::DefaultTrainFrequency;
        channel.name.fill(' ');
        // The name field is padded with spaces, and a name longer than the field is cut to the
        // field's size.
        std::memcpy(channel.name.data(), wanted.name,
                    std::min(std::strlen(wanted.name), channel.name.size()));
        channel.bankGroup = wanted.bank;
        channel.bankPosition = position[wanted.bank]++;
        // Each channel is stored as a memory channel in its own slot; slot 9 has no entry in the
        // table.
        channel.store(datCh::KindMemory, wanted.number);
    }
    // The bank index is rebuilt once, after every channel has been stored with its bank group and
    // position.
    image.rebuildBankIndex();
}
