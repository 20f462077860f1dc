// SPDX-License-Identifier: GPL-3.0-or-later
#include "cmcCsvFile.h"

#include "cmcAppMessage.h"
#include "cmcCsvExport.h"
#include "cmcCsvImport.h"
#include "cmcCsvPage.h"
#include "cmcGTex.h"
#include "cmcKcfFile.h"
#include "cmcLoadFile.h"
#include "cmcPageData.h"

#include <QSaveFile>

namespace {

// Text 0 under this key is the default suffix and text 1 is the filter.
constexpr char DialogKey[] = "GI_Sys_Dialog_FExport";

} // namespace

bool cmcCsvFile::available(int pageIndex) {
    // First record 0 is only used to ask whether the page has records at all.
    return cmcCsvPage::of(pageIndex, 0).has_value();
}

QString cmcCsvFile::chooseFile(cmcPrompt& prompt, const QString& directory,
                               cmcPrompt::FileDialog::Kind kind) {
    cmcPrompt::FileDialog dialog;
    dialog.kind = kind;
    dialog.defaultSuffix = cmcGTex::app().GetText(DialogKey, 0);
    dialog.filter = cmcGTex::app().GetText(DialogKey, 1);
    dialog.directory = directory;
    // Only Open requires an existing file, and only Save asks before overwriting.
    dialog.mustExist = kind == cmcPrompt::FileDialog::Open;
    dialog.confirmOverwrite = kind == cmcPrompt::FileDialog::Save;
    return prompt.chooseFile(dialog);
}

cmcCsvFile::Result cmcCsvFile::exportPage(cmcPageData& data, int pageIndex, int firstRecord,
                                          const QString& path) {
    const std::optional<cmcCsvPage> page = cmcCsvPage::of(pageIndex, firstRecord);
    if (!page)
        return NoRecords;
    // The text is built in full before the file is touched. QSaveFile writes to a temporary file,
    // and only commit() replaces the target. On any return before commit the old file stays as it
    // was.
    const QByteArray text = cmcCsvExport::text(data, *page);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        tell(data, cmcKcfFile::message(cmcKcfFile::FileOpen));
        return Unwritable;
    }
    // A short write or a failed commit is reported as the access error; a failed open is reported
    // as the open error.
    if (file.write(text) != text.size() || !file.commit()) {
        tell(data, cmcKcfFile::message(cmcKcfFile::FileAccess));
        return Unwritable;
    }
    return Done;
}

cmcCsvFile::Result cmcCsvFile::importPage(cmcPageData& data, int pageIndex, int firstRecord,
                                          const QString& path) {
    // The page is checked before the question, so a page without records never asks. Cancel is the
    // default answer.
    if (!cmcCsvPage::of(pageIndex, firstRecord))
        return NoRecords;
    const cmcPrompt::Answer answer = data.prompt().message(cmcAppMessage::titled(
        data.table().multiLineText("GI_Mess_Confirm_ImportFile"), cmcPrompt::OkCancel,
        cmcPrompt::AnswerCancel, cmcPrompt::Exclamation));
    if (answer != cmcPrompt::AnswerOk)
        return Cancelled;
    const Outcome outcome = readPage(data, pageIndex, firstRecord, path);
    // Each note is shown as its own Ok message, in the order readPage gave them.
    for (const QByteArray& note : outcome.notes)
        tell(data, note);
    return outcome.result;
}

cmcCsvFile::Outcome cmcCsvFile::readPage(cmcPageData& data, int pageIndex, int firstRecord,
                                         const QString& path) {
    // readPage is public and checks the page itself as well.
    const std::optional<cmcCsvPage> page = cmcCsvPage::of(pageIndex, firstRecord);
    if (!page)
        return {NoRecords, {}};
    cmcLoadFile lines;
    cmcCsvImport import(data, *page);
    // The titles are checked before run(), so a refused file leaves the page uncleared.
    if (!lines.open(path) || !import.readTitles(lines.line(0)))
        return {Refused, {data.table().multiLineText("GI_Mess_Import_TitleErr")}};
    const cmcCsvImport::Counts counts = import.run(lines);
    Outcome outcome;
    // The no-data note appears only when nothing was stored and no overflow occurred. The
    // overflow, discard and correction notes can appear together, in that order. The result stays
    // Done whatever the notes say.
    if (counts.stored == 0 && !counts.overflow)
        outcome.notes.append(data.table().multiLineText("GI_Mess_Import_NoData"));
    if (counts.overflow)
        outcome.notes.append(data.table().multiLineText("GI_Mess_Import_NoChSpace"));
    if (counts.discarded > 0)
        outcome.notes.append(data.table().multiLineText("GI_Mess_Import_Discard"));
    if (counts.corrected > 0)
        outcome.notes.append(data.table().multiLineText("GI_Mess_Import_Correct"));
    return outcome;
}

void cmcCsvFile::tell(cmcPageData& data, const QByteArray& text) {
    data.prompt().message(
        cmcAppMessage::titled(text, cmcPrompt::Ok, cmcPrompt::AnswerOk, cmcPrompt::Exclamation));
}
