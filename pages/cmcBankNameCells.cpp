// SPDX-License-Identifier: GPL-3.0-or-later
#include "cmcBankNameCells.h"

#include "cmcBankNameCell.h"
#include "cmcCellNames.h"

cmcBankNameCells::cmcBankNameCells(cmcPageData& data, cmcCellHandler& fallback)
    : cmcLinkTable(fallback) {
    // The bank name link is the one link this table adds; its handler reads and writes the image
    // through data.
    add(cmcCellNames::CL_Bank_Name, std::make_unique<cmcBankNameCell>(data));
}
