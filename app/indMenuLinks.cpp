// SPDX-License-Identifier: GPL-3.0-or-later
#include "indMenuLinks.h"

#include "cmcCellNames.h"
#include "cmcCellObj.h"
#include "cmcGTex.h"
#include "cmcPageIndex.h"
#include "cuiPrinter.h"
#include "cuiUndoHistory.h"
#include "indEnviron.h"
#include "indMain.h"
#include "indSurvey.h"

#include <iterator>

namespace {

using Names = cmcCellNames;

// The numbers are the flag slots that each state function passes to cmcCellObj::setFlag.
enum Flag { Checked = 0, Hidden = 1, Disabled = 2, Caption = 3 };

// One row per command link: run is called when the item is chosen, and state is called when the
// item is redrawn. A null run makes indMenuLinks::run report the link as not handled.
struct Command {
    int link;
    void (*run)(indMain& main, const cmcCellObj& cell);
    void (*state)(indMain& main, cmcCellObj& cell);
};

// The state function for items whose look never depends on the program's state.
void none(indMain&, cmcCellObj&) {}

// Import and Export are both disabled whenever the main controller says the open page has no CSV
// exchange.
void csvState(indMain& main, cmcCellObj& cell) {
    cell.setFlag(Disabled, !main.canExchangeCsv());
}

// These commands stay disabled while the clone manager reports a clone session as busy.
void whileIdle(indMain& main, cmcCellObj& cell) {
    cell.setFlag(Disabled, main.cloneBusy());
}

// Each Recent item asks the document controller for the caption at its own index. An empty caption
// hides the item instead of showing a blank entry.
void recentState(indMain& main, cmcCellObj& cell) {
    const QString caption = main.documentController().recentMenuCaption(cell.index());
    cell.setFlag(Hidden, caption.isEmpty());
    cell.setText(cmcGTex::app().stored(caption));
    cell.setFlag(Caption, true);
}

// Each font size item's index is its percentage, because the run function passes cell.index()
// straight to setFontSize. With a stored 125, only the item whose index is 125 is checked.
void fontSizeState(indMain& main, cmcCellObj& cell) {
    cell.setFlag(Checked, main.environ().fontSizePercentage == cell.index());
}

// Each COM item is checked when its index equals the stored port. Its caption is a translated
// pattern filled with the port number and that port's device name.
void portState(indMain& main, cmcCellObj& cell) {
    const indEnviron& settings = main.environ();
    cell.setFlag(Checked, settings.comPort == cell.index());
    // The device bytes live in a local variable, so the pointer from constData stays valid while
    // the caption is being formatted.
    const QByteArray device = settings.portDevice(cell.index()).toLocal8Bit();
    cell.setText(cmcGTex::formatted(cmcGTex::app().GetText("GI_AppInd_Port_Caption"), cell.index(),
                                    device.constData()));
    cell.setFlag(Caption, true);
}

// The item names the step it undoes or redoes.
void historyState(indMain& main, cmcCellObj& cell, bool redo) {
    // Enabling follows the undo stack itself, and the caption comes from undoCaption, so the item
    // names the step it would undo or redo.
    QUndoStack& steps = main.history().stack();
    cell.setFlag(Disabled, redo ? !steps.canRedo() : !steps.canUndo());
    cell.setText(cmcGTex::app().stored(main.undoCaption(redo)));
    cell.setFlag(Caption, true);
}

// The Preset and TV items are enabled only while the open page index is between FirstMemoryPage
// and LastBankPage, both ends included.
void tvState(indMain& main, cmcCellObj& cell) {
    const int page = main.openPageIndex();
    cell.setFlag(Disabled,
                 page < cmcPageIndex::FirstMemoryPage || page > cmcPageIndex::LastBankPage);
}

// find searches this table in order, so if a link appeared twice, only its first row would ever
// run or refresh. The Preset row has no run function but still gets its state refreshed. The Usb
// item is checked for any stored port above 4, which matches the ports that chooseOtherPort
// handles.
const Command commands[] = {
    {Names::CL_Menu_File_New, [](indMain& m, const cmcCellObj&) { m.documentController().New(); },
     none},
    {Names::CL_Menu_File_Open,
     [](indMain& m, const cmcCellObj&) { m.documentController().OpenWithDialog(); }, none},
    {Names::CL_Menu_File_Save,
     [](indMain& m, const cmcCellObj&) { m.documentController().SaveCommand(); }, none},
    {Names::CL_Menu_File_SaveAs,
     [](indMain& m, const cmcCellObj&) { m.documentController().SaveAs(); }, none},
    {Names::CL_Menu_File_Import, [](indMain& m, const cmcCellObj&) { m.importCsv(); }, csvState},
    {Names::CL_Menu_File_Export, [](indMain& m, const cmcCellObj&) { m.exportCsv(); }, csvState},
    {Names::CL_Menu_File_ImportAll, [](indMain& m, const cmcCellObj&) { m.importAllCsv(); },
     whileIdle},
    {Names::CL_Menu_File_ExportAll, [](indMain& m, const cmcCellObj&) { m.survey().exportAll(); },
     whileIdle},
    {Names::CL_Menu_File_Compare, [](indMain& m, const cmcCellObj&) { m.survey().compareWith(); },
     whileIdle},
    {Names::CL_Menu_Edit_Find, [](indMain& m, const cmcCellObj&) { m.survey().showFind(); }, none},
    {Names::CL_Menu_Edit_FindNext, [](indMain& m, const cmcCellObj&) { m.survey().findStep(1); },
     none},
    {Names::CL_Menu_Edit_FindPrevious,
     [](indMain& m, const cmcCellObj&) { m.survey().findStep(-1); }, none},
    {Names::CL_Menu_Debug_EeWindow,
     [](indMain& m, const cmcCellObj&) { m.survey().showMemoryImage(); }, none},
    {Names::CL_Menu_Edit_Sort, [](indMain& m, const cmcCellObj&) { m.sortChannels(); },
     [](indMain& m, cmcCellObj& cell) { cell.setFlag(Disabled, !m.survey().canSort()); }},
    {Names::CL_Menu_File_Print_Current, [](indMain& m, const cmcCellObj&) { m.printCurrent(); },
     [](indMain& m, cmcCellObj& cell) { cell.setFlag(Disabled, !m.canPrintCurrent()); }},
    {Names::CL_Menu_File_Print_All, [](indMain& m, const cmcCellObj&) { m.printAll(); },
     [](indMain& m, cmcCellObj& cell) { cell.setFlag(Disabled, m.printer().busy()); }},
    {Names::CL_Menu_File_Recent,
     [](indMain& m, const cmcCellObj& cell) { m.documentController().OpenRecent(cell.index()); },
     recentState},
    {Names::CL_Menu_File_Exit, [](indMain& m, const cmcCellObj&) { m.close(); }, none},
    {Names::CL_Menu_Edit_Undo, [](indMain& m, const cmcCellObj&) { m.undo(); },
     [](indMain& m, cmcCellObj& cell) { historyState(m, cell, false); }},
    {Names::CL_Menu_Edit_Redo, [](indMain& m, const cmcCellObj&) { m.redo(); },
     [](indMain& m, cmcCellObj& cell) { historyState(m, cell, true); }},
    {Names::CL_Menu_Preset, nullptr, tvState},
    {Names::CL_Menu_TV, [](indMain& m, const cmcCellObj& cell) { m.presetTv(cell.index()); },
     tvState},
    {Names::CL_Menu_View_FontSize,
     [](indMain& m, const cmcCellObj& cell) { m.setFontSize(cell.index()); }, fontSizeState},
    {Names::CL_Menu_View_ToolBar, [](indMain& m, const cmcCellObj&) { m.toggleToolBar(); },
     [](indMain& m, cmcCellObj& cell) { cell.setFlag(Checked, m.environ().toolbarVisible); }},
    {Names::CL_Menu_Port_Com,
     [](indMain& m, const cmcCellObj& cell) { m.choosePort(cell.index()); }, portState},
    {Names::CL_Menu_Port_Usb, [](indMain& m, const cmcCellObj&) { m.chooseOtherPort(); },
     [](indMain& m, cmcCellObj& cell) { cell.setFlag(Checked, m.environ().comPort > 4); }},
    {Names::CL_Menu_Com_Speed, [](indMain& m, const cmcCellObj&) { m.toggleHighSpeed(); },
     [](indMain& m, cmcCellObj& cell) { cell.setFlag(Checked, m.environ().highCloneSpeed); }},
    {Names::CL_Menu_Clone_Read, [](indMain& m, const cmcCellObj&) { m.cloneRead(); }, whileIdle},
    {Names::CL_Menu_Clone_Write, [](indMain& m, const cmcCellObj&) { m.cloneWrite(); }, whileIdle},
    {Names::CL_Menu_Clone_Info, [](indMain& m, const cmcCellObj&) { m.requestInformation(); },
     whileIdle},
    {Names::CL_Help_Contents, [](indMain& m, const cmcCellObj&) { m.showHelpContents(); }, none},
    {Names::CL_Help_About, [](indMain& m, const cmcCellObj&) { m.showAbout(); }, none},
};

// A linear search that returns the first row whose link matches, or null when the link is not a
// menu command.
const Command* find(int link) {
    for (const Command& command : commands) {
        if (command.link == link)
            return &command;
    }
    return nullptr;
}

} // namespace

// Returns false both for an unknown link and for a row with no run function, such as Preset. The
// caller can then treat the cell as not handled here.
bool indMenuLinks::run(indMain& main, const cmcCellObj& cell) {
    const Command* command = find(cell.link());
    if (!command || !command->run)
        return false;
    command->run(main, cell);
    return true;
}

// Every row in the table has a state function, so any link that is found gets refreshed and
// returns true, including Preset.
bool indMenuLinks::refresh(indMain& main, cmcCellObj& cell) {
    const Command* command = find(cell.link());
    if (!command)
        return false;
    command->state(main, cell);
    return true;
}
