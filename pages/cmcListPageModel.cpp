// SPDX-License-Identifier: GPL-3.0-or-later
#include "cmcListPageModel.h"

#include "MemoryMap.h"
#include "cmcCellNames.h"
#include "cmcEeprom.h"
#include "cmcPageCall.h"
#include "cmcPageContent.h"
#include "cmcPageData.h"
#include "cmcPageIndex.h"
#include "indDestination.h"

namespace {

// This is the band plan destination code under which the canceller and train frequency columns are
// shown. Any other destination hides both of them (see hiddenCell).
constexpr int CancellerDestination = 0;

} // namespace

cmcListPageModel::cmcListPageModel(cmcGTex& table, const cmcPageCall& call, cmcPageData& pageData)
    : cmcColCutModel(table, call.sheetKey), data(pageData), index(call.pageIndex),
      first(call.firstRecord) {
    setCallArgument(call.identity);
    setIndexBase(call.firstRecord);
}

// A link page is titled with its link's name, as the receiver shows it.
void cmcListPageModel::styleKey(QByteArrayView group) {
    // The base styling always runs. Only link pages go on to get a title from the image.
    cmcColCutModel::styleKey(group);
    if (index < cmcPageIndex::FirstLinkPage || index > cmcPageIndex::LastLinkPage)
        return;
    // Each link page reads its own name slot. For example, the page at FirstLinkPage + 2 reads
    // from ScanLinkNameBase + 2 * NameSlotSize.
    const int address =
        mm::ScanLinkNameBase + (index - cmcPageIndex::FirstLinkPage) * mm::NameSlotSize;
    QByteArray title(" ");
    for (int i = 0; i < mm::NameSize; ++i) {
        const uint8_t c = data.image().getByte(address + i);
        // Any byte outside printable ASCII 32..126, a 0 byte for one, shows as a blank. The title
        // therefore always has exactly NameSize + 1 characters, counting the leading blank.
        title.append(c >= 32 && c <= 126 ? char(c) : ' ');
    }
    setTitle(title);
}

bool cmcListPageModel::hiddenCell(const cmcCellObj& cell) const {
    const bool cancellerColumn = cell.link() == cmcCellNames::CL_Mch_Canceller ||
                                 cell.link() == cmcCellNames::CL_Mch_TrainFreq;
    // The canceller column and its train frequency column are hidden or shown together.
    return cancellerColumn && data.bandPlan().destination() != CancellerDestination;
}

bool cmcListPageModel::printable() const {
    // A page needs both the base model's consent and some content in the image for this page
    // index.
    return cmcColCutModel::printable() && cmcPageContent::hasContent(data.image(), index);
}

bool cmcListPageModel::printHook(bool memoryChannels, bool bankChannels) const {
    if (!printable())
        return false;
    // A page that fails printable() is never printed, whatever the choices. Memory pages follow
    // the memory choice, bank pages the bank choice, and every other list page prints whenever it
    // has content.
    if (index >= cmcPageIndex::FirstMemoryPage && index <= cmcPageIndex::LastMemoryPage)
        return memoryChannels;
    if (index >= cmcPageIndex::FirstBankPage && index <= cmcPageIndex::LastBankPage)
        return bankChannels;
    return true;
}
