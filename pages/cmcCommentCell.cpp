// SPDX-License-Identifier: GPL-3.0-or-later
#include "cmcCommentCell.h"

#include "MemoryMap.h"
#include "cmcEeprom.h"
#include "cmcPageData.h"
#include "cmcTextEntry.h"
#include "datCellReq.h"

QByteArray cmcCommentCell::shownText(datCellReq& request) {
    (void)request;
    return text();
}

// List choices are ignored; without input the editor opens on the stored comment, trailing blanks
// cut and at most CommentSize long; with input the comment is rewritten and the page repainted.
int cmcCommentCell::act(datCellReq& request) {
    if (request.mode == datCellReq::ListChoice)
        return Nothing;
    if (!request.hasInput)
        return cmcTextEntry::startEditor(request, cmcTextEntry::withoutTrailingBlanks(text()),
                                         mm::CommentSize);
    // The typed text is fitted to the CommentSize field before it replaces the stored comment at
    // mm::Comment.
    const QByteArray comment = cmcTextEntry::fixedText(request.input, mm::CommentSize);
    cmcTextEntry::storeText(data.image(), mm::Comment, comment);
    return Repaint;
}

// Read straight from the image on every call, so the cell always shows what the image now holds.
QByteArray cmcCommentCell::text() const {
    return cmcTextEntry::imageText(data.image(), mm::Comment, mm::CommentSize);
}
