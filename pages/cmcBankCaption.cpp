// SPDX-License-Identifier: GPL-3.0-or-later
#include "cmcBankCaption.h"

#include "MemoryMap.h"
#include "cmcEvMan.h"
#include "cmcGTex.h"
#include "cmcPageIndex.h"
#include "cmcTextEntry.h"

char cmcBankCaption::letter(cmcGTex& table, int bank) {
    const QByteArray letters = table.GetText("GI_Sys_UsableBank");
    // A negative bank, or one beyond the table's letters, gets a blank.
    return bank >= 0 && bank < letters.size() ? letters[bank] : ' ';
}

QByteArray cmcBankCaption::text(const cmcEeprom& image, cmcGTex& table, int bank) {
    QByteArray caption(1, letter(table, bank));
    // Gives the bank's letter, ": " and then the NameSize name characters read from the image at
    // the bank's name address.
    return caption.append(": ").append(
        cmcTextEntry::imageText(image, mm::bankName(bank), mm::NameSize));
}

void cmcBankCaption::send(cmcEvMan& events, const cmcEeprom& image, cmcGTex& table, int bank) {
    // The tree node is addressed by the bank's page index, FirstBankPage + bank.
    events.SendText(cmcEventId::TreeCaption, 0, cmcPageIndex::FirstBankPage + bank,
                    text(image, table, bank).constData());
}

void cmcBankCaption::sendAll(cmcEvMan& events, const cmcEeprom& image, cmcGTex& table) {
    // Sends a caption for each of the mm::Banks banks in turn.
    for (int bank = 0; bank < mm::Banks; ++bank)
        send(events, image, table, bank);
}
