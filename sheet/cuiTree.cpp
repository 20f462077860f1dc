// SPDX-License-Identifier: GPL-3.0-or-later
#include "cuiTree.h"

#include "cuiImages.h"
#include "cuiLook.h"

#include <QFontMetrics>
#include <QStyle>
#include <QTreeWidgetItemIterator>
#include <algorithm>

namespace {

// Each node stores a pointer to its definition cell under CellRole and its current overlay under
// MarkRole; NoMark means the plain image.
constexpr int CellRole = Qt::UserRole;
constexpr int MarkRole = Qt::UserRole + 1;
constexpr int NoMark = -1;

} // namespace

cuiTree::cuiTree(cmcGTex& table, QWidget* parent) : QTreeWidget(parent), definitions(table) {
    setHeaderHidden(true);
    setColumnCount(1);
    changeDelay.setSingleShot(true);
    // Each change of current item restarts the single-shot timer, so quick moves through the tree
    // report only the node where the cursor settles, once the delay has passed.
    connect(this, &QTreeWidget::currentItemChanged, &changeDelay, qOverload<>(&QTimer::start));
    connect(&changeDelay, &QTimer::timeout, this, &cuiTree::reportCurrent);
}

void cuiTree::build(const QByteArray& name) {
    clear();
    // Stopping after clear cancels any change signalled while the old nodes went away, so it is
    // not reported against the new tree.
    changeDelay.stop();
    body.readNested(definitions, name);
    // The delay is read as milliseconds from the definitions' text; text that is not a number
    // gives 0, and the report then comes at the next pass of the event loop.
    changeDelay.setInterval(definitions.GetText("GI_Sys_TreeChangeDelay").trimmed().toInt());
    takeLook(body.basicCell());
    addNodes(nullptr, body.items());
    // Only the first top-level node opens; all the others start collapsed.
    if (QTreeWidgetItem* first = topLevelItem(0))
        first->setExpanded(true);
}

// The tree draws in the basic cell's font and colours and keeps showing its selection when
// another pane has the focus.
void cuiTree::takeLook(const cmcCellObj& basic) {
    const QPalette current = palette();
    QPalette look = current;
    look.setColor(QPalette::Base, cuiLook::colour(basic.colour(), current));
    if (const cmcFont* font = basic.effectiveFont()) {
        setFont(cuiLook::font(*font));
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
            look.setColor(group, QPalette::Text, cuiLook::fontColour(*font, current));
    }
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        look.setColor(QPalette::Inactive, role, look.color(QPalette::Active, role));
    setPalette(look);
}

void cuiTree::addNodes(QTreeWidgetItem* parent, const std::vector<cmcBody::Item>& items) {
    for (const cmcBody::Item& item : items) {
        QTreeWidgetItem* node = newNode(*item.cell);
        if (parent)
            parent->addChild(node);
        else
            addTopLevelItem(node);
        addNodes(node, item.children);
    }
}

QTreeWidgetItem* cuiTree::newNode(const cmcCellObj& cell) const {
    auto* node = new QTreeWidgetItem;
    node->setText(0, definitions.display(cell.text()));
    node->setIcon(0, cuiImages::treeImage(cell.imageIndex()));
    // cellOf reads this pointer back later; the node refers to the body's cell rather than holding
    // a copy of it.
    node->setData(0, CellRole, QVariant::fromValue(&cell));
    node->setData(0, MarkRole, NoMark);
    return node;
}

bool cuiTree::findByArgument(const QByteArray& argument) {
    for (QTreeWidgetItemIterator it(this); *it; ++it) {
        // Nodes are visited in pre-order, and the first match becomes current, which also triggers
        // the delayed report. A cell with no argument never matches.
        if (cellOf(*it)->argument() == argument) {
            setCurrentItem(*it);
            return true;
        }
    }
    return false;
}

QString cuiTree::currentCaption() const {
    const QTreeWidgetItem* node = currentItem();
    return node ? node->text(0) : QString();
}

