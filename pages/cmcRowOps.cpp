// SPDX-License-Identifier: GPL-3.0-or-later
#include "cmcRowOps.h"

#include "cmcBankRowOps.h"
#include "cmcCellNames.h"
#include "cmcEvMan.h"
#include "cmcGTex.h"
#include "cmcListRowOps.h"
#include "cmcPageData.h"
#include "cmcPrompt.h"
#include "datCh.h"
#include "datClipCh.h"
#include "datRowContext.h"

// Uses the clipboard from datClipCh::global, so a copy made on one page can be pasted on another.
bool cmcRowOps::command(cmcPageData& data, int link, datRowContext& row) {
    return command(data, link, row, datClipCh::global());
}

// Kinds without row operations are refused before any handler is built. Each call builds a fresh
// bank or list handler over the given clipboard, so the handlers keep no state between commands.
bool cmcRowOps::command(cmcPageData& data, int link, datRowContext& row, datClipCh& clipboard) {
    if (!datRowContext::allowsRowOperations(row.kind))
        return false;
    if (row.kind == datCh::KindBank)
        return cmcBankRowOps(data, clipboard).run(link, row);
    return cmcListRowOps(data, clipboard).run(link, row);
}

// Cancel is the default button, and any answer other than OK counts as stopping.
bool cmcRowOps::confirm(const char* key) {
    cmcGTex& table = data.table();
    const cmcPrompt::Message question{table.GetText("GI_Sys_AppTitle"), table.multiLineText(key),
                                      cmcPrompt::OkCancel, cmcPrompt::AnswerCancel,
                                      cmcPrompt::Exclamation};
    return data.prompt().message(question) == cmcPrompt::AnswerOk;
}

// Shows the text with a single OK button and the stop icon; the answer is not used.
void cmcRowOps::stop(const char* key) {
    cmcGTex& table = data.table();
    data.prompt().message({table.GetText("GI_Sys_AppTitle"), table.multiLineText(key),
                           cmcPrompt::Ok, cmcPrompt::AnswerOk, cmcPrompt::Stop});
}

// Status texts are drawn in the window text colour on the button face.
void cmcRowOps::status(const char* key) {
    // The text is looked up in the table by key before it is sent.
    data.events().SendText(cmcEventId::StatusText, int32_t(cmcCellNames::clWindowText),
                           int32_t(cmcCellNames::clBtnFace), data.table().GetText(key).constData());
}

void cmcRowOps::send(cmcEventId id) {
    data.events().Send(id);
}

// `first` is passed on with the event; it is 0 when the caller gives none.
void cmcRowOps::post(cmcEventId id, int first) {
    data.events().Post(id, first);
}
