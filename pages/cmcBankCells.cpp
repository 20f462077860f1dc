// SPDX-License-Identifier: GPL-3.0-or-later
#include "cmcBankCells.h"

#include "MemoryMap.h"
#include "cmcBankCaption.h"
#include "cmcBankSelectCell.h"
#include "cmcCellNames.h"
#include "cmcPageIndex.h"
#include "datCh.h"

cmcBankCells::cmcBankCells(cmcPageData& data, int pageIndex, cmcCellHandler& fallback)
    : fields(data, bankOf(pageIndex), fallback), links(fields) {
    // The channel number select cell is replaced by a bank select cell for the same bank.
    links.add(cmcCellNames::CL_Mch_Select_ChNo,
              std::make_unique<cmcBankSelectCell>(data, bankOf(pageIndex), fallback));
}

int cmcBankCells::bankOf(int pageIndex) {
    const int bank = pageIndex - cmcPageIndex::FirstBankPage;
    // A page index outside the bank pages maps to NoBank.
    return bank >= 0 && bank < mm::Banks ? bank : datCh::NoBank;
}