void cuiTree::mark(const QList<QByteArray>& warnings, const QList<QByteArray>& errors) {
    QHash<QTreeWidgetItem*, int> marks;
    for (int i = 0; i < topLevelItemCount(); ++i)
        collectMarks(topLevelItem(i), warnings, cuiImages::OverlayWarning, marks);
    for (int i = 0; i < topLevelItemCount(); ++i)
        collectMarks(topLevelItem(i), errors, cuiImages::OverlayError, marks);
    for (QTreeWidgetItemIterator it(this); *it; ++it)
        setMark(*it, marks.value(*it, NoMark));
}

// Returns whether the node or a node below it is listed. An expanded node leaves showing the
// mark to its visible children.
bool cuiTree::collectMarks(QTreeWidgetItem* node, const QList<QByteArray>& list, int overlay,
                           QHash<QTreeWidgetItem*, int>& marks) const {
    bool below = false;
    for (int i = 0; i < node->childCount(); ++i)
        below = collectMarks(node->child(i), list, overlay, marks) || below;
    const std::optional<QByteArray>& argument = cellOf(node)->argument();
    const bool listed = argument && list.contains(*argument);
    // Example: a collapsed parent with one listed child is marked as well as the child; when the
    // parent is expanded, only the child carries the mark.
    if (listed || (below && !node->isExpanded()))
        marks.insert(node, overlay);
    return listed || below;
}

// A screen reader hears the badge's meaning in the node's description.
void cuiTree::setMark(QTreeWidgetItem* node, int overlay) {
    // An unchanged mark returns early, so the overlaid icon is not rebuilt on every call.
    if (markOf(node) == overlay)
        return;
    const QIcon image = cuiImages::treeImage(cellOf(node)->imageIndex());
    node->setIcon(0, overlay == NoMark ? image : cuiImages::overlaid(image, overlay));
    node->setData(0, MarkRole, overlay);
    node->setData(0, Qt::AccessibleDescriptionRole, markDescription(overlay));
}

QString cuiTree::markDescription(int overlay) const {
    switch (overlay) {
    case cuiImages::OverlayError:
        return definitions.display(definitions.GetText("GI_Access_TreeError"));
    case cuiImages::OverlayWarning:
        return definitions.display(definitions.GetText("GI_Access_TreeWarning"));
    default:
        return {};
    }
}

const cmcCellObj* cuiTree::cellOf(const QTreeWidgetItem* node) {
    return node->data(0, CellRole).value<const cmcCellObj*>();
}

int cuiTree::markOf(const QTreeWidgetItem* node) {
    return node->data(0, MarkRole).toInt();
}

void cuiTree::reportCurrent() {
    // Nothing is reported when there is no current item, such as after clear.
    if (const QTreeWidgetItem* node = currentItem())
        emit nodeChosen(*cellOf(node));
}

int cuiTree::labelWidth() const {
    const QFontMetrics metrics(font());
    int widest = 0;
    // The iterator needs a non-const tree; the loop only reads from it.
    for (QTreeWidgetItemIterator it(const_cast<cuiTree*>(this)); *it; ++it) {
        int depth = 0;
        for (const QTreeWidgetItem* up = (*it)->parent(); up; up = up->parent())
            ++depth;
        // An icon adds its width plus one average character of gap before the text.
        const int icon =
            (*it)->icon(0).isNull() ? 0 : iconSize().width() + metrics.averageCharWidth();
        const int text = metrics.horizontalAdvance((*it)->text(0));
        // Each level, the top level included, costs one indentation. Example: indentation 20,
        // depth 1, a 16-pixel icon, an average character of 7 and text of 50 give 40 + 23 + 50 =
        // 113.
        widest = std::max(widest, indentation() * (depth + 1) + icon + text);
    }
    // Room for the item's margins, the frame and a vertical scroll bar.
    return widest + 2 * metrics.averageCharWidth() + 2 * frameWidth() +
           style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}
