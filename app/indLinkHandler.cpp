// SPDX-License-Identifier: GPL-3.0-or-later
#include "indLinkHandler.h"

#include "cmcCellNames.h"
#include "cmcGTex.h"
#include "cmcMiscLinks.h"
#include "datCellReq.h"
#include "indMain.h"
#include "indMenuLinks.h"

// Uses the common links' text when cmcMiscLinks::shown recognises the request and fills `shown`;
// any other link shows a formatted message carrying its link number.
QByteArray indLinkHandler::shownText(datCellReq& request) {
    QByteArray shown;
    if (cmcMiscLinks::shown(request, shown))
        return shown;
    // A link whose behaviour has not been built shows its number.
    return cmcGTex::formatted(cmcGTex::app().GetText("GI_AppInd_Yet"), request.cell->link());
}

// F1, or the Help command, opens help on any cell. Enter on a page call opens the page named by
// the cell's argument, or an empty name when it has none. Enter on any other cell runs it as a
// command. Every path answers Nothing.
int indLinkHandler::act(datCellReq& request) {
    const cmcCellObj& cell = *request.cell;
    const bool helpCommand =
        request.key == datCellReq::KeyCommand && request.commandLink == cmcCellNames::CL_PMenu_Help;
    if (request.key == datCellReq::KeyF1 || helpCommand) {
        main.showCellHelp(cell);
        return Nothing;
    }
    if (request.key == datCellReq::KeyEnter && cell.link() == cmcCellNames::CallSheet) {
        main.openPage(cell.argument().value_or(QByteArray()));
        return Nothing;
    }
    if (request.key == datCellReq::KeyEnter)
        main.runCommand(cell);
    return Nothing;
}

// Menu-link cells take their state from indMenuLinks, which reads it from the main window.
void indLinkHandler::refresh(cmcCellObj& cell) {
    indMenuLinks::refresh(main, cell);
}
