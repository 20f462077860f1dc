// SPDX-License-Identifier: GPL-3.0-or-later
#include "cmcScratchData.h"

#include "cmcEvent.h"
#include "cmcEventId.h"
#include "indDestination.h"

cmcScratchData::cmcScratchData(cmcPageData& original, const cmcEeprom& image)
    : original(original), copy(image) {
    // The listener carries this pointer as its context, so the destructor must remove it before
    // the object goes away.
    bus.AddListener(heard, this);
}

cmcScratchData::~cmcScratchData() {
    bus.RemoveListener(heard, this);
}

indDestination cmcScratchData::bandPlan() const {
    return original.bandPlan();
}

void cmcScratchData::heard(void* context, cmcEvent& event) {
    // Only a channel change on the copy's own bus rebuilds the copy's bank index; every other
    // event is ignored.
    if (event.id() == cmcEventId::ChannelsChanged)
        static_cast<cmcScratchData*>(context)->copy.rebuildBankIndex();
}
