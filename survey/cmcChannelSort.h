// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class cmcPageData;

// Edit > Sort: puts a run of memory channels in order of one field. Each channel moves whole,
// its record and its flag pair, so every field goes with it, its bank group and position
// included: the bank keeps its positions and now finds the channel at its new number.
// Empty channels go last in either order; channels of equal keys keep their order.
class cmcChannelSort {
public:
    enum Key { ByFrequency, ByName, ByMode };
    enum Order { Ascending, Descending };

    // Sorts the memory channels first .. last (clamped to 0 .. 1299), then sends
    // ChannelsChanged and posts RedrawAll. False, with nothing changed, when the channels were
    // in order already.
    static bool sort(cmcPageData& data, int first, int last, Key key, Order order);
};
