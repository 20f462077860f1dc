// SPDX-License-Identifier: GPL-3.0-or-later
#include "cmcLinkNameCell.h"

#include "MemoryMap.h"
#include "cmcCellKey.h"
#include "cmcEvMan.h"
#include "cmcPageData.h"
#include "cmcTextEntry.h"
#include "datCellReq.h"

namespace {

// An index outside the links would reach other fields of the image.
bool isLink(int link) {
    return link >= 0 && link < mm::ScanLinks;
}

} // namespace

cmcLinkNameCell::cmcLinkNameCell(cmcPageData& data, cmcCellHandler& fallback)
    : data(data), fallback(fallback) {}

// The cell's index is the link number; numbers outside the links show nothing.
QByteArray cmcLinkNameCell::shownText(datCellReq& request) {
    const int link = request.cell->index();
    return isLink(link) ? name(link) : QByteArray();
}

// List choices and requests not for the cell go to the fallback before the link number is checked.
int cmcLinkNameCell::act(datCellReq& request) {
    if (request.mode == datCellReq::ListChoice || !cmcCellKey::forCell(request))
        return fallback.act(request);
    const int link = request.cell->index();
    if (!isLink(link))
        return Nothing;
    // Without input the editor opens on the stored name with trailing blanks cut, at most NameSize
    // characters.
    if (!request.hasInput)
        return cmcTextEntry::startEditor(request, cmcTextEntry::withoutTrailingBlanks(name(link)),
                                         mm::NameSize);
    // The typed text is fitted by channelName to NameSize and written to this link's name field.
    cmcTextEntry::storeText(data.image(), mm::scanLinkName(link),
                            cmcTextEntry::channelName(request.input, mm::NameSize));
    // The event carries the link number, so whatever shows that link's name can refresh it.
    data.events().Send(cmcEventId::LinkNameChanged, link);
    return Repaint;
}

// Read from the image on every call; callers check isLink() first, as an outside index would reach
// other fields.
QByteArray cmcLinkNameCell::name(int link) const {
    return cmcTextEntry::imageText(data.image(), mm::scanLinkName(link), mm::NameSize);
}
