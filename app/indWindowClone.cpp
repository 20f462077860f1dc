// SPDX-License-Identifier: GPL-3.0-or-later
#include "indWindowClone.h"

#include "cmcEvMan.h"
#include "indMain.h"

indWindowClone::indWindowClone(indMain& main, indEnviron& store, cmcEvMan& eventManager,
                               indCloneMan& manager)
    : indCloneSession(main.documentController(), store, eventManager, manager), window(main) {}

bool indWindowClone::mainWindowVisible() const {
    return window.isVisible();
}

void indWindowClone::finishEdit() {
    // Only when a program event manager exists; without one no open cell editor is committed.
    if (cmcEvMan* events = cmcEvMan::app())
        events->Send(cmcEventId::FinishEdit);
}

void indWindowClone::showCloneInformation() {
    window.showCloneInformation(cloneInformation());
}

// A write shows on the tree what the checks found.
cmcSettingChecks::Result indWindowClone::runSettingChecks() {
    return window.checkSettings();
}
