// SPDX-License-Identifier: GPL-3.0-or-later
#include "indCloneSession.h"

#include "cmcAppMessage.h"
#include "cmcCloneInfoFlag.h"
#include "cmcEvMan.h"
#include "cmcGTex.h"
#include "cmcPrompt.h"
#include "cmcWriteGate.h"
#include "indDestination.h"
#include "indDocument.h"
#include "indEnviron.h"

namespace {

// The low four bits of this byte hold the receiver's destination; bits 4 and 5 are two further
// flags passed to the document.
constexpr int DestinationByte = 18;
// A value above 1 in this byte makes the record NotCompatible.
constexpr int FormatByte = 1;

cmcPrompt::Answer show(const char* key, cmcPrompt::Buttons buttons, cmcPrompt::Icon icon) {
    // The answer handed to the message along with the buttons: OK for an OK-only box, Cancel for
    // any other set.
    const cmcPrompt::Answer fallback =
        buttons == cmcPrompt::Ok ? cmcPrompt::AnswerOk : cmcPrompt::AnswerCancel;
    return cmcPrompt::app().message(
        cmcAppMessage::titled(cmcGTex::app().multiLineText(key), buttons, fallback, icon));
}

} // namespace

indCloneSession::indCloneSession(indDocument& document, indEnviron& store, cmcEvMan& eventManager,
                                 indCloneMan& manager)
    : doc(document), settings(store), events(eventManager), man(manager) {
    // Every query and read the manager runs is judged here until the destructor unregisters these
    // handlers.
    man.setInformationHandler(onInformation, this);
    man.setReadHandler(onRead, this);
}

indCloneSession::~indCloneSession() {
    man.setInformationHandler(nullptr, nullptr);
    man.setReadHandler(nullptr, nullptr);
}

int indCloneSession::receiverDestination() const {
    // A record of 18 bytes or fewer counts as NoDestination, so with no record a setting of
    // NoDestination matches.
    return record.size() > DestinationByte ? uint8_t(record[DestinationByte]) & 0x0F
                                           : indEnviron::NoDestination;
}

bool indCloneSession::receiverMatches() const {
    return receiverDestination() == settings.destination;
}

void indCloneSession::send(cmcEventId id, int first, int second) {
    events.Send(id, first, second);
}

void indCloneSession::end(Outcome outcome) {
    state = outcome;
    command = Command::None;
    // Clearing the command makes any later completion fall into Command::None and be ignored.
    doc.setCloneRunning(false);
}

// The first query opens the operation for the document; the read or write that follows, and a
// repeated query, belong to the same one.
bool indCloneSession::begin(Command operation) {
    // firstQuery stays set until the receiver's destination has been offered to the program once;
    // see firstQueryGoesOn.
    firstQuery = true;
    command = operation;
    doc.setCloneRunning(true);
    return startQuery();
}

bool indCloneSession::startQuery() {
    man.setModel(doc.modelCode(), 0);
    state = Outcome::Running;
    if (man.startInformation(onCompletion, this))
        return true;
    // A query that does not start ends as Idle, which clears the document's running flag.
    end(Outcome::Idle);
    return false;
}

bool indCloneSession::read() {
    if (doc.confirmSave(indDocument::Named) == cmcPrompt::AnswerCancel || man.busy())
        return false;
    doc.noteDestination();
    // These snapshots let restoreAfterFailedRead put back the document, its saved copy and the
    // modified flag.
    documentBefore = doc.document();
    savedBefore = doc.savedCopy();
    modifiedBefore = doc.isModified();
    return begin(Command::Read);
}

bool indCloneSession::write() {
    confirmed = false;
    finishEdit();
    if (man.busy())
        return false;
    return begin(Command::Write);
}

bool indCloneSession::information() {
    if (man.busy())
        return false;
    return begin(Command::Information);
}

