// SPDX-License-Identifier: GPL-3.0-or-later
#include "cmcCellKey.h"

#include "cmcCellHandler.h"

// Stores the text and the selection in the request for the sheet and returns OpenEditor, which
// act() hands back as its result.
int cmcCellKey::openEditor(datCellReq& request, const QByteArray& text, int start, int length) {
    request.editorText = text;
    request.selectionStart = start;
    request.selectionLength = length;
    return cmcCellHandler::OpenEditor;
}
