#include "cmcTreePages.h"

#include "cmcCellNames.h"
#include "cuiBody.h"

namespace {

void collectCalls(const std::vector<cuiBody::Item>& items, QList<QByteArray>& calls) {
    for (const cuiBody::Item& item : items) {
        if (item.cell->link() == cmcCellNames::CallSheet && item.cell->argument())
            calls.append(*item.cell->argument());
        collectCalls(item.children, calls);
    }
}

} // namespace

QList<QByteArray> cmcTreePages::calls(cmcGTex& table) {
    cuiBody tree;
    tree.readNested(table, "GI_Tree_Main");
    QList<QByteArray> found;
    collectCalls(tree.items(), found);
    return found;
}
