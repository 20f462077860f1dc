// SPDX-License-Identifier: GPL-3.0-or-later
#include "cmcScanEdgeFields.h"

#include "MemoryMap.h"
#include "cmcCellNames.h"
#include "cmcPageData.h"
#include "cmcScanEdgeFieldTable.h"
#include "datCh.h"

namespace {

using N = cmcCellNames;

} // namespace

// The fallback handler is passed on to cmcMemFields.
cmcScanEdgeFields::cmcScanEdgeFields(cmcPageData& data, cmcCellHandler& fallback)
    : cmcMemFields(data, fallback) {}

int cmcScanEdgeFields::category() const {
    return N::CT_Prog;
}

// One row per scan edge of the memory map.
int cmcScanEdgeFields::rowCount() const {
    return mm::ScanEdges;
}

const datMemField* cmcScanEdgeFields::field(int link) const {
    return cmcScanEdgeFieldTable::find(link);
}

// Each call loads a fresh copy of the edge from the document image.
datCh cmcScanEdgeFields::record(int row) {
    datCh edge(&data.image());
    edge.load(datCh::KindScanEdge, row);
    return edge;
}

// Rows of unused edges are not shown.
bool cmcScanEdgeFields::shown(const datCh& edge) const {
    return edge.inUse();
}

// Only the two frequency links create an edge, since their edit functions build a new edge in an
// empty row. The name's edit function does not.
bool cmcScanEdgeFields::creates(int link) const {
    return link == N::CL_PgSrch_Freq_Low || link == N::CL_PgSrch_Freq_High;
}

// Entry into a row starts at the low edge.
int cmcScanEdgeFields::entryLink() const {
    return N::CL_PgSrch_Freq_Low;
}
