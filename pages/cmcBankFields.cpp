// SPDX-License-Identifier: GPL-3.0-or-later
#include "cmcBankFields.h"

#include "MemoryMap.h"
#include "cmcAppMessage.h"
#include "cmcCellNames.h"
#include "cmcEeprom.h"
#include "cmcEvMan.h"
#include "cmcGTex.h"
#include "cmcPageData.h"
#include "cmcPrompt.h"
#include "datCh.h"

namespace {

// Row number for a blank record with no channel yet; place() compares the result of
// datCh::firstEmptyChannel with it, so that search must give -1 when no channel is empty.
constexpr int NoChannel = -1;

} // namespace

cmcBankFields::cmcBankFields(cmcPageData& data, int bank, cmcCellHandler& fallback)
    : cmcMemFields(data, fallback), bank(bank) {}

int cmcBankFields::category() const {
    return cmcCellNames::CT_BankCh;
}

int cmcBankFields::rowCount() const {
    return mm::BankPositions;
}

// bankEntry below mm::MemoryChannels names the channel at this position. Any other value,
// mm::BankEntryConflict included, gives a blank, unused record that still carries this bank and
// row, so an edit on it knows where a new channel goes.
datCh cmcBankFields::record(int row) {
    datCh channel(&data.image());
    const uint16_t entry = data.image().bankEntry(bank, row);
    if (entry < mm::MemoryChannels) {
        channel.load(datCh::KindBank, entry);
        return channel;
    }
    channel.reset();
    channel.kind = datCh::KindBank;
    channel.number = NoChannel;
    channel.setInUse(false);
    channel.bankGroup = bank;
    channel.bankPosition = row;
    return channel;
}

// A position that several channels claim shows none of them; it is set right by choosing its
// channel, not by creating yet another claimant.
bool cmcBankFields::editable(int row) const {
    return bank >= 0 && bank < mm::Banks &&
           data.image().bankEntry(bank, row) != mm::BankEntryConflict;
}

// A record that already has a number keeps it. A blank one takes the lowest empty memory channel,
// searched from 0; when there is none the user is told and false refuses the edit.
bool cmcBankFields::place(datCh& channel) {
    if (channel.number != NoChannel)
        return true;
    const int empty = datCh::firstEmptyChannel(data.image(), 0);
    if (empty == NoChannel) {
        tellNoSpace();
        return false;
    }
    channel.number = empty;
    return true;
}

void cmcBankFields::tellNoSpace() {
    cmcEvMan& events = data.events();
    // MessageBoxShown is posted with 1 before the modal message and with 0 after it, so the two
    // posts bracket the box.
    events.Post(cmcEventId::MessageBoxShown, 1);
    data.prompt().message(
        cmcAppMessage::titled(data.table().multiLineText("GI_AppMess_BankChErr_NoChSpace"),
                              cmcPrompt::Ok, cmcPrompt::AnswerOk, cmcPrompt::Stop));
    events.Post(cmcEventId::MessageBoxShown, 0);
}
