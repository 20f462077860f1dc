// SPDX-License-Identifier: GPL-3.0-or-later
#include "cmcLinkCaption.h"

#include "MemoryMap.h"
#include "cmcTextEntry.h"

QByteArray cmcLinkCaption::text(const cmcEeprom& image, int link) {
    // The range is checked first, so no address outside the links' names is read.
    if (link < 0 || link >= mm::ScanLinks)
        return {};
    // Link 3 gives "3: " followed by the name field exactly as stored, padding included.
    QByteArray caption(1, static_cast<char>('0' + link));
    return caption.append(": ").append(
        cmcTextEntry::imageText(image, mm::scanLinkName(link), mm::NameSize));
}
