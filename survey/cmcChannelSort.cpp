// SPDX-License-Identifier: GPL-3.0-or-later
#include "cmcChannelSort.h"

#include "MemoryMap.h"
#include "cmcCsvExport.h"
#include "cmcEeprom.h"
#include "cmcEvMan.h"
#include "cmcMemFieldTable.h"
#include "cmcPageData.h"
#include "datCh.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

// Each channel has two flag bytes beside its record.
constexpr int FlagSize = 2;

// A channel as its bytes, and what it is sorted by.
struct Channel {
    // The record and flag bytes are what gets moved. The fields that follow are decoded from them
    // only to be sorted by.
    std::array<uint8_t, mm::RecordSize> record;
    std::array<uint8_t, FlagSize> flags;
    bool shown = false;
    uint32_t frequency = 0;
    QByteArray name;
    int mode = 0;
};

Channel take(cmcEeprom& image, int n) {
    Channel channel;
    image.readBlock(mm::memoryChannel(n), channel.record.data(), mm::RecordSize);
    image.readBlock(mm::channelFlags(n), channel.flags.data(), FlagSize);
    datCh record(&image);
    record.load(datCh::KindMemory, n);
    // Decides the rule that empty channels go last.
    channel.shown = cmcMemFieldTable::shown(record);
    channel.frequency = record.frequency;
    channel.name = cmcCsvExport::name(record);
    channel.mode = record.mode;
    return channel;
}

// Writes the bytes back unchanged, flags included, so the channel's bank group and position move
// with it.
void put(cmcEeprom& image, int n, const Channel& channel) {
    image.writeBlock(mm::memoryChannel(n), channel.record.data(), mm::RecordSize);
    image.writeBlock(mm::channelFlags(n), channel.flags.data(), FlagSize);
}

// Negative, zero or positive as `a` goes before, with or after `b` in ascending order.
int compare(const Channel& a, const Channel& b, cmcChannelSort::Key key) {
    switch (key) {
    case cmcChannelSort::ByName:
        return a.name.compare(b.name);
    case cmcChannelSort::ByMode:
        return a.mode - b.mode;
    case cmcChannelSort::ByFrequency:
        break;
    }
    // An explicit comparison, because subtracting two uint32_t values would wrap.
    return a.frequency < b.frequency ? -1 : (a.frequency > b.frequency ? 1 : 0);
}

} // namespace

bool cmcChannelSort::sort(cmcPageData& data, int first, int last, Key key, Order order) {
    first = std::max(first, 0);
    last = std::min(last, mm::MemoryChannels - 1);
    // With one channel or none in range, there is nothing to sort.
    if (first >= last)
        return false;
    cmcEeprom& image = data.image();
    std::vector<Channel> channels;
    for (int n = first; n <= last; ++n)
        channels.push_back(take(image, n));
    // Sorting indices rather than channels lets is_sorted tell whether anything would move.
    std::vector<int> places(channels.size());
    for (size_t i = 0; i < places.size(); ++i)
        places[i] = int(i);
    std::stable_sort(places.begin(), places.end(), [&](int a, int b) {
        const Channel& x = channels[size_t(a)];
        const Channel& y = channels[size_t(b)];
        // A shown channel goes before an empty one. Two empty channels compare equal, so they keep
        // their order.
        if (x.shown != y.shown)
            return x.shown;
        if (!x.shown)
            return false;
        const int c = compare(x, y, key);
        // Equal keys give false in both orders, so stable_sort keeps their order.
        return order == Ascending ? c < 0 : c > 0;
    });
    // No move means nothing is written and no event is sent.
    if (std::is_sorted(places.begin(), places.end()))
        return false;
    // Slot first + i gets the channel that was at index places[i]. With first 10 and places
    // {2,0,1}, channel 12 goes to 10, 10 goes to 11, and 11 goes to 12.
    for (size_t i = 0; i < places.size(); ++i)
        put(image, first + int(i), channels[size_t(places[i])]);
    data.events().Send(cmcEventId::ChannelsChanged);
    data.events().Post(cmcEventId::RedrawAll);
    return true;
}
