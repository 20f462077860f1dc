// SPDX-License-Identifier: GPL-3.0-or-later
#include "cmcScanEdgeFieldTable.h"

#include "cmcCellNames.h"
#include "cmcEeprom.h"
#include "cmcMemInput.h"
#include "cmcRecordRules.h"
#include "cmcTextEntry.h"
#include "datCh.h"
#include "indDestination.h"

#include <algorithm>
#include <iterator>

namespace {

using N = cmcCellNames;
using R = cmcRecordRules;

// The band default that new scan edges start from.
constexpr int EdgeBandDefault = 6;

// The low edge is held in `lowEdge`. The high edge is held in `frequency`, which is what highText
// shows.
QByteArray lowText(const datCh& e) {
    return cmcMemInput::megahertz(e.lowEdge);
}
QByteArray highText(const datCh& e) {
    return cmcMemInput::megahertz(e.frequency);
}
// Name bytes outside 32 to 126 are shown as blanks.
QByteArray nameText(const datCh& e) {
    return cmcTextEntry::shownCharacters(QByteArrayView(e.name.data(), qsizetype(e.name.size())));
}

// Always accepts; cmcMemInput::name turns the typed text into the stored name.
bool editName(datCh& e, QByteArrayView input, const indDestination&, const cmcEeprom&) {
    e.name = cmcMemInput::name(input);
    return true;
}

// A new edge takes the settings of the template's band default 6 with step, mode and
// attenuator unset, and both of its edges at the first frequency typed.
void createEdge(datCh& e, uint32_t f, const cmcEeprom& templ) {
    // datCh takes a non-const image pointer. This record is only loaded from, so the template
    // itself is not written here.
    datCh band(const_cast<cmcEeprom*>(&templ));
    band.load(datCh::KindBandDefault, EdgeBandDefault);
    // The scan edge defaults are taken from the band default record loaded just above.
    datCh edge = datCh::kindDefault(datCh::KindScanEdge, band);
    edge.number = e.number;
    // Binding to the image the row was bound to makes the new edge belong to the document, not the
    // template.
    edge.bind(e.boundImage());
    edge.setInUse(true);
    edge.lowEdge = edge.frequency = f;
    // The whole record is replaced, so every setting the row held before is dropped.
    e = edge;
}

// One template serves both edges, selected by a member pointer. Text that does not read as hertz
// returns false and leaves the record as it was. The frequency is placed by the destination's plan
// before it is stored. An edge already in use changes only the chosen edge; an empty one is
// created with both edges at that frequency.
template <uint32_t datCh::*Edge>
bool editEdge(datCh& e, QByteArrayView input, const indDestination& plan, const cmcEeprom& templ) {
    const auto typed = cmcMemInput::hertz(input, 0, UINT32_MAX);
    if (!typed)
        return false;
    const uint32_t f = plan.placeFrequency(*typed);
    if (e.inUse())
        e.*Edge = f;
    else
        createEdge(e, f, templ);
    return true;
}

// Both bits can be set at once: a warning from the rules and an error when the edge lies above the
// upper limit.
template <uint32_t datCh::*Edge> int edgeMarks(const datCh& e, const R& rules, const cmcEeprom&) {
    return (rules.warning(e.*Edge) ? R::Warning : 0) | (R::aboveUpperLimit(e.*Edge) ? R::Error : 0);
}
// An error when the step does not suit either edge's frequency.
int stepMarks(const datCh& e, const R& rules, const cmcEeprom&) {
    const bool wrong =
        rules.stepOrBandError(e.lowEdge, e.step) || rules.stepOrBandError(e.frequency, e.step);
    return wrong ? R::Error : 0;
}
// An error when the mode does not suit either edge's frequency.
int modeMarks(const datCh& e, const R& rules, const cmcEeprom&) {
    const bool wrong =
        rules.cellularWideError(e.lowEdge, e.mode) || rules.cellularWideError(e.frequency, e.mode);
    return wrong ? R::Error : 0;
}

// find returns the first entry whose link matches. Step, mode and attenuator have no edit
// function; they store a code chosen from the named lists. The attenuator has no marks.
const datMemField Fields[] = {
    {.link = N::CL_PgSrch_Name,
     .text = nameText,
     .edit = editName,
     .entry = cmcEntryNotice::Entry::Name,
     .length = cmcMemInput::NameLength},
    {.link = N::CL_PgSrch_Freq_Low,
     .text = lowText,
     .edit = editEdge<&datCh::lowEdge>,
     .marks = edgeMarks<&datCh::lowEdge>,
     .entry = cmcEntryNotice::Entry::Frequency},
    {.link = N::CL_PgSrch_Freq_High,
     .text = highText,
     .edit = editEdge<&datCh::frequency>,
     .marks = edgeMarks<&datCh::frequency>,
     .entry = cmcEntryNotice::Entry::Frequency},
    {.link = N::CL_PgSrch_TS,
     .code = &datCh::step,
     .list = "GI_Sheet_Sel_Mch_TS_Pitch_PGS",
     .automaticList = "GI_Sheet_Sel_Mch_TS_Pitch_PGS_JPN",
     .marks = stepMarks},
    {.link = N::CL_PgSrch_Mode,
     .code = &datCh::mode,
     .list = "GI_Sheet_Sel_Mch_Mode_PGS",
     .automaticList = "GI_Sheet_Sel_Mch_Mode_PGS_JPN",
     .marks = modeMarks},
    {.link = N::CL_PgSrch_ATT, .code = &datCh::attenuator, .list = "GI_Sheet_Sel_Mch_ATT_PGS"},
};

} // namespace

// A linear search over the six entries; nullptr for any other link.
const datMemField* cmcScanEdgeFieldTable::find(int link) {
    const auto found = std::find_if(std::begin(Fields), std::end(Fields),
                                    [link](const datMemField& f) { return f.link == link; });
    return found == std::end(Fields) ? nullptr : found;
}
