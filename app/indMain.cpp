// SPDX-License-Identifier: GPL-3.0-or-later
#include "indMain.h"

#include "TForm2.h"
#include "cmcAppMessage.h"
#include "cmcCellNames.h"
#include "cmcComm.h"
#include "cmcCsvFile.h"
#include "cmcEvMan.h"
#include "cmcGTex.h"
#include "cmcHelpGTex.h"
#include "cmcHelpTopic.h"
#include "cmcPageIndex.h"
#include "cmcTvPreset.h"
#include "cuiAboutBox.h"
#include "cuiCloneInfo.h"
#include "cuiCloneProgress.h"
#include "cuiComPortDialog.h"
#include "cuiHtmlHelp.h"
#include "cuiPortMenu.h"
#include "cuiPrinter.h"
#include "cuiSheet.h"
#include "cuiTree.h"
#include "cuiUndoHistory.h"
#include "datClipCh.h"
#include "indDestination.h"
#include "indEnviron.h"
#include "indLinkHandler.h"
#include "indMenuLinks.h"
#include "indPageData.h"
#include "indSurvey.h"
#include "indWindowClone.h"

#include <QApplication>
#include <QCursor>
#include <QDateTime>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLocale>
#include <QMimeData>
#include <QTimer>
#include <QUndoStack>
#include <QUrl>

namespace {

// The names of undo steps, as lines of the definition list of step names.
enum Step {
    StepEdit,
    StepPaste,
    StepUp,
    StepDown,
    StepClear,
    StepDelete,
    StepInsert,
    StepBankOff,
    StepPreset,
    StepImport,
    StepConversion,
    StepChange
};

// Names the undo step of a command. Import and Import All share one name, and any command not
// listed here counts as a plain change.
int stepOfCommand(int link) {
    switch (link) {
    case cmcCellNames::CL_PMenu_Paste:
        return StepPaste;
    case cmcCellNames::CL_PMenu_CarryUp:
        return StepUp;
    case cmcCellNames::CL_PMenu_CarryDown:
        return StepDown;
    case cmcCellNames::CL_PMenu_Clear:
        return StepClear;
    case cmcCellNames::CL_PMenu_Delete:
        return StepDelete;
    case cmcCellNames::CL_PMenu_Insert:
        return StepInsert;
    case cmcCellNames::CL_PMenu_BankOff:
        return StepBankOff;
    case cmcCellNames::CL_Menu_TV:
        return StepPreset;
    case cmcCellNames::CL_Menu_File_Import:
    case cmcCellNames::CL_Menu_File_ImportAll:
        return StepImport;
    default:
        return StepChange;
    }
}

} // namespace

// Builds the helpers in dependency order. The page data must exist before the survey commands and
// the printer that take it. The link handler, column-width store, device map, progress hook and
// event listener are installed process-wide here with this window as their target, and the
// destructor removes them again.
indMain::indMain(indEnviron& store, cmcEvMan& eventManager, cmcPrompt& userPrompt,
                 cmcGTex& definitions)
    : cuiMain(store, eventManager, definitions), prompt(userPrompt),
      doc(store, eventManager, userPrompt, this), checks(definitions),
      columnWidths(store.placesInUse().userFile), recovery(store.placesInUse().recoveryFile) {
    // Clone transfers are sized to the document's fixed image size.
    cloneManager.setImageSize(int32_t(indDocument::ImageSize));
    undoHistory = std::make_unique<cuiUndoHistory>(
        [this] {
            // A snapshot holds the whole image together with the destination, so that undoing a
            // conversion brings both back.
            return datDocumentState{doc.document(), settings.destination};
        },
        [this](const datDocumentState& state) {
            // After a restore, the setting checks run again so that the tree's warning and error
            // marks match the restored image.
            doc.restoreDocument(state.image, state.destination);
            markTree();
        });
    session = std::make_unique<indWindowClone>(*this, store, eventManager, cloneManager);
    links = std::make_unique<indLinkHandler>(*this);
    pageData = std::make_unique<indPageData>(doc, eventManager, userPrompt, definitions);
    setPageData(pageData.get());
    surveyCommands = std::make_unique<indSurvey>(*this, *pageData, userPrompt, store, definitions);
    cmcCellHandler::install(links.get());
    cmcColumnWidthStore::install(&columnWidths);
    cmcComm::setDeviceMap(&indMain::deviceOf, this);
    cloneManager.setProgressHook(&indMain::onCloneProgress, this);
    events.AddListener(&indMain::onEvent, this);
    setupForm = std::make_unique<TForm2>(store, eventManager, definitions);
    // Skipping setup leaves the document with no destination.
    connect(setupForm.get(), &TForm2::skipped, this,
            [this] { doc.changeDestination(indEnviron::NoDestination, false); });
    // A destination learned from the receiver rebuilds the main tree.
    connect(setupForm.get(), &TForm2::destinationLearned, this, &indMain::rebuildMainTree);
    helpViewer = std::make_unique<cuiHtmlHelp>(definitions, store.language);
    pagePrinter = std::make_unique<cuiPrinter>(this, *pageData, definitions, store.printerFontSize);
    // This must follow the creation of pagePrinter. It loads the stored print choices into the
    // printer and copies later choices back into the settings.
    rememberPrintOptions();
    // A setting changed is on disk within a second, however the program ends.
    settingsSaver.setInterval(SettingsSaveInterval);
    // writeChanges writes only when a value differs from what was last read or written, so an idle
    // tick touches nothing.
    connect(&settingsSaver, &QTimer::timeout, this, [this] { settings.writeChanges(); });
    settingsSaver.start();
    // Every change to the document is a step of the history; typing restarts the wait.
    recoveryDelay.setSingleShot(true);
    recoveryDelay.setInterval(RecoveryDelay);
    connect(&recoveryDelay, &QTimer::timeout, this, &indMain::keepForRecovery);
    // Each new history index restarts the single-shot delay through changedForRecovery. The image
    // is then written RecoveryDelay after the last change, not after every step.
    connect(&undoHistory->stack(), &QUndoStack::indexChanged, this, &indMain::changedForRecovery);
}

