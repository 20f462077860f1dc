// SPDX-License-Identifier: GPL-3.0-or-later
#include "indDocument.h"

#include "MemoryMap.h"
#include "cmcAppMessage.h"
#include "cmcCloneInfoFlag.h"
#include "cmcEvMan.h"
#include "cmcGTex.h"
#include "cmcKcfDocument.h"
#include "cmcPageIndex.h"
#include "indDestination.h"
#include "indEnviron.h"

#include <QFileInfo>

namespace {

// postTreeCaptions indexes this by bank number, so it must hold one key letter for each of
// mm::Banks banks.
const char BankLetters[] = "ABCDEFGHIJKLMNOPQRTUWY";

// A tree caption: the key character, a colon, a blank and the six name characters, anything
// outside printable ASCII shown as a blank.
QByteArray nodeCaption(char key, const cmcEeprom& image, int nameAddress) {
    // For example, name bytes 'F', 'M', 0 and 0x7F become "FM" followed by two blanks, so every
    // caption has the same length of three plus mm::NameSize.
    QByteArray caption;
    caption.append(key).append(": ");
    for (int i = 0; i < mm::NameSize; ++i) {
        const uint8_t c = image.getByte(nameAddress + i);
        caption.append(c >= 32 && c <= 126 ? static_cast<char>(c) : ' ');
    }
    return caption;
}

QByteArray text(const char* key, int line = 0) {
    return cmcGTex::app().GetText(key, line);
}

// The definition table's patterns take their argument printf-style.
QByteArray withArgument(QByteArray pattern, const QByteArray& argument) {
    // Only the first "%s" is replaced, by an argument of any length; a pattern without one comes
    // back unchanged.
    const qsizetype at = pattern.indexOf("%s");
    return at < 0 ? pattern : pattern.replace(at, 2, argument);
}

indDocumentWindow& windowless() {
    // One do-nothing window is shared by every document built without a window; its defaults
    // report the main window as visible.
    static indDocumentWindow none;
    return none;
}

} // namespace

indDocument::indDocument(indEnviron& settingsStore, cmcEvMan& eventManager, cmcPrompt& userPrompt,
                         indDocumentWindow* shownIn)
    : settings(settingsStore), events(eventManager), prompt(userPrompt),
      window(shownIn ? *shownIn : windowless()) {
    // All four images get their full size before initialise and before any copy between them.
    for (cmcEeprom* image : {&documentImage, &templateCopy, &saved, &spare})
        image->resize(ImageSize);
    initialise();
    // Registered with this object as context and removed again in the destructor, so onEvent never
    // runs on a destroyed document.
    events.AddListener(onEvent, this);
}

indDocument::~indDocument() {
    events.RemoveListener(onEvent, this);
}

void indDocument::initialise() {
    // pendingDestination is not reset here; it keeps its initial value until noteDestination runs.
    model = ModelCode;
    version = ModelVersion;
    pendingFlagA = 0;
    pendingFlagB = 0;
}

void indDocument::start() {
    loadTemplate();
    // Marked saved straight after the copy, so until the first Open or Save, noteEdit compares the
    // document with the template.
    documentImage = templateCopy;
    markSaved();
    setFileName({});
    window.refreshPages();
}

QString indDocument::displayName() const {
    if (!name.isEmpty())
        return name;
    const QString untitled = cmcGTex::app().display(text("GI_Sys_KCF_New_File_Name"));
    if (settings.currentDirectory.isEmpty())
        return untitled;
    // The untitled name is joined to the current directory with '/', so titleText and the Save As
    // dialog still find the bare file part through QFileInfo.
    return settings.currentDirectory + '/' + untitled;
}

QByteArray indDocument::titleText() const {
    // QFileInfo keeps only the part after the last '/', which is turned back into the table's
    // stored bytes before the title is joined.
    return cmcGTex::app().stored(QFileInfo(displayName()).fileName()) + " - " +
           text("GI_Sys_AppTitle");
}

