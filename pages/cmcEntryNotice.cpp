// SPDX-License-Identifier: GPL-3.0-or-later
#include "cmcEntryNotice.h"

#include "cmcGTex.h"
#include "cmcMemInput.h"
#include "indDestination.h"

namespace {

// The train's range as cmcMemInput::number reads it with 0 as its second argument; outside it the
// notice says the value was limited, inside it that it was rounded.
constexpr int64_t LowestTrain = 300;
constexpr int64_t HighestTrain = 3000;

// Frequency and offset fields are both read with 6 as the second argument of cmcMemInput::number.
std::optional<int64_t> hertz(QByteArrayView text) {
    return cmcMemInput::number(text, 6);
}

// The typed text as the user will recognise it: without the blanks around it.
QByteArray shown(QByteArrayView text) {
    return text.toByteArray().trimmed();
}

} // namespace

// A refused edit gives NotNumber only for a numeric field whose typed text does not parse, and no
// notice otherwise; an accepted one is judged by field, with no notice for Plain and Number
// fields.
cmcEntryNotice::Kind cmcEntryNotice::judge(Entry entry, QByteArrayView typed, QByteArrayView stored,
                                           bool accepted) {
    if (!accepted) {
        const bool numeric = entry != Entry::Plain && entry != Entry::Name;
        return numeric && !cmcMemInput::number(typed, 6) ? Kind::NotNumber : Kind::AsTyped;
    }
    switch (entry) {
    case Entry::Frequency:
        return frequency(typed, stored);
    case Entry::Offset:
        return offset(typed, stored);
    case Entry::Name:
        return name(typed, stored);
    case Entry::Train:
        return train(typed, stored);
    default:
        return Kind::AsTyped;
    }
}

// No notice when the typed text does not parse or the stored text holds the same value; if the
// stored text does not parse, the optionals differ and a notice follows, Limited outside
// LowerLimit to HighestTyped and Placed inside.
cmcEntryNotice::Kind cmcEntryNotice::frequency(QByteArrayView typed, QByteArrayView stored) {
    const auto want = hertz(typed);
    if (!want || want == hertz(stored))
        return Kind::AsTyped;
    const bool outside = *want < indDestination::LowerLimit || *want > indDestination::HighestTyped;
    return outside ? Kind::FrequencyLimited : Kind::FrequencyPlaced;
}

// Like frequency(), but the allowed range runs from 0 to HighestOffset.
cmcEntryNotice::Kind cmcEntryNotice::offset(QByteArrayView typed, QByteArrayView stored) {
    const auto want = hertz(typed);
    if (!want || want == hertz(stored))
        return Kind::AsTyped;
    const bool outside = *want < 0 || *want > indDestination::HighestOffset;
    return outside ? Kind::OffsetLimited : Kind::OffsetPlaced;
}

// Small letters become capitals without a word; anything else the receiver cannot show is.
cmcEntryNotice::Kind cmcEntryNotice::name(QByteArrayView typed, QByteArrayView stored) {
    // Too long a name is reported as cut before any comparison; otherwise each capitalised typed
    // character must match the stored one, and stored characters past the typed length are
    // ignored: "abc" against "ABC   " gives no notice, "abc" against "AB?" gives NameReplaced.
    if (typed.size() > cmcMemInput::NameLength)
        return Kind::NameCut;
    const QByteArray want = typed.toByteArray().toUpper();
    const QByteArray got = stored.toByteArray();
    for (qsizetype i = 0; i < want.size(); ++i) {
        if (i >= got.size() || got[i] != want[i])
            return Kind::NameReplaced;
    }
    return Kind::AsTyped;
}

// Same scheme as frequency(), read with 0 as the second argument and judged against LowestTrain
// and HighestTrain.
cmcEntryNotice::Kind cmcEntryNotice::train(QByteArrayView typed, QByteArrayView stored) {
    const auto want = cmcMemInput::number(typed, 0);
    if (!want || want == cmcMemInput::number(stored, 0))
        return Kind::AsTyped;
    return *want < LowestTrain || *want > HighestTrain ? Kind::TrainLimited : Kind::TrainRounded;
}

QByteArray cmcEntryNotice::line(cmcGTex& table, Kind kind, QByteArrayView typed,
                                QByteArrayView stored) {
    if (kind == Kind::AsTyped)
        return {};
    const QByteArray pattern = table.GetText("GI_AppMess_Input_Notice", int(kind));
    const QByteArray want = shown(typed);
    // Both texts are trimmed, so padding in the stored field does not show in the notice.
    const QByteArray got = stored.toByteArray().trimmed();
    return cmcGTex::formatted(pattern, want.constData(), got.constData());
}
