// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class cmcEeprom;

// A handful of memory channels, of the kinds a listener keeps, written into an image.
class shotChannels {
public:
    static void fill(cmcEeprom& image);
};
