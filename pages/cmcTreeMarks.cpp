// SPDX-License-Identifier: GPL-3.0-or-later
#include "cmcTreeMarks.h"

void cmcTreeMarks::mark(std::vector<Node>& topLevel, const QList<QByteArray>& errorPages,
                        const QList<QByteArray>& warningPages) {
    // Clearing first drops marks from a previous run. Errors are applied after warnings, so a node
    // in both lists ends with the error mark.
    unmark(topLevel);
    for (Node& node : topLevel)
        apply(node, warningPages, WarningMark);
    for (Node& node : topLevel)
        apply(node, errorPages, ErrorMark);
}

void cmcTreeMarks::unmark(std::vector<Node>& nodes) {
    for (Node& node : nodes) {
        node.overlay = NoMark;
        unmark(node.children);
    }
}

// An expanded parent shows no mark of its own: its marked children show it.
bool cmcTreeMarks::apply(Node& node, const QList<QByteArray>& pages, Overlay overlay) {
    // childMarked is placed last in the || so that apply still runs on every child after one is
    // found marked.
    bool childMarked = false;
    for (Node& child : node.children)
        childMarked = apply(child, pages, overlay) || childMarked;
    // An expanded parent is marked only for its own page. A marked collapsed node returns true, so
    // the mark also reaches its collapsed parent.
    const bool marked = pages.contains(node.callText) || (childMarked && !node.expanded);
    if (marked)
        node.overlay = overlay;
    return marked;
}
