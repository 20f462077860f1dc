// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cmcEeprom.h"
#include "cmcEvMan.h"
#include "cmcPageData.h"

struct cmcEvent;

// The page logic's view of a copy of a document: its own image, whose bank index follows
// every change of its channels as the document's does, and its own events, so that nothing
// done to the copy reaches the windows; the rest is the document's.
class cmcScratchData : public cmcPageData {
public:
    cmcScratchData(cmcPageData& original, const cmcEeprom& image);
    ~cmcScratchData() override;
    cmcScratchData(const cmcScratchData&) = delete;
    cmcScratchData& operator=(const cmcScratchData&) = delete;

    cmcEeprom& image() override { return copy; }
    cmcEeprom& templateImage() override { return original.templateImage(); }
    indDestination bandPlan() const override;
    cmcEvMan& events() override { return bus; }
    cmcPrompt& prompt() override { return original.prompt(); }
    cmcGTex& table() override { return original.table(); }

private:
    static void heard(void* context, cmcEvent& event);

    cmcPageData& original;
    cmcEeprom copy;
    cmcEvMan bus;
};
