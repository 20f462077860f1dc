// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cmcPrintOptions.h"

class cmcEeprom;

// The choices of a print-all job: the memory channel pages, the bank pages, and whether list
// pages print their used rows only.
struct cmcPrintChoices {
    bool memoryChannels = true;
    bool bankChannels = true;
    cmcPrintOptions::Rows rows = cmcPrintOptions::AllRows;

    // What the print-all dialog opens with: the bank pages when any used channel with a valid
    // frequency sits in a bank, otherwise the memory channel pages.
    static cmcPrintChoices initial(const cmcEeprom& image);
};