void indDocument::setFileName(const QString& fileName) {
    name = fileName;
    window.showTitle(titleText());
}

void indDocument::setModified(bool value) {
    modified = value;
    window.showTitle(titleText());
}

void indDocument::markSaved() {
    // The copy is taken before setModified, so the title that setModified shows already belongs to
    // the saved state.
    saved = documentImage;
    setModified(false);
}

void indDocument::noteEdit() {
    // This only ever sets the flag: editing the document back to the saved content leaves it
    // modified until markSaved or restoreDocument.
    if (!modified && documentImage != saved)
        setModified(true);
}

void indDocument::documentReplaced() {
    window.refreshPages();
    events.Send(cmcEventId::DocumentChanged);
}

cmcPrompt::Answer indDocument::confirmSave(Wording wording) {
    // FinishEdit goes out before the modified flag is read, so an edit the listeners finish on
    // this event still counts as a change.
    events.Send(cmcEventId::FinishEdit);
    const QByteArray question =
        wording == Named ? withArgument(text("GI_Mess_Confirm_WriteFile"),
                                        cmcGTex::app().stored(QFileInfo(displayName()).fileName()))
                         : text("GI_Mess_Confirm_WriteAnother");
    // An unmodified document answers No without a question, so every caller goes on without
    // saving.
    if (!modified)
        return cmcPrompt::AnswerNo;
    const cmcPrompt::Answer answer = prompt.message(cmcAppMessage::titled(
        question, cmcPrompt::YesNoCancel, cmcPrompt::AnswerYes, cmcPrompt::Exclamation));
    if (answer != cmcPrompt::AnswerYes)
        return answer;
    // Plain wording or an untitled document goes through the Save As dialog; Named with a file
    // name saves in place. A cancelled dialog or a failed write turns into Cancel, so the caller
    // stops.
    const bool done = name.isEmpty() || wording == Plain ? SaveAs() : Save(name);
    return done ? cmcPrompt::AnswerYes : cmcPrompt::AnswerCancel;
}

bool indDocument::New() {
    // Yes and No both go on; only Cancel keeps the current document.
    if (confirmSave(Named) == cmcPrompt::AnswerCancel)
        return false;
    documentImage = templateCopy;
    markSaved();
    setFileName({});
    // The history is reset before documentReplaced, so the replacement is not offered as an undo
    // step of the old document.
    window.historyReset();
    documentReplaced();
    return true;
}

QString indDocument::fileDialog(bool save) {
    cmcPrompt::FileDialog dialog;
    dialog.kind = save ? cmcPrompt::FileDialog::Save : cmcPrompt::FileDialog::Open;
    dialog.defaultSuffix = text("GI_Sys_Dialog_FOpen", 0);
    dialog.filter = text("GI_Sys_Dialog_FOpen", 1);
    dialog.directory = settings.currentDirectory;
    if (save)
        dialog.fileName = QFileInfo(displayName()).fileName();
    dialog.mustExist = !save;
    dialog.confirmOverwrite = save;
    return prompt.chooseFile(dialog);
}

bool indDocument::OpenWithDialog() {
    const QString chosen = fileDialog(false);
    // An empty choice means the dialog was cancelled; nothing is opened and false is returned.
    return !chosen.isEmpty() && Open(chosen);
}

bool indDocument::OpenRecent(int index) {
    const QString path = settings.recent.at(index);
    // An empty path is an unused recent slot, so nothing is opened.
    return !path.isEmpty() && Open(path);
}

QString indDocument::recentMenuCaption(int position) {
    // Positions outside the four menu items give an empty caption, which hides the item.
    if (position < 0 || position >= RecentMenuItems)
        return {};
    const QString caption = settings.recent.Caption(position, settings.currentDirectory);
    // For position 0 and the caption "a.kcf" this gives "&1 a.kcf", the ampersand marking the
    // mnemonic digit.
    return caption.isEmpty() ? caption : QString("&%1 %2").arg(position + 1).arg(caption);
}

