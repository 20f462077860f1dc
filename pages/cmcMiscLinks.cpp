// SPDX-License-Identifier: GPL-3.0-or-later
#include "cmcMiscLinks.h"

#include "cmcCellNames.h"
#include "cmcGTex.h"
#include "datCellReq.h"

namespace {

QByteArray text(const char* key) {
    return cmcGTex::app().GetText(key);
}

} // namespace

// Only the links in the switch are answered; for any other link shownText is left untouched and
// false lets the caller fall through to its own handling.
bool cmcMiscLinks::shown(const datCellReq& request, QByteArray& shownText) {
    switch (request.cell->link()) {
    case cmcCellNames::Flex0:
        // The entries of selection lists are their own text.
        shownText = request.cell->text();
        return true;
    // Row numbers come from the cell's index: as it is for the 0-based link, and one higher for
    // the 1-based one.
    case cmcCellNames::CL_Misc_ChNo_0Base:
        shownText = QByteArray::number(request.cell->index());
        return true;
    case cmcCellNames::CL_Misc_ChNo_1Base:
        shownText = QByteArray::number(request.cell->index() + 1);
        return true;
    case cmcCellNames::CL_CloneTop_Revision:
        shownText =
            cmcGTex::formatted(text("GI_Sheet_Top_Revision"), text("GI_Sys_AppRev").constData());
        return true;
    case cmcCellNames::CL_CloneTop_Copyright:
        shownText =
            cmcGTex::formatted(text("GI_Sheet_Top_Copyright"), text("GI_Sys_AppYear").constData());
        return true;
    default:
        return false;
    }
}

QByteArray cmcMiscLinks::shownText(datCellReq& request) {
    QByteArray result;
    // An unknown link gives an empty text, because shown leaves the result as it was constructed.
    shown(request, result);
    return result;
}

// These links take no action, so every request reports Nothing.
int cmcMiscLinks::act(datCellReq&) {
    return Nothing;
}
