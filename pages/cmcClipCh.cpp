// SPDX-License-Identifier: GPL-3.0-or-later
#include "cmcClipCh.h"

#include <algorithm>

void cmcClipCh::clear() {
    records.clear();
    recordKind = datCh::KindNone;
    firstNumber = 0;
}

// Clearing first means nothing of an earlier copy survives; with a count of 0 or less the vector
// stays empty and the clear() at the end resets kind and first again, so canPasteInto() then
// refuses every kind.
void cmcClipCh::copy(cmcEeprom& image, int kind, int first, int count) {
    clear();
    recordKind = kind;
    firstNumber = first;
    // std::max keeps a negative count from turning into a huge size_t; each slot starts as a
    // record bound to the image and is then filled by loadOne.
    records.assign(size_t(std::max(count, 0)), datCh(&image));
    for (int i = 0; i < count; ++i)
        loadOne(image, kind, first + i, records[size_t(i)]);
    if (records.empty())
        clear();
}

void cmcClipCh::loadOne(cmcEeprom& image, int kind, int number, datCh& target) {
    target.bind(&image);
    target.load(kind, number);
}

bool cmcClipCh::canPasteInto(int kind) const {
    return !records.empty() && recordKind == kind;
}

int cmcClipCh::paste(cmcEeprom& image, int kind, int first, int count) {
    if (!canPasteInto(kind))
        return 0;
    // With a negative count, n is negative, the loop does not run, and std::max below turns the
    // result into 0.
    const int n = std::min(count, int(records.size()));
    for (int i = 0; i < n; ++i)
        if (!storeOne(image, kind, first + i, records[size_t(i)]))
            return i;
    return std::max(n, 0);
}

bool cmcClipCh::storeOne(cmcEeprom& image, int kind, int number, const datCh& record) {
    // The record is stored through a copy, so the clipboard's own record keeps its binding; as
    // written this always returns true, so paste() stops early only when an override returns
    // false.
    datCh target = record;
    target.bind(&image);
    target.store(kind, number);
    return true;
}