// The process-wide callbacks hold this window, so they are unhooked before the page closes. The
// recovery file is removed on every destruction, so one survives only a run that never reaches
// this point.
indMain::~indMain() {
    events.RemoveListener(&indMain::onEvent, this);
    cmcComm::setDeviceMap(nullptr, nullptr);
    cloneManager.setProgressHook(nullptr, nullptr);
    closePage();
    // A clean exit leaves nothing to recover, whatever the user answered to the save question.
    recovery.remove();
    cmcCellHandler::install(nullptr);
    cmcColumnWidthStore::install(nullptr);
}

// Trampoline registered with cmcComm, whose context is this window. A COM number becomes the
// stored device path, or else the standard serial device, in the local 8-bit encoding.
QByteArray indMain::deviceOf(void* context, int port) {
    return static_cast<indMain*>(context)->settings.portDevice(port).toLocal8Bit();
}

// The font percentage is set before build, so the first pages are laid out at the stored size. The
// document starts only after the menus exist.
void indMain::startUp() {
    cuiSheet::setFontPercentage(settings.fontSizePercentage);
    build();
    // The devices present join the Port menu each time it opens; the menu bar owns it.
    new cuiPortMenu(*menuBar(), settings, table, [this](int port) { choosePort(port); });
    doc.start();
}

// Another document, or another state of it: the pages and the tree's marks follow.
void indMain::refreshPages() {
    // The page is rebuilt before the checks run, so the marks and command states describe the new
    // content.
    rebuildPage();
    markTree();
}

// Reselects the page that was open by its argument once the tree is rebuilt. With no page open,
// nothing is selected.
void indMain::rebuildTree() {
    const QByteArray open = pageIdentity();
    rebuildPageTree();
    if (!open.isEmpty())
        tree().findByArgument(open);
}

// The title starts with the file's name; the desktop's modified mark goes right after it. A
// mark placeholder in the name itself is doubled, which Qt shows as the plain text.
void indMain::showTitle(const QByteArray& title) {
    // For example, file "a[*].dat" and text "a[*].dat - X" give the title "a[*][*].dat[*] - X",
    // and Qt shows the modified mark right after the name. When the text does not start with the
    // file name, the mark goes at the very start.
    const QString text = table.display(title);
    const QString file = QFileInfo(doc.displayName()).fileName();
    const qsizetype nameLength = text.startsWith(file) ? file.size() : 0;
    QString name = text.left(nameLength);
    name.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    setWindowTitle(name + QStringLiteral("[*]") + text.mid(nameLength));
    setWindowModified(doc.isModified());
    // An empty display name keeps Qt from appending the application's name to the title.
    QApplication::setApplicationDisplayName(QString());
    // Saved, or replaced by another document: nothing is left to recover. A file found at the
    // start waits for the user's answer.
    if (!doc.isModified() && recoveryOffered) {
        recoveryDelay.stop();
        recovery.remove();
    }
}