int indCloneSession::checkInformation(const dst_CDrv_Result& result, QByteArray& out) {
    // The checks run in order: model code, version, length, then format byte. For example, a
    // 40-byte block whose byte 0 is 40 passes the length check and is cut to its first RecordSize
    // bytes. The record is stored before the format check, so a NotCompatible block still replaces
    // it.
    if (result.model != indCloneMan::ModelCode)
        return cmcCloneDrv::IllegalInformation;
    if (result.identifier != indCloneMan::ModelVersion)
        return cmcCloneDrv::NotCompatible;
    const QByteArray& block = result.information;
    if (block.size() < RecordSize || uint8_t(block[0]) != block.size())
        return cmcCloneDrv::IllegalInformation;
    out = block.left(RecordSize);
    if (uint8_t(out[FormatByte]) > 1)
        return cmcCloneDrv::NotCompatible;
    return cmcCloneDrv::Ok;
}

void indCloneSession::onInformation(void* context, dst_CDrv_Result& result) {
    auto* self = static_cast<indCloneSession*>(context);
    // A driver failure keeps its own code and leaves the record untouched.
    if (result.code != cmcCloneDrv::Ok)
        return;
    result.code = checkInformation(result, self->record);
    if (result.code != cmcCloneDrv::Ok)
        return;
    const uint8_t flags = uint8_t(self->record[DestinationByte]);
    self->doc.setReceiverInformation(flags & 0x0F, (flags >> 4) & 1, (flags >> 5) & 1);
    // The first query passes, and so does any query while the main window is hidden. Any later
    // query fails as WrongDestination when no destination is set or the receiver does not match.
    if (!self->firstQuery && self->mainWindowVisible() &&
        (self->settings.destination == indEnviron::NoDestination || !self->receiverMatches()))
        result.code = cmcCloneDrv::WrongDestination;
}

void indCloneSession::onRead(void*, dst_CDrv_Result& result) {
    // A read that succeeds with an image formatAccepted rejects becomes BadImage, and readDone
    // then restores the document.
    if (result.code == cmcCloneDrv::Ok && !result.image.formatAccepted(true))
        result.code = cmcCloneDrv::BadImage;
}

void indCloneSession::onCompletion(void* context, dst_CDrv_Result& result) {
    static_cast<indCloneSession*>(context)->completed(result);
}

void indCloneSession::completed(dst_CDrv_Result& result) {
    code = result.code;
    const bool query = result.mode == cmcCloneDrv::Mode::Information;
    switch (command) {
    case Command::Read:
        // One command gets two results, the query's and then the read's or write's, told apart by
        // the result's mode.
        query ? readInformationDone(result) : readDone(result);
        break;
    case Command::Write:
        query ? writeInformationDone(result) : writeDone(result);
        break;
    case Command::Information:
        informationDone(result);
        break;
    case Command::None:
        break;
    }
}

// After the first query the receiver's destination may have become current; a receiver that
// matches only now is asked once more. False when the session does not go on from here.
bool indCloneSession::firstQueryGoesOn(int flags) {
    if (!firstQuery)
        return true;
    // Matching before the event continues at once. Matching only afterwards means listeners took
    // up the receiver's destination, so the receiver is queried again with firstQuery cleared.
    // Matching neither time ends as Declined.
    const bool matched = receiverMatches();
    send(cmcEventId::ApplyCloneInformation, flags, 1);
    if (matched)
        return true;
    if (receiverMatches()) {
        firstQuery = false;
        startQuery();
    } else {
        end(Outcome::Declined);
    }
    return false;
}

void indCloneSession::readInformationDone(const dst_CDrv_Result& result) {
    if (result.code != cmcCloneDrv::Ok) {
        // The snapshot was taken before the query, so a failed query on the read path restores
        // too.
        restoreAfterFailedRead();
        end(Outcome::CloneFailed);
        return;
    }
    if (man.busy())
        return;
    if (!firstQueryGoesOn(cmcCloneInfoFlag::Read))
        return;
    // The size is read after firstQueryGoesOn, so it reflects any change the applied destination
    // made to the document.
    man.setImageSize(doc.document().size());
    if (!man.startRead(mm::ReadRanges, onCompletion, this))
        end(Outcome::Idle);
}

