// SPDX-License-Identifier: GPL-3.0-or-later
#include "cmcFBitsR.h"

#include "cmcCellNames.h"
#include "cmcEeprom.h"
#include "cmcFCache.h"
#include "cmcTextEntry.h"
#include "datCellReq.h"

namespace {

constexpr char OnOffList[] = "GI_Sheet_Sel_Misc_OnOff";
// Cells whose argument is this word are the letter headers of the dialog's sheet.
constexpr char HeaderArgument[] = "Letter";

} // namespace

// At most 8 letters fit one byte; `edited` starts with only the group's bits, so with 6 letters
// and a byte of 0xC5 the mask is 0x3F and `edited` is 0x05.
cmcFBitsR::cmcFBitsR(cmcEeprom& image, int address, const QByteArray& letters, cmcFCache& lists)
    : image(image), address(address), groupLetters(letters.left(8)), lists(lists),
      edited(image.getByte(address) & mask()) {}

// Bits outside the group are never toggled, so `edited` stays within mask().
void cmcFBitsR::toggle(int n) {
    if (inGroup(n))
        edited ^= static_cast<uint8_t>(1u << n);
}

void cmcFBitsR::accept() {
    // The image's bits outside the mask are kept: byte 0xC5 with `edited` 0x07 gives kept 0xC0 and
    // writes 0xC7.
    const uint8_t kept = image.getByte(address) & static_cast<uint8_t>(~mask());
    image.setByte(address, static_cast<uint8_t>(kept | edited));
}

bool cmcFBitsR::isHeader(const datCellReq& request) {
    return request.cell->argument() == QByteArray(HeaderArgument);
}

QByteArray cmcFBitsR::shownText(datCellReq& request) {
    const int n = request.cell->index();
    if (request.cell->link() != cmcCellNames::CL_FBits || !inGroup(n))
        return {};
    if (isHeader(request))
        return groupLetters.mid(n, 1);
    return lists.valueText(OnOffList, cmcCellNames::Flex0, bit(n) ? 1 : 0);
}

// Header cells and typed input change nothing; only the edited copy flips here, and the image
// changes only in accept().
int cmcFBitsR::act(datCellReq& request) {
    const int n = request.cell->index();
    if (request.cell->link() != cmcCellNames::CL_FBits || !inGroup(n) || isHeader(request) ||
        request.hasInput)
        return Nothing;
    const int key = request.key;
    if (key != datCellReq::KeyEnter && key != datCellReq::KeyMouse && key != cmcTextEntry::KeyBlank)
        return Nothing;
    toggle(n);
    return Repaint;
}
