// SPDX-License-Identifier: GPL-3.0-or-later
#include "cmcCommonPageModel.h"

#include "cmcDestinationDirective.h"
#include "cmcGTex.h"
#include "cmcPageCall.h"
#include "cmcPageData.h"
#include "cmcPageIndex.h"
#include "indDestination.h"

// The call's sheetKey chooses the sheet; its identity becomes the sheet's call argument.
cmcCommonPageModel::cmcCommonPageModel(cmcGTex& table, const cmcPageCall& call,
                                       cmcPageData& pageData)
    : cmcSheetModel(table, call.sheetKey), data(pageData) {
    setCallArgument(call.identity);
}

int cmcCommonPageModel::pageIndex() const {
    return cmcPageIndex::CommonPage;
}

// The page's own title line, chosen by its index, stands over the style's title.
void cmcCommonPageModel::styleKey(QByteArrayView group) {
    // The base applies the style first, so a title set here replaces the style's title.
    cmcSheetModel::styleKey(group);
    // The line number is pageIndex() minus CommonPage, 0 for this class; since pageIndex() is
    // virtual, a model returning another index picks another line, and an empty line keeps the
    // style's title.
    const QByteArray title =
        definitions().GetText("GI_AppInd_CommonTitle", pageIndex() - cmcPageIndex::CommonPage);
    if (!title.isEmpty())
        setTitle(title);
}

// Destination directives are settled here and their count of lines to skip goes to skipCount; any
// other group goes to the base.
void cmcCommonPageModel::directiveKey(QByteArrayView group) {
    const std::optional<int> skipped = cmcDestinationDirective::skippedLines(
        group, data.bandPlan().destination(), cmcPageIndex::CommonPage);
    if (skipped)
        skipCount = *skipped;
    else
        cmcSheetModel::directiveKey(group);
}
