// SPDX-License-Identifier: GPL-3.0-or-later
#include "cmcBankLinkCell.h"

#include "cmcEeprom.h"
#include "cmcFBitsDialog.h"
#include "cmcFBitsR.h"
#include "cmcPageData.h"
#include "cmcTextEntry.h"
#include "datCellReq.h"

#include <cctype>

namespace {

constexpr char Unlinked = '_';

} // namespace

// Only the first eight letters are kept because the flags share one byte; mask() then covers as
// many low bits as letters remain, e.g. four letters give 0x0F.
cmcBankLinkCell::cmcBankLinkCell(cmcPageData& data, cmcFCache& lists, int address,
                                 const QByteArray& letters, cmcFBitsDialog* dialog)
    : data(data), lists(lists), address(address), letters(letters.left(8)), dialog(dialog) {}

QByteArray cmcBankLinkCell::shownText(datCellReq& request) {
    (void)request;
    // Each letter stays where its bit is set and becomes '_' elsewhere; e.g. letters "ABCD" with
    // bits 0b0101 show "A_C_".
    QByteArray text = letters;
    for (qsizetype n = 0; n < text.size(); ++n) {
        if (!(bits() >> n & 1))
            text[n] = Unlinked;
    }
    return text;
}

int cmcBankLinkCell::act(datCellReq& request) {
    const int key = request.key;
    if (request.hasInput || request.mode == datCellReq::ListChoice)
        return Nothing;
    if (key == datCellReq::KeyEnter || key == datCellReq::KeyMouse)
        return runDialog();
    // Blank links every letter when none is linked and unlinks them all otherwise; e.g. four
    // letters with bits 0b0010 store 0.
    if (key == cmcTextEntry::KeyBlank)
        return store(bits() == 0 ? mask() : 0);
    // Inverting the whole byte is harmless because store() keeps only the bits under the mask.
    if (key == cmcTextEntry::KeyBackspace)
        return store(static_cast<uint8_t>(~bits()));
    if (key <= 0 || key > 0xFF)
        return Nothing;
    // The key is upper-cased before the lookup, so 'a' finds 'A' if the letters hold it; a key
    // that is no letter of the group does nothing.
    const qsizetype n = letters.indexOf(static_cast<char>(std::toupper(key)));
    return n < 0 ? Nothing : store(static_cast<uint8_t>(bits() ^ (1u << n)));
}

uint8_t cmcBankLinkCell::bits() const {
    return data.image().getByte(address) & mask();
}

// Bits outside the mask are kept as read, so only this group's bits change in the byte.
int cmcBankLinkCell::store(uint8_t bits) {
    const uint8_t kept = data.image().getByte(address) & static_cast<uint8_t>(~mask());
    data.image().setByte(address, static_cast<uint8_t>(kept | (bits & mask())));
    return Repaint;
}

// The dialog edits through a cmcFBitsR on the same address; the change is written only when run()
// returns true, yet the cell repaints either way.
int cmcBankLinkCell::runDialog() {
    if (!dialog)
        return Nothing;
    cmcFBitsR edit(data.image(), address, letters, lists);
    if (dialog->run(edit))
        edit.accept();
    return Repaint;
}
