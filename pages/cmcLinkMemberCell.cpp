// SPDX-License-Identifier: GPL-3.0-or-later
#include "cmcLinkMemberCell.h"

#include "MemoryMap.h"
#include "cmcCellKey.h"
#include "cmcCellNames.h"
#include "cmcEvMan.h"
#include "cmcLinkEntry.h"
#include "cmcPageData.h"
#include "cmcTextEntry.h"
#include "datCellReq.h"

#include <algorithm>

namespace {

using K = cmcCellKey;

constexpr char EdgeList[] = "GI_Sheet_Sel_Pg_Link";

// The colour is looked up once and kept; an unknown colour name gives 0.
quint32 memberColour() {
    static const quint32 olive = cmcCellNames::colour("clOlive").value_or(0);
    return olive;
}

} // namespace

cmcLinkMemberCell::cmcLinkMemberCell(cmcPageData& data, cmcCellHandler& fallback)
    : data(data), fallback(fallback) {}

// Invalid rows and rows without a member edge show nothing; a member shows its edge number and
// sets the request's text colour.
QByteArray cmcLinkMemberCell::shownText(datCellReq& request) {
    const int record = request.cell->index();
    if (!cmcLinkEntry::valid(record))
        return {};
    const datCh entry = cmcLinkEntry::load(data, record);
    if (!cmcLinkEntry::member(entry))
        return {};
    request.textColour = memberColour();
    return QByteArray::number(entry.memberEdge);
}

// List choices come first, since they arrive from the edge list rather than this cell; other
// requests not for the cell go to the fallback.
int cmcLinkMemberCell::act(datCellReq& request) {
    if (request.mode == datCellReq::ListChoice)
        return listChoice(request);
    if (!K::forCell(request))
        return fallback.act(request);
    const int record = request.cell->index();
    if (!cmcLinkEntry::valid(record))
        return Nothing;
    if (request.hasInput)
        return commit(request.input, record);
    return startEditor(request, record);
}

int cmcLinkMemberCell::listChoice(datCellReq& request) {
    // In a list choice the row comes from the owner cell the list was opened from and the edge
    // from the chosen list cell; without an owner, -1 fails the validity check.
    const int record = request.owner && request.owner->cell ? request.owner->cell->index() : -1;
    const int edge = request.cell->index();
    // Only Flex0 cells of the list count, and only edges from 0 to ScanEdges - 1.
    if (request.cell->link() != cmcCellNames::Flex0 || !cmcLinkEntry::valid(record) || edge < 0 ||
        edge >= mm::ScanEdges)
        return Nothing;
    return join(record, edge);
}

// Enter opens the list of edges on the row's member; only a row without one takes typing.
int cmcLinkMemberCell::startEditor(datCellReq& request, int record) {
    // Enter only names the edge list on the request and preselects the row's edge, or 0 when it
    // has none.
    const datCh entry = cmcLinkEntry::load(data, record);
    const bool member = cmcLinkEntry::member(entry);
    if (K::isEnter(request.key)) {
        request.listSheet = EdgeList;
        request.listChoice = member ? entry.memberEdge : 0;
        return Nothing;
    }
    // Member rows take no typing and non-printable keys are ignored; otherwise the editor opens
    // with the typed key as its text.
    if (member || !K::printable(request.key))
        return Nothing;
    return K::openEditor(request, K::typed(request.key), 1, 0);
}

int cmcLinkMemberCell::commit(const QByteArray& input, int record) {
    // Text that is no decimal number is ignored; others are clamped into range, so -3 joins edge 0
    // and 9999 joins edge ScanEdges - 1 when that is lower.
    const std::optional<qint64> typed = cmcTextEntry::decimal(input);
    if (!typed)
        return Nothing;
    return join(record, int(std::clamp<qint64>(*typed, 0, mm::ScanEdges - 1)));
}

int cmcLinkMemberCell::join(int record, int edge) {
    // The entry is reloaded so the store starts from the image's present state; the member flag is
    // set along with the edge, and every page is told to redraw, not just this cell.
    datCh entry = cmcLinkEntry::load(data, record);
    entry.memberEdge = edge;
    entry.memberFlag = 1;
    entry.store(datCh::KindScanLink, record);
    data.events().Send(cmcEventId::RedrawAll);
    return Repaint;
}
