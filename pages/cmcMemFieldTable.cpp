// SPDX-License-Identifier: GPL-3.0-or-later
#include "cmcMemFieldTable.h"

#include "MemoryMap.h"
#include "cmcCellNames.h"
#include "cmcEeprom.h"
#include "cmcMemInput.h"
#include "cmcRecordRules.h"
#include "datCh.h"
#include "indDestination.h"

#include <algorithm>
#include <iterator>

namespace {

using N = cmcCellNames;
using R = cmcRecordRules;

// These are the tone mode codes held in a record. toneChosen, tsqlGrey and dtcsGrey compare
// against them.
enum Tone { ToneOff = 0, Tsql = 1, TsqlReverse = 2, Dtcs = 3, DtcsReverse = 4 };
// This is the canceller code under which the train frequency cell is not greyed.
constexpr int Train1 = 1;

bool onFm(const datCh& c) {
    // FM is judged on the effective mode for the channel's frequency, not on the stored mode
    // alone.
    return indDestination::effectiveMode(c.frequency, c.mode) == datCh::ModeFM;
}

bool notFm(const datCh& c) {
    return !onFm(c);
}
bool tsqlGrey(const datCh& c) {
    // The tone frequency cell is greyed outside FM, or when the tone mode is neither Tsql nor its
    // reverse. dtcsGrey does the same for the two DTCS modes.
    return !onFm(c) || (c.toneMode != Tsql && c.toneMode != TsqlReverse);
}
bool dtcsGrey(const datCh& c) {
    return !onFm(c) || (c.toneMode != Dtcs && c.toneMode != DtcsReverse);
}
bool offsetGrey(const datCh& c) {
    return c.duplex == 0;
}
bool trainGrey(const datCh& c) {
    return !onFm(c) || c.canceller != Train1;
}

// The tone squelch, the canceller and the voice squelch exclude each other.
void toneChosen(datCh& c, int, const cmcEeprom&) {
    // Each hook runs after the new code is set. A canceller turns off both tone and voice squelch,
    // while tone or voice squelch turns off only the canceller.
    if (c.toneMode != ToneOff)
        c.canceller = 0;
}
void cancellerChosen(datCh& c, int, const cmcEeprom&) {
    if (c.canceller != 0) {
        c.toneMode = ToneOff;
        c.vsc = 0;
    }
}
void vscChosen(datCh& c, int, const cmcEeprom&) {
    if (c.vsc != 0)
        c.canceller = 0;
}

// A channel joining a bank takes its first free position, or 0 when the bank is full.
void bankChosen(datCh& c, int previous, const cmcEeprom& image) {
    // Choosing the same bank again keeps the position. Any other choice resets the position to 0,
    // and a group at or past mm::Banks stops there. Otherwise the first free entry wins: if
    // positions 0 and 1 are taken and 2 is free, the position becomes 2.
    if (c.bankGroup == previous)
        return;
    c.bankPosition = 0;
    if (c.bankGroup >= mm::Banks)
        return;
    for (int p = 0; p < mm::BankPositions; ++p) {
        if (image.bankEntry(c.bankGroup, p) == mm::BankEntryFree) {
            c.bankPosition = p;
            return;
        }
    }
}

QByteArray frequencyText(const datCh& c) {
    return cmcMemInput::megahertz(c.frequency);
}
QByteArray offsetText(const datCh& c) {
    return cmcMemInput::megahertz(c.offset);
}
QByteArray nameText(const datCh& c) {
    return QByteArray(c.name.data(), qsizetype(c.name.size()));
}
QByteArray trainText(const datCh& c) {
    return QByteArray::number(c.trainFrequency);
}
QByteArray positionText(const datCh& c) {
    // Outside any bank the position shows blank, and actOnEntry treats a blank as nothing to edit.
    return c.bankGroup == datCh::NoBank ? QByteArray() : QByteArray::number(c.bankPosition);
}

// A new channel starts from the default record of its band; its bank place stays.
void takeBandDefaults(datCh& c, uint32_t f, const indDestination& plan, const cmcEeprom& templ) {
    // The defaults are loaded from the band's record in the template, then given the channel's
    // kind, number and bound image. After the assignment the channel therefore still stores to its
    // own slot, and the saved bank place is put back.
    datCh defaults(const_cast<cmcEeprom*>(&templ));
    defaults.load(datCh::KindBandDefault, plan.bandOf(f));
    const int bankGroup = c.bankGroup, bankPosition = c.bankPosition;
    defaults.kind = c.kind;
    defaults.number = c.number;
    defaults.bind(c.boundImage());
    c = defaults;
    c.bankGroup = bankGroup;
    c.bankPosition = bankPosition;
}

bool editFrequency(datCh& c, QByteArrayView input, const indDestination& plan,
                   const cmcEeprom& templ) {
    // Any value up to UINT32_MAX parses. The band plan then places it before it is used.
    const auto typed = cmcMemInput::hertz(input, 0, UINT32_MAX);
    if (!typed)
        return false;
    const uint32_t f = plan.placeFrequency(*typed);
    // Only a channel not yet shown is reset, and it is reset to the defaults of the placed
    // frequency's band. A shown channel keeps its other settings.
    if (!cmcMemFieldTable::shown(c))
        takeBandDefaults(c, f, plan, templ);
    // The in-use mark is set after the defaults are taken, so the channel ends up used whatever
    // the default record holds.
    c.setInUse(true);
    c.frequency = f;
    return true;
}

bool editOffset(datCh& c, QByteArrayView input, const indDestination& plan, const cmcEeprom&) {
    const auto typed = cmcMemInput::hertz(input, 0, indDestination::HighestOffset);
    if (!typed)
        return false;
    // The offset is placed for the band of the channel's current frequency.
    c.offset = indDestination::placeOffset(*typed, plan.bandOf(c.frequency));
    return true;
}

bool editName(datCh& c, QByteArrayView input, const indDestination&, const cmcEeprom&) {
    c.name = cmcMemInput::name(input);
    return true;
}

bool editTrain(datCh& c, QByteArrayView input, const indDestination&, const cmcEeprom&) {
    const auto typed = cmcMemInput::number(input, 0);
    if (!typed)
        return false;
    c.trainFrequency = cmcMemInput::trainFrequency(*typed);
    return true;
}

// Only a channel in a bank has a position to edit.
bool editPosition(datCh& c, QByteArrayView input, const indDestination&, const cmcEeprom&) {
    const auto typed = cmcMemInput::number(input, 0);
    if (!typed || c.bankGroup == datCh::NoBank)
        return false;
    // The typed number is clamped to 0..BankPositions-1. A number that is too large gives the last
    // position, and a negative one gives 0.
    c.bankPosition = static_cast<int>(std::clamp<int64_t>(*typed, 0, mm::BankPositions - 1));
    return true;
}

int frequencyMarks(const datCh& c, const R& rules, const cmcEeprom&) {
    // The marks combine as bits, so one frequency can carry a band-rule warning and an above-limit
    // error together.
    return (rules.warning(c.frequency) ? R::Warning : 0) |
           (R::aboveUpperLimit(c.frequency) ? R::Error : 0);
}
int stepMarks(const datCh& c, const R& rules, const cmcEeprom&) {
    return rules.stepOrBandError(c.frequency, c.step) ? R::Error : 0;
}
int modeMarks(const datCh& c, const R& rules, const cmcEeprom&) {
    return rules.cellularWideError(c.frequency, c.mode) ? R::Error : 0;
}
int bankMarks(const datCh& c, const R&, const cmcEeprom& image) {
    return R::bankConflict(image, c.bankGroup, c.bankPosition) ? R::Error : 0;
}

constexpr const char* OnOff = "GI_Sheet_Sel_Misc_OnOff2";
using Entry = cmcEntryNotice::Entry;
// These notices make stored() send ChannelsChanged and redraw the whole page instead of one
// record.
constexpr int BankNotices = datMemField::ChannelsChanged | datMemField::PageRedrawn;

// A list field gives a code member and a list key, and may add a fuller automaticList for display
// and a chosen hook. A typed field gives text and edit functions and an entry kind for status
// notices. grey and marks apply to either kind. Only the frequency field adds PageShown.
const datMemField Fields[] = {
    {.link = N::CL_Mch_Freq,
     .text = frequencyText,
     .edit = editFrequency,
     .marks = frequencyMarks,
     .notices = datMemField::ChannelsChanged | datMemField::PageShown,
     .entry = Entry::Frequency},
    {.link = N::CL_Mch_Dup, .code = &datCh::duplex, .list = "GI_Sheet_Sel_Mch_Dup"},
    {.link = N::CL_Mch_Offset_Freq,
     .text = offsetText,
     .edit = editOffset,
     .grey = offsetGrey,
     .entry = Entry::Offset},
    {.link = N::CL_Mch_TS_Pitch,
     .code = &datCh::step,
     .list = "GI_Sheet_Sel_Mch_TS_Pitch",
     .automaticList = "GI_Sheet_Sel_Mch_TS_Pitch_JPN",
     .marks = stepMarks},
    {.link = N::CL_Mch_Mode,
     .code = &datCh::mode,
     .list = "GI_Sheet_Sel_Mch_Mode",
     .automaticList = "GI_Sheet_Sel_Mch_Mode_JPN",
     .marks = modeMarks},
    {.link = N::CL_Mch_AF_Filter, .code = &datCh::afFilter, .list = OnOff},
    {.link = N::CL_Mch_Att, .code = &datCh::attenuator, .list = OnOff},
    {.link = N::CL_Mch_Name,
     .text = nameText,
     .edit = editName,
     .entry = Entry::Name,
     .length = cmcMemInput::NameLength},
    {.link = N::CL_Mch_Scan_Skip, .code = &datCh::skip, .list = "GI_Sheet_Sel_Mch_Scan_Skip"},
    {.link = N::CL_Mch_Tone,
     .code = &datCh::toneMode,
     .list = "GI_Sheet_Sel_Mch_TSQL",
     .chosen = toneChosen,
     .grey = notFm},
    {.link = N::CL_Mch_TSQL_Freq,
     .code = &datCh::toneIndex,
     .list = "GI_Sheet_Sel_Mch_TFreq",
     .grey = tsqlGrey},
    {.link = N::CL_Mch_DTCS,
     .code = &datCh::dtcsIndex,
     .list = "GI_Sheet_Sel_Mch_DTCS",
     .grey = dtcsGrey},
    {.link = N::CL_Mch_DTCS_Polarity,
     .code = &datCh::dtcsPolarity,
     .list = "GI_Sheet_Sel_Mch_DTCS_Polarity",
     .grey = dtcsGrey},
    {.link = N::CL_Mch_Canceller,
     .code = &datCh::canceller,
     .list = "GI_Sheet_Sel_Mch_Canceller",
     .chosen = cancellerChosen,
     .grey = notFm},
    {.link = N::CL_Mch_TrainFreq,
     .text = trainText,
     .edit = editTrain,
     .grey = trainGrey,
     .entry = Entry::Train},
    {.link = N::CL_Mch_Vsc, .code = &datCh::vsc, .list = OnOff, .chosen = vscChosen},
    {.link = N::CL_Mch_Bank_Group,
     .code = &datCh::bankGroup,
     .list = "GI_Sheet_Sel_Mch_Bank_Group",
     .chosen = bankChosen,
     .marks = bankMarks,
     .notices = BankNotices},
    {.link = N::CL_Mch_Bank_ChNo,
     .text = positionText,
     .edit = editPosition,
     .marks = bankMarks,
     .notices = BankNotices,
     .entry = Entry::Number},
};

} // namespace

const datMemField* cmcMemFieldTable::find(int link) {
    const auto found = std::find_if(std::begin(Fields), std::end(Fields),
                                    [link](const datMemField& f) { return f.link == link; });
    // The pointer points into the static table. It is nullptr when no entry has the link.
    return found == std::end(Fields) ? nullptr : found;
}

bool cmcMemFieldTable::shown(const datCh& channel) {
    // A used record at or above UpperLimit counts as empty.
    return channel.inUse() && channel.frequency < indDestination::UpperLimit;
}