// Qt stacks override cursors, so each call with true needs one call with false.
void indMain::setBusyCursor(bool busy) {
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

// Opening the pending files also offers recovery the first time it runs.
void indMain::showMainWindow() {
    show();
    setEnabled(true);
    activateWindow();
    if (page())
        page()->setFocus();
    openPendingFiles();
}

void indMain::setMainWindowEnabled(bool enabled) {
    setEnabled(enabled);
    if (enabled)
        activateWindow();
}

void indMain::setFontSize(int percentage) {
    settings.fontSizePercentage = percentage;
    cuiSheet::setFontPercentage(percentage);
    rebuildPage(true);
}

// Any nonzero stored value counts as shown; for example, 5 becomes 0.
void indMain::toggleToolBar() {
    settings.toolbarVisible = settings.toolbarVisible ? 0 : 1;
    setToolBarVisible(settings.toolbarVisible != 0);
}

// Commands that depend on the port are refreshed at once.
void indMain::choosePort(int port) {
    settings.comPort = port;
    updateCommands();
}

void indMain::toggleHighSpeed() {
    settings.highCloneSpeed = settings.highCloneSpeed ? 0 : 1;
}

// The port and speed are read from the settings at every transfer, so a change made in between
// applies to the next one.
bool indMain::cloneRead() {
    // The receiver's memory replaces the document: its changes are kept first.
    if (doc.isModified())
        keepForRecovery();
    cloneManager.setPort(settings.comPort);
    cloneManager.setHighSpeed(settings.highCloneSpeed != 0);
    return session->read();
}

bool indMain::cloneWrite() {
    cloneManager.setPort(settings.comPort);
    cloneManager.setHighSpeed(settings.highCloneSpeed != 0);
    return session->write();
}

// Ignored while a transfer runs. Only the port is set here; the speed is left as the last transfer
// set it.
void indMain::cloneInformation() {
    if (cloneManager.busy())
        return;
    cloneManager.setPort(settings.comPort);
    session->information();
}

// Returns -1 when no page is open, which lies outside every page range the callers test.
int indMain::openPageIndex() const {
    return page() ? page()->model().pageIndex() : -1;
}

// A preset fills the channels of the open memory group or bank.
bool indMain::presetTv(int tvTable) {
    const int index = openPageIndex();
    const bool memory =
        index >= cmcPageIndex::FirstMemoryPage && index <= cmcPageIndex::LastMemoryPage;
    const bool bank = index >= cmcPageIndex::FirstBankPage && index <= cmcPageIndex::LastBankPage;
    if (!memory && !bank)
        return false;
    cmcTvPreset preset(doc.document(), doc.templateForRecords(), settings.destination);
    const bool done =
        preset.execute(prompt, tvTable, memory ? cmcTvPreset::MemoryGroup : cmcTvPreset::Bank,
                       memory ? index : index - cmcPageIndex::FirstBankPage);
    if (done)
        doc.noteEdit();
    return done;
}

// Listener registered in the constructor; the context is this window, and only
// ReadCloneInformation is handled.
void indMain::onEvent(void* context, cmcEvent& event) {
    if (event.id() == cmcEventId::ReadCloneInformation)
        static_cast<indMain*>(context)->cloneInformation();
}

// The request reaches cloneInformation only through onEvent, when the event manager delivers it.
void indMain::requestInformation() {
    events.Send(cmcEventId::ReadCloneInformation);
}

// Drops are accepted from the start. Until setup is done, only the setup form shows, and neither
// the main window nor the pending files are opened here.
void indMain::showAtStart() {
    setAcceptDrops(true);
    if (!settings.setupDone) {
        setupForm->prepareAndShow();
        return;
    }
    show();
    tree().setFocus();
    openPendingFiles();
}

// The dialog edits the settings directly, and the commands are refreshed whatever the user chose.
void indMain::chooseOtherPort() {
    cuiComPortDialog dialog(settings, table, cuiComPortDialog::presentDevices(), this);
    dialog.exec();
    updateCommands();
}

void indMain::showHelpContents() {
    helpViewer->showError(helpViewer->showContents(this));
}

// The help context comes from the link's name and the open page, so one link can lead to different
// topics on different pages. The topic is shown at the mouse pointer.
void indMain::showCellHelp(const cmcCellObj& cell) {
    const int context = cmcHelpTopic::contextOf(
        cmcHelpGTex::app(), cmcCellNames::linkName(cell.link()), openPageIndex());
    helpViewer->showError(helpViewer->showContext(context, QCursor::pos(), this));
}

void indMain::showAbout() {
    cuiAboutBox(table, this).exec();
}

// The progress window follows the session and goes away with it.
void indMain::onCloneProgress(void* context) {
    auto* self = static_cast<indMain*>(context);
    (new cuiCloneProgress(self->cloneManager, self))->start();
}

// One information window is created on first use and reused, and each new record replaces the one
// shown.
void indMain::showCloneInformation(const QByteArray& record) {
    if (!informationWindow)
        informationWindow = new cuiCloneInfo(table, this);
    informationWindow->showRecord(record);
}

// The checks cover the whole image and the band plan. The pages with warnings and errors are
// marked in the tree, and the result is also returned to the caller.
cmcSettingChecks::Result indMain::checkSettings() {
    cmcSettingChecks::Result result = checks.run(doc.document(), doc.bandPlan());
    tree().mark(result.warningPages, result.errorPages);
    return result;
}

void indMain::markTree() {
    checkSettings();
    // What there is to print may have changed with the edits.
    updateCommands();
}

// Records copied from another document make no sense in this one.
void indMain::clearClipboard() {
    datClipCh::global().clear();
}

// Printing needs an open, printable page and no print job already running.
bool indMain::canPrintCurrent() const {
    return page() && page()->model().printable() && !pagePrinter->busy();
}

void indMain::printCurrent() {
    if (canPrintCurrent())
        pagePrinter->printCurrent(pageIdentity());
}

// A stored orientation of 0, 1 or 2 is cast straight to the option. The other three flags choose
// between two options each, and the lambda stores them back as 0 or 1. The connection is made
// once, from the constructor.
void indMain::rememberPrintOptions() {
    cmcPrintOptions options;
    options.orientation = cmcPrintOptions::Orientation(settings.printOrientation);
    options.rows = settings.printUsedOnly ? cmcPrintOptions::UsedRows : cmcPrintOptions::AllRows;
    options.width =
        settings.printFitWidth ? cmcPrintOptions::FitWidth : cmcPrintOptions::NaturalWidth;
    options.headers =
        settings.printLightHeaders ? cmcPrintOptions::LightHeaders : cmcPrintOptions::FilledHeaders;
    pagePrinter->setOptions(options);
    connect(pagePrinter.get(), &cuiPrinter::optionsChosen, this,
            [this](const cmcPrintOptions& chosen) {
                settings.printOrientation = chosen.orientation;
                settings.printUsedOnly = chosen.rows == cmcPrintOptions::UsedRows;
                settings.printFitWidth = chosen.width == cmcPrintOptions::FitWidth;
                settings.printLightHeaders = chosen.headers == cmcPrintOptions::LightHeaders;
            });
}

void indMain::printAll() {
    if (!pagePrinter->busy())
        pagePrinter->printAll();
}

// CSV exchange needs an open page whose index cmcCsvFile accepts, and no clone transfer running.
bool indMain::canExchangeCsv() const {
    return page() && cmcCsvFile::available(openPageIndex()) && !cloneManager.busy();
}

// The dialog starts in the current folder, and the folder of a file that worked becomes it.
QString indMain::chooseCsvFile(cmcPrompt::FileDialog::Kind kind) {
    events.Send(cmcEventId::FinishEdit);
    return cmcCsvFile::chooseFile(prompt, settings.currentDirectory, kind);
}

// Nothing happens on a cancelled dialog, since the path is then empty. The folder is remembered
// only when the export reports Done.
void indMain::exportCsv() {
    if (!canExchangeCsv())
        return;
    const QString path = chooseCsvFile(cmcPrompt::FileDialog::Save);
    if (path.isEmpty())
        return;
    if (cmcCsvFile::exportPage(*pageData, openPageIndex(), page()->model().indexBase(), path) ==
        cmcCsvFile::Done)
        settings.currentDirectory = QFileInfo(path).absolutePath();
}

void indMain::importCsv() {
    if (!canExchangeCsv())
        return;
    const QString path = chooseCsvFile(cmcPrompt::FileDialog::Open);
    if (!path.isEmpty())
        importCsvFile(path);
}

// The document is marked edited and the tree checked only when the survey import reports a change.
void indMain::importAllCsv() {
    if (!cloneManager.busy() && surveyCommands->importAll()) {
        doc.noteEdit();
        markTree();
    }
}

void indMain::sortChannels() {
    if (surveyCommands->sortChannels()) {
        doc.noteEdit();
        markTree();
    }
}

// Callers check canExchangeCsv first, which ensures that a page is open. A failed import leaves
// the folder, the document state and the marks unchanged.
void indMain::importCsvFile(const QString& path) {
    if (cmcCsvFile::importPage(*pageData, openPageIndex(), page()->model().indexBase(), path) !=
        cmcCsvFile::Done)
        return;
    settings.currentDirectory = QFileInfo(path).absolutePath();
    doc.noteEdit();
    markTree();
}

// Line `step` of the step-name list, converted for display.
QString indMain::stepName(int step) const {
    return table.display(table.GetText("GI_AppInd_Undo_Steps", step));
}

void indMain::historyReset() {
    undoHistory->clear();
}

void indMain::actionStarting() {
    undoHistory->begin();
}

// A command given without typed input is named after the command; anything typed into a cell is an
// edit.
void indMain::actionEnded(const datCellReq& request) {
    const bool command = request.key == datCellReq::KeyCommand && !request.hasInput;
    // The sheet refreshes the menus and toolbar once the action's answer is carried out.
    undoHistory->end(stepName(command ? stepOfCommand(request.commandLink) : StepEdit));
}

// Taking the receiver's destination may convert the document: its changes are kept first.
void indMain::changeStarting() {
    if (doc.isModified())
        keepForRecovery();
    undoHistory->begin();
}

// Without a recovery path the delay never starts, so nothing is written.
void indMain::changedForRecovery() {
    if (doc.isModified() && !recovery.path().isEmpty())
        recoveryDelay.start();
}

// Returns true when there is nothing to keep. Otherwise it writes the image bytes, the
// destination, the file name and the current time. A failure with a recovery path warns in the
// status bar only once per run, and a failure with no path stays silent.
bool indMain::keepForRecovery() {
    recoveryDelay.stop();
    if (!doc.isModified())
        return true;
    const cmcEeprom& image = doc.document();
    const QByteArray bytes(reinterpret_cast<const char*>(image.bytes()), image.size());
    const bool kept =
        recovery.write({bytes, settings.destination, doc.fileName(), QDateTime::currentDateTime()});
    // Editing goes on; the user hears of it once.
    if (!kept && !recovery.path().isEmpty() && !recoveryWarned) {
        recoveryWarned = true;
        const QByteArray folder = table.stored(QFileInfo(recovery.path()).absolutePath());
        events.SendText(
            cmcEventId::StatusText, int32_t(cmcCellNames::clWindowText),
            int32_t(cmcCellNames::clBtnFace),
            cmcGTex::formatted(table.GetText("GI_AppMess_Recovery_NotKept"), folder.constData())
                .constData());
    }
    return kept;
}

// A recovery file found at the start was left by a run that did not end cleanly.
void indMain::offerRecovery() {
    indRecoveryFile::Content kept;
    switch (recovery.read(kept, indDocument::ImageSize)) {
    case indRecoveryFile::Found::Nothing:
        return;
    case indRecoveryFile::Found::Damaged: {
        const QByteArray aside = table.stored(recovery.setAside());
        prompt.message(cmcAppMessage::titled(
            cmcGTex::formatted(table.multiLineText("GI_AppMess_Recovery_Damaged"),
                               aside.constData()),
            cmcPrompt::Ok, cmcPrompt::AnswerOk, cmcPrompt::Exclamation));
        return;
    }
    case indRecoveryFile::Found::Document:
        break;
    }
    // With no saved file name, the document's current display name is shown.
    const QString shownName = kept.fileName.isEmpty() ? doc.displayName() : kept.fileName;
    const QByteArray name = table.stored(QFileInfo(shownName).fileName());
    const QByteArray when =
        table.stored(QLocale().toString(kept.written.toLocalTime(), QLocale::ShortFormat));
    const cmcPrompt::Answer answer = prompt.message(
        cmcAppMessage::titled(cmcGTex::formatted(table.multiLineText("GI_AppMess_Recovery_Ask"),
                                                 name.constData(), when.constData()),
                              cmcPrompt::YesNo, cmcPrompt::AnswerYes, cmcPrompt::Question));
    if (answer != cmcPrompt::AnswerYes) {
        recovery.remove();
        return;
    }
    // The image takes the size of the bytes read; ImageSize was passed to read as the size
    // expected.
    cmcEeprom image;
    image.resize(int32_t(kept.image.size()));
    std::copy(kept.image.cbegin(), kept.image.cend(), image.bytes());
    doc.recover(image, kept.destination, kept.fileName);
}

// Closes the step opened by changeStarting under the conversion's name.
void indMain::changeEnded() {
    undoHistory->end(stepName(StepConversion));
}

// Undo and Redo move through the history rather than opening a step of their own. Every other
// command is wrapped in one step named by stepOfCommand.
void indMain::runCommand(const cmcCellObj& cell) {
    const bool history = cell.link() == cmcCellNames::CL_Menu_Edit_Undo ||
                         cell.link() == cmcCellNames::CL_Menu_Edit_Redo;
    if (!history)
        undoHistory->begin();
    indMenuLinks::run(*this, cell);
    if (!history)
        undoHistory->end(stepName(stepOfCommand(cell.link())));
    updateCommands();
}

// FinishEdit commits an edit in progress so that it becomes a step before anything is undone.
void indMain::undo() {
    events.Send(cmcEventId::FinishEdit);
    undoHistory->stack().undo();
}

void indMain::redo() {
    events.Send(cmcEventId::FinishEdit);
    undoHistory->stack().redo();
}

QString indMain::undoCaption(bool redo) const {
    QUndoStack& steps = undoHistory->stack();
    const QString step = redo ? steps.redoText() : steps.undoText();
    const int line = (redo ? 1 : 0) + (step.isEmpty() ? 2 : 0);
    const QByteArray pattern = table.GetText("GI_AppInd_Undo_Caption", line);
    return table.display(cmcGTex::formatted(pattern, table.stored(step).constData()));
}

// Everything but the program's own switches names a file.
QStringList indMain::filesOf(const QStringList& arguments) {
    QStringList files;
    for (const QString& argument : arguments.mid(1)) {
        if (argument.compare("/setup", Qt::CaseInsensitive) != 0 && !argument.startsWith('-'))
            files << argument;
    }
    return files;
}

// When the window is already visible, the files open on the next turn of the event loop. Otherwise
// they wait until the window is shown.
void indMain::openAtStart(const QStringList& paths) {
    pendingFiles = paths;
    if (isVisible())
        QTimer::singleShot(0, this, &indMain::openPendingFiles);
}

// The exchange offers recovery only once per run, and before any file opens. Emptying pendingFiles
// before the loop keeps a nested call from opening the same files again.
void indMain::openPendingFiles() {
    if (!std::exchange(recoveryOffered, true))
        offerRecovery();
    const QStringList files = std::exchange(pendingFiles, {});
    for (const QString& file : files)
        openFromDesktop(file);
}

// The lower-cased suffix is compared with the first entry of the open and export dialog
// definitions. A clone file opens as the document. A CSV file is imported into the open page as
// one Import step, when exchange is possible. Anything else is refused with a message.
void indMain::openFromDesktop(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    const QByteArray clone = table.GetText("GI_Sys_Dialog_FOpen", 0);
    const QByteArray csv = table.GetText("GI_Sys_Dialog_FExport", 0);
    if (suffix == table.display(clone)) {
        doc.Open(QFileInfo(path).absoluteFilePath());
        return;
    }
    if (suffix == table.display(csv) && canExchangeCsv()) {
        events.Send(cmcEventId::FinishEdit);
        undoHistory->begin();
        importCsvFile(QFileInfo(path).absoluteFilePath());
        undoHistory->end(stepName(StepImport));
        updateCommands();
        return;
    }
    const QByteArray name = table.stored(QFileInfo(path).fileName());
    prompt.message(cmcAppMessage::titled(
        cmcGTex::formatted(table.multiLineText("GI_AppInd_Drop_Refused"), name.constData()),
        cmcPrompt::Ok, cmcPrompt::AnswerOk, cmcPrompt::Exclamation));
}

// A drag is accepted only when it carries URLs and no clone transfer is running.
void indMain::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls() && !cloneManager.busy())
        event->acceptProposedAction();
}

// Only the first URL is used, and only when it is a local file.
void indMain::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty() || !urls.first().isLocalFile())
        return;
    event->acceptProposedAction();
    // After the drop has ended, so that questions do not block the desktop's drag.
    const QString path = urls.first().toLocalFile();
    QTimer::singleShot(0, this, [this, path] { openFromDesktop(path); });
}
