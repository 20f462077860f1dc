// SPDX-License-Identifier: GPL-3.0-or-later
#include "cuiUndoStep.h"

cuiUndoStep::cuiUndoStep(const QString& name, datDocumentState stateBefore,
                         datDocumentState stateAfter, Restore restoreState)
    : QUndoCommand(name), before(std::move(stateBefore)), after(std::move(stateAfter)),
      restore(std::move(restoreState)) {}

// QUndoStack::push calls redo at once, but the change is already made, so that first call only
// clears the flag; later redos restore the after state.
void cuiUndoStep::redo() {
    if (recorded) {
        recorded = false;
        return;
    }
    restore(after);
}