bool indDocument::mayClose() {
    // A running clone session refuses closing without any question.
    return !cloning && confirmSave(Named) != cmcPrompt::AnswerCancel;
}

void indDocument::setCloneRunning(bool running) {
    cloning = running;
    // Before the main window is shown nothing is enabled or disabled here.
    if (window.mainWindowVisible())
        window.setMainWindowEnabled(!running);
}

cmcPrompt::Answer indDocument::askKeepDestination() {
    return prompt.message(
        cmcAppMessage::titled(cmcGTex::app().multiLineText("GI_AppMess_ChangeModel_KCF"),
                              cmcPrompt::YesNoCancel, cmcPrompt::AnswerNo, cmcPrompt::Exclamation));
}

bool indDocument::Open(const QString& fileName) {
    // The names are compared without case; reopening the file already shown uses Plain wording,
    // whose Yes goes through the Save As dialog instead of overwriting that file.
    const bool sameName = QString::compare(fileName, displayName(), Qt::CaseInsensitive) == 0;
    if (confirmSave(sameName ? Plain : Named) == cmcPrompt::AnswerCancel)
        return false;
    // The file is read into a scratch image, so a failed read leaves the document, its name and
    // its saved copy untouched.
    cmcEeprom scratch;
    scratch.resize(ImageSize);
    int fileDestination = indEnviron::NoDestination;
    window.setBusyCursor(true);
    const int error =
        cmcKcfDocument::open(fileName, scratch, fileDestination, {showFileMessage, &prompt});
    window.setBusyCursor(false);
    if (error != 0)
        return false;
    bool keepDestination = false;
    // Only a file made for another destination raises the question: Cancel ends the opening, Yes
    // switches to the file's destination, and No, the default, keeps the current one and converts
    // the file.
    if (fileDestination != settings.destination) {
        const cmcPrompt::Answer answer = askKeepDestination();
        if (answer == cmcPrompt::AnswerCancel)
            return false;
        keepDestination = answer == cmcPrompt::AnswerNo;
        if (!keepDestination) {
            window.clearClipboard();
            changeDestination(fileDestination, false);
        }
    }
    settings.currentDirectory = QFileInfo(fileName).absolutePath();
    // A file converted to the kept destination becomes untitled, so Save cannot overwrite the
    // original; it still goes first in the recent list.
    setFileName(keepDestination ? QString() : fileName);
    settings.recent.AddFirst(fileName);
    documentImage = scratch;
    // Conversion targets the current destination, which is the file's own once Yes switched to it.
    convertAndRefresh(documentImage);
    // The saved copy is taken after conversion, so a file that needs no change opens unmodified.
    markSaved();
    // Converted to another destination, the document no longer is what the file holds.
    if (keepDestination)
        setModified(true);
    window.historyReset();
    documentReplaced();
    return true;
}

void indDocument::showFileMessage(void* context, const QByteArray& message) {
    // Only an Ok button is offered; the answer is not used.
    static_cast<cmcPrompt*>(context)->message(
        cmcAppMessage::titled(message, cmcPrompt::Ok, cmcPrompt::AnswerOk, cmcPrompt::Exclamation));
}

bool indDocument::SaveCommand() {
    return name.isEmpty() ? SaveAs() : Save(name);
}

bool indDocument::SaveAs() {
    const QString chosen = fileDialog(true);
    return !chosen.isEmpty() && Save(chosen);
}

bool indDocument::Save(const QString& fileName) {
    // FinishEdit goes out before writing, so an edit the listeners finish on this event is in the
    // saved image.
    events.Send(cmcEventId::FinishEdit);
    window.setBusyCursor(true);
    const int error = cmcKcfDocument::save(fileName, documentImage, bandPlan(), templateCopy,
                                           {showFileMessage, &prompt});
    window.setBusyCursor(false);
    // On a failed write the directory, name, recent list and saved copy stay as they were, and the
    // modified flag with them.
    if (error != 0)
        return false;
    settings.currentDirectory = QFileInfo(fileName).absolutePath();
    setFileName(fileName);
    settings.recent.AddFirst(fileName);
    markSaved();
    return true;
}

