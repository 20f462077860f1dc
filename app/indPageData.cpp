// SPDX-License-Identifier: GPL-3.0-or-later
#include "indPageData.h"

#include "indDestination.h"
#include "indDocument.h"

// Each of these asks the document controller on every call, so pages always see its current image,
// template and band plan.
cmcEeprom& indPageData::image() {
    return document.document();
}

cmcEeprom& indPageData::templateImage() {
    return document.templateForRecords();
}

indDestination indPageData::bandPlan() const {
    return document.bandPlan();
}
