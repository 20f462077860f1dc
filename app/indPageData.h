// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cmcPageData.h"

class indDocument;

// The main controller's document and services as the pages see them.
class indPageData : public cmcPageData {
public:
    // Keeps references only, so the document controller, event manager, prompt and table must
    // outlive this object. The overrides below hand those same objects back to the pages.
    indPageData(indDocument& document, cmcEvMan& events, cmcPrompt& prompt, cmcGTex& table)
        : document(document), bus(events), questions(prompt), definitions(table) {}

    cmcEeprom& image() override;
    cmcEeprom& templateImage() override;
    indDestination bandPlan() const override;
    cmcEvMan& events() override { return bus; }
    cmcPrompt& prompt() override { return questions; }
    cmcGTex& table() override { return definitions; }

private:
    indDocument& document;
    cmcEvMan& bus;
    cmcPrompt& questions;
    cmcGTex& definitions;
};
