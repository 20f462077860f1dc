// SPDX-License-Identifier: GPL-3.0-or-later
#include "cmcTreePages.h"

#include "cmcBody.h"
#include "cmcCellNames.h"

namespace {

// Depth first: each node's call comes before those of its children; only sheet calls that have an
// argument are taken.
void collectCalls(const std::vector<cmcBody::Item>& items, QList<QByteArray>& calls) {
    for (const cmcBody::Item& item : items) {
        if (item.cell->link() == cmcCellNames::CallSheet && item.cell->argument())
            calls.append(*item.cell->argument());
        collectCalls(item.children, calls);
    }
}

} // namespace

QList<QByteArray> cmcTreePages::calls(cmcGTex& table) {
    cmcBody tree;
    // The tree is read again from the table on every call.
    tree.readNested(table, "GI_Tree_Main");
    QList<QByteArray> found;
    collectCalls(tree.items(), found);
    return found;
}
