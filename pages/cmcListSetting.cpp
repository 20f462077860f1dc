// SPDX-License-Identifier: GPL-3.0-or-later
#include "cmcListSetting.h"

#include "cmcCellNames.h"
#include "cmcEeprom.h"
#include "cmcEvMan.h"
#include "cmcFCache.h"
#include "cmcPageData.h"
#include "cmcTextEntry.h"
#include "datCellReq.h"

#include <bit>

// The shift is the position of the mask's lowest set bit. Mask 0x30 gives shift 4, so the code is
// read as (byte & 0x30) >> 4.
cmcListSetting::cmcListSetting(cmcPageData& data, cmcFCache& lists, const Field& field,
                               int dependentLink)
    : data(data), lists(lists), field(field), shift(std::countr_zero(field.mask)),
      dependentLink(dependentLink) {}

QByteArray cmcListSetting::shownText(datCellReq& request) {
    (void)request;
    return lists.valueText(field.listKey, cmcCellNames::Flex0, code());
}

int cmcListSetting::act(datCellReq& request) {
    // A list choice counts only when it comes from a Flex0 cell. That cell's index is the code
    // that gets stored.
    if (request.mode == datCellReq::ListChoice)
        return request.cell->link() == cmcCellNames::Flex0 ? store(request.cell->index()) : Nothing;
    // Typed input is ignored, because this setting opens no editor.
    if (request.hasInput)
        return Nothing;
    switch (request.key) {
    case datCellReq::KeyEnter:
    case datCellReq::KeyMouse:
        // Enter or a click asks the caller to open the sheet with the current code preselected.
        request.listSheet = field.listKey;
        request.listChoice = code();
        return Nothing;
    case cmcTextEntry::KeyBlank:
        return step(+1);
    case cmcTextEntry::KeyBackspace:
        return step(-1);
    default:
        return Nothing;
    }
}

int cmcListSetting::code() const {
    return (data.image().getByte(field.address) & field.mask) >> shift;
}

int cmcListSetting::store(int code) {
    const uint8_t old = data.image().getByte(field.address);
    // Code bits that fall outside the mask are lost. With mask 0x30 and code 5, (5 << 4) & 0x30 =
    // 0x10, so 1 is stored.
    const auto bits = static_cast<uint8_t>((code << shift) & field.mask);
    const auto value = static_cast<uint8_t>((old & ~field.mask) | bits);
    data.image().setByte(field.address, value);
    // Dependent cells are redrawn only when the byte really changed.
    if (value != old && dependentLink != cmcCellNames::LinkNone)
        data.events().Send(cmcEventId::RedrawLink, dependentLink);
    return Repaint;
}

int cmcListSetting::step(int direction) {
    const std::optional<int> next =
        lists.nextChoice(field.listKey, cmcCellNames::Flex0, code(), direction);
    // When nextChoice returns none, nothing is stored.
    return next ? store(*next) : Nothing;
}
