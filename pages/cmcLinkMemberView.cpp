// SPDX-License-Identifier: GPL-3.0-or-later
#include "cmcLinkMemberView.h"

#include "cmcCellKey.h"
#include "cmcLinkEntry.h"
#include "cmcPageData.h"
#include "datCellReq.h"

cmcLinkMemberView::cmcLinkMemberView(cmcPageData& data, cmcCellHandler& fallback, Text text)
    : data(data), fallback(fallback), text(text) {}

// The row's text function gets a freshly loaded entry, the cell with its literal text and the
// definition table; invalid rows show nothing.
QByteArray cmcLinkMemberView::shownText(datCellReq& request) {
    const int record = request.cell->index();
    if (!cmcLinkEntry::valid(record))
        return {};
    return text(cmcLinkEntry::load(data, record), *request.cell, data.table());
}

// List choices and requests not meant for the cell go to the fallback; every other request is
// dropped, so nothing in the cell can be edited.
int cmcLinkMemberView::act(datCellReq& request) {
    if (request.mode == datCellReq::ListChoice || !cmcCellKey::forCell(request))
        return fallback.act(request);
    return Nothing;
}
