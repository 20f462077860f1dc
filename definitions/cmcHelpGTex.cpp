// SPDX-License-Identifier: GPL-3.0-or-later
#include "cmcHelpGTex.h"

#include "cmcGTexLists.h"

cmcHelpGTex& cmcHelpGTex::app() {
    static cmcHelpGTex reader;
    // The source is set on the first call only; later calls return the same reader.
    static const bool ready = reader.setSource(gtexHelpTopicLines);
    (void)ready;
    return reader;
}