void indDocument::convertAndRefresh(cmcEeprom& image) {
    convertToDestination(image);
    events.Send(cmcEventId::DocumentChanged);
}

indDestination indDocument::bandPlan() const {
    // Any nonzero option value counts as set.
    return indDestination(settings.destination, settings.optionFlagA != 0,
                          settings.optionFlagB != 0);
}

void indDocument::convertToDestination(cmcEeprom& image) {
    bandPlan().convert(image, templateCopy);
}

void indDocument::refitChannels(cmcEeprom& image) {
    bandPlan().refit(image, templateCopy);
}

void indDocument::loadTemplate() {
    templateCopy.loadTemplate(settings.destination);
}

void indDocument::noteDestination() {
    pendingDestination = settings.destination;
    pendingFlagA = settings.optionFlagA;
    pendingFlagB = settings.optionFlagB;
}

void indDocument::applyPendingDestination() {
    // The template is reloaded and the option flags are copied only when the noted destination
    // differs; the tree rebuild and the change event happen in every case.
    if (pendingDestination != settings.destination) {
        settings.optionFlagA = pendingFlagA;
        settings.optionFlagB = pendingFlagB;
        settings.destination = pendingDestination;
        loadTemplate();
    }
    window.rebuildTree();
    documentReplaced();
}

void indDocument::changeDestination(int destination, bool convert) {
    // The same destination keeps the loaded template.
    if (destination != settings.destination) {
        settings.destination = destination;
        loadTemplate();
        // During the initial setup nobody has seen the document yet.
        if (!window.mainWindowVisible()) {
            documentImage = templateCopy;
            markSaved();
        }
    }
    if (convert) {
        // An untitled, unmodified document is replaced by a fresh template through New, whose save
        // question returns No without asking; any other document is converted in place.
        if (name.isEmpty() && !modified)
            New();
        else
            convertToDestination(documentImage);
    }
    window.rebuildTree();
    documentReplaced();
}

void indDocument::recover(const cmcEeprom& image, int destination, const QString& fileName) {
    if (destination != settings.destination) {
        window.clearClipboard();
        // The change is made without conversion, because the recovered image replaces the document
        // anyway.
        changeDestination(destination, false);
    }
    documentImage = image;
    // Modified before the title shows, so that the window never takes it for a saved document.
    modified = true;
    setFileName(fileName);
    window.historyReset();
    documentReplaced();
}

void indDocument::adoptClonedImage(const cmcEeprom& image) {
    // The first event carries only TakeOptionFlags, so the option flags read from the receiver are
    // set before conversion; in this class's handler the second, with no flags, changes nothing.
    events.Send(cmcEventId::ApplyCloneInformation, cmcCloneInfoFlag::TakeOptionFlags, 0);
    documentImage = image;
    convertAndRefresh(documentImage);
    setModified(true);
    setFileName({});
    events.Send(cmcEventId::ApplyCloneInformation, 0, 1);
    window.historyReset();
    documentReplaced();
}

void indDocument::restoreDocument(const cmcEeprom& image, int destination) {
    // The destination is set directly, without clearing the clipboard or converting, because the
    // restored image was kept for that destination.
    if (destination != settings.destination) {
        settings.destination = destination;
        loadTemplate();
        window.rebuildTree();
    }
    documentImage = image;
    // Recomputed against the saved copy, so undoing back to the saved state clears the modified
    // flag.
    setModified(documentImage != saved);
    documentReplaced();
}

void indDocument::setReceiverInformation(int destination, int flagA, int flagB) {
    receiverDestination = destination;
    receiverFlagA = flagA;
    receiverFlagB = flagB;
}

