// SPDX-License-Identifier: GPL-3.0-or-later
#include "cmcLinkNameCells.h"

#include "cmcCellNames.h"
#include "cmcLinkNameCell.h"

// The table handles only the name link itself. Every other link of the page passes through it to
// the fallback.
cmcLinkNameCells::cmcLinkNameCells(cmcPageData& data, cmcCellHandler& fallback)
    : cmcLinkTable(fallback) {
    // The new name cell gets the same fallback as the table, so it can hand on any request it does
    // not handle.
    add(cmcCellNames::CL_PgLink_Name, std::make_unique<cmcLinkNameCell>(data, fallback));
}