void indCloneSession::readDone(dst_CDrv_Result& result) {
    if (result.code != cmcCloneDrv::Ok) {
        restoreAfterFailedRead();
        // Cancelled gets its own outcome, apart from a failure.
        end(result.code == cmcCloneDrv::Cancelled ? Outcome::Cancelled : Outcome::CloneFailed);
        return;
    }
    doc.adoptClonedImage(result.image);
    end(Outcome::Succeeded);
}

void indCloneSession::restoreAfterFailedRead() {
    doc.applyPendingDestination();
    // Taking the receiver's destination may have converted the document, or renewed an
    // untitled one together with its saved copy.
    if (doc.document() == documentBefore && doc.isModified() == modifiedBefore &&
        doc.savedCopy() == savedBefore)
        return;
    doc.document() = documentBefore;
    // The saved mark comes back only if the snapshot equalled its saved copy; the modified flag is
    // then restored from the snapshot.
    if (savedBefore == documentBefore)
        doc.markSaved();
    doc.setModified(modifiedBefore);
    doc.documentReplaced();
}

void indCloneSession::writeInformationDone(const dst_CDrv_Result& result) {
    if (result.code != cmcCloneDrv::Ok) {
        end(Outcome::CloneFailed);
        return;
    }
    if (man.busy())
        return;
    if (!firstQueryGoesOn(cmcCloneInfoFlag::Query))
        return;
    send(cmcEventId::ApplyCloneInformation, 0, 0);
    doc.documentReplaced();
    switch (cmcWriteGate::judge(runSettingChecks(), cmcPrompt::app(), cmcGTex::app(), !confirmed)) {
    case cmcWriteGate::Refused:
        end(Outcome::SettingErrors);
        return;
    case cmcWriteGate::Cancelled:
        end(Outcome::Declined);
        return;
    case cmcWriteGate::Confirmed:
        break;
    }
    // There are two passes. On the first, the user's agreement sets confirmed and queries the
    // receiver again. On the second, confirmed is cleared and the write starts, so a write always
    // follows a query made after the agreement.
    if (!confirmed) {
        confirmed = true;
        startQuery();
        return;
    }
    confirmed = false;
    startWrite();
}

void indCloneSession::startWrite() {
    man.setImageSize(doc.document().size());
    // The document is converted in place and then copied into the spare image. Only the copy's
    // channels are refitted, and the copy is what gets written.
    doc.convertToDestination(doc.document());
    cmcEeprom& copy = doc.spareImage();
    copy = doc.document();
    doc.refitChannels(copy);
    if (!man.startWrite(copy, mm::WriteRanges, onCompletion, this))
        end(Outcome::Idle);
}

void indCloneSession::writeDone(const dst_CDrv_Result& result) {
    if (result.code != cmcCloneDrv::Ok) {
        end(Outcome::CloneFailed);
        return;
    }
    // The success message appears before end(), so the document still counts a clone as running
    // while the message is shown.
    doc.documentReplaced();
    show("GI_Mess_CloneWrite_Succeeded", cmcPrompt::Ok, cmcPrompt::Information);
    end(Outcome::Succeeded);
}

void indCloneSession::informationDone(const dst_CDrv_Result& result) {
    if (result.code != cmcCloneDrv::Ok) {
        end(Outcome::CloneFailed);
        return;
    }
    send(cmcEventId::ApplyCloneInformation, cmcCloneInfoFlag::Query, 1);
    firstQuery = false;
    // The information window opens only when the main window is visible and the receiver matches.
    // A hidden main window gets InformationWhileHidden instead.
    if (mainWindowVisible() && receiverMatches()) {
        showCloneInformation();
        doc.documentReplaced();
    }
    if (!mainWindowVisible())
        send(cmcEventId::InformationWhileHidden);
    end(Outcome::Succeeded);
}

cmcSettingChecks::Result indCloneSession::runSettingChecks() {
    return cmcSettingChecks(cmcGTex::app()).run(doc.document(), doc.bandPlan());
}
