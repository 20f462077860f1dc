// SPDX-License-Identifier: GPL-3.0-or-later
#include "cmcCellHandler.h"

namespace {

// Null until install is called; app returns the last pointer given, null included.
cmcCellHandler* installed = nullptr;

} // namespace

cmcCellHandler* cmcCellHandler::app() {
    return installed;
}

void cmcCellHandler::install(cmcCellHandler* handler) {
    installed = handler;
}