bool indDocument::acceptReceiverDestination(int flags) {
    // Without TakeDestination, or when the receiver's destination is already current, the
    // information is accepted without a question.
    if (!(flags & cmcCloneInfoFlag::TakeDestination) || receiverDestination == settings.destination)
        return true;
    // The default button is Cancel; anything but Ok refuses the receiver's destination.
    const cmcPrompt::Answer answer = prompt.message(cmcAppMessage::titled(
        cmcGTex::app().multiLineText("GI_AppMess_ChangeModel"), cmcPrompt::OkCancel,
        cmcPrompt::AnswerCancel, cmcPrompt::Exclamation));
    if (answer != cmcPrompt::AnswerOk)
        return false;
    // NoSaveQuestion skips the save question; otherwise only Cancel on it refuses.
    return (flags & cmcCloneInfoFlag::NoSaveQuestion) ||
           confirmSave(Named) != cmcPrompt::AnswerCancel;
}

void indDocument::applyCloneInformation(int flags, int value) {
    // Decided before the questions; a refusal returns before the option flags are taken as well.
    const bool change =
        (flags & cmcCloneInfoFlag::TakeDestination) && receiverDestination != settings.destination;
    if (!acceptReceiverDestination(flags))
        return;
    if (change) {
        window.changeStarting();
        // A nonzero value makes the document follow the new destination through conversion.
        changeDestination(receiverDestination, value != 0);
        window.changeEnded();
    }
    if (flags & cmcCloneInfoFlag::TakeOptionFlags) {
        settings.optionFlagA = receiverFlagA;
        settings.optionFlagB = receiverFlagB;
        // DocumentChanged follows the flags, so every listener refreshes with the new band plan.
        events.Send(cmcEventId::DocumentChanged);
    }
}

void indDocument::postTreeCaptions() {
    // For bank 2, for example, the key is 'C', the page is FirstBankPage + 2 and the name starts
    // at BankNameBase + 2 * NameSlotSize.
    for (int bank = 0; bank < mm::Banks; ++bank)
        events.PostText(cmcEventId::TreeCaption, 0, cmcPageIndex::FirstBankPage + bank,
                        nodeCaption(BankLetters[bank], documentImage,
                                    mm::BankNameBase + mm::NameSlotSize * bank)
                            .constData());
    for (int link = 0; link < mm::ScanLinks; ++link)
        postLinkCaption(link);
}

void indDocument::postLinkCaption(int link) {
    // A link number from an event that lies outside the scan links is ignored.
    if (link < 0 || link >= mm::ScanLinks)
        return;
    events.PostText(cmcEventId::TreeCaption, 0, cmcPageIndex::FirstLinkPage + link,
                    nodeCaption(static_cast<char>('0' + link), documentImage,
                                mm::ScanLinkNameBase + mm::NameSlotSize * link)
                        .constData());
}

void indDocument::onEvent(void* context, cmcEvent& event) {
    auto* self = static_cast<indDocument*>(context);
    switch (event.id()) {
    case cmcEventId::DocumentChanged:
        self->postTreeCaptions();
        break;
    case cmcEventId::LinkNameChanged:
        self->postLinkCaption(event.first);
        break;
    case cmcEventId::ApplyCloneInformation:
        self->applyCloneInformation(event.first, event.second);
        break;
    case cmcEventId::SetupFinished:
        self->window.showMainWindow();
        break;
    case cmcEventId::CloneStarted:
    case cmcEventId::CloneEnded:
    case cmcEventId::ProgressClosed:
        // A running clone session keeps the window disabled; otherwise CloneStarted disables it
        // and CloneEnded or ProgressClosed enables it again, and only while it is visible.
        if (self->window.mainWindowVisible() && !self->cloning)
            self->window.setMainWindowEnabled(event.id() != cmcEventId::CloneStarted);
        break;
    case cmcEventId::ChannelsChanged:
        // Changed channels only rebuild the bank index of the document image; nothing else is
        // refreshed here.
        self->documentImage.rebuildBankIndex();
        break;
    default:
        break;
    }
}
