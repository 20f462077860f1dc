// SPDX-License-Identifier: GPL-3.0-or-later
#include "cuiFlector.h"

#include "cuiImages.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSet>

namespace {

constexpr int NoSubMenu = -1;

bool canBeAccelerator(QChar c) {
    // Only ASCII letters and digits are given as automatic accelerators.
    return c.unicode() < 0x80 && c.isLetterOrNumber();
}

bool isSeparator(const cmcCellObj& cell) {
    return cell.text() == "-";
}

} // namespace

cuiFlector::cuiFlector(cmcGTex& table) : definitions(table) {}

cuiFlector::~cuiFlector() {
    // Deletes the menus and actions built so far.
    release();
}

void cuiFlector::create(QMenuBar* menuBar, const QByteArray& name, Handler commandHandler) {
    createOn(menuBar, name, std::move(commandHandler));
}

void cuiFlector::create(QMenu* menu, const QByteArray& name, Handler commandHandler) {
    createOn(menu, name, std::move(commandHandler));
    // A popup refreshes its whole tree each time it opens. The connection is kept so that a later
    // create can drop it.
    targetShows = connect(menu, &QMenu::aboutToShow, this, [this] { update(); });
}

void cuiFlector::createOn(QWidget* widget, const QByteArray& name, Handler commandHandler) {
    // The old items go, and the previous popup's aboutToShow link is cut. Nothing is built until
    // build() is called.
    release();
    QObject::disconnect(targetShows);
    target = widget;
    bodyName = name;
    handler = std::move(commandHandler);
}

void cuiFlector::build() {
    release();
    if (!target)
        return;
    body.readNested(definitions, bodyName);
    buildLevel(target, body.items());
    // Counts builds, so run() can tell whether a command rebuilt the menu while it ran.
    ++generation;
    update();
}

int cuiFlector::buildLevel(QWidget* widget, const std::vector<cmcBody::Item>& items) {
    // A level's number is its place in levels: the top menu is 0. Sub-menus get later numbers as
    // newEntry recurses, depth first, so this level is reached by its number and not held by
    // reference.
    const int level = static_cast<int>(levels.size());
    levels.push_back({widget, {}});
    for (const cmcBody::Item& item : items) {
        Entry entry = newEntry(widget, item);
        widget->addAction(entry.action);
        levels[level].entries.push_back(std::move(entry));
    }
    applyAccelerators(levels[level]);
    return level;
}

cuiFlector::Entry cuiFlector::newEntry(QWidget* widget, const cmcBody::Item& item) {
    cmcCellObj& cell = *item.cell;
    // The caption is the display form of the cell text, kept without any automatic accelerator so
    // the letter can be chosen again later.
    Entry entry{nullptr, &cell, definitions.display(cell.text()), NoSubMenu};
    if (isSeparator(cell)) {
        // Separator and command actions have this object as parent and are listed in actions;
        // sub-menus belong to their parent widget and are listed in menus. release() deletes both.
        entry.action = new QAction(this);
        entry.action->setSeparator(true);
        actions.push_back(entry.action);
    } else if (!item.children.empty()) {
        auto* menu = new QMenu(widget);
        menus.push_back(menu);
        entry.action = menu->menuAction();
        entry.subMenu = buildLevel(menu, item.children);
        // Opening a sub-menu refreshes only its own level and the levels below it.
        connect(menu, &QMenu::aboutToShow, this,
                [this, level = entry.subMenu] { updateLevel(level); });
    } else {
        entry.action = newCommand(cell);
    }
    entry.action->setIcon(cuiImages::commandImage(cell.imageIndex()));
    return entry;
}

QAction* cuiFlector::newCommand(cmcCellObj& cell) {
    auto* action = new QAction(this);
    action->setShortcuts(shortcutsOf(cell));
    // The cell is captured by reference. It is owned by body, which release() clears after
    // deleting this action.
    connect(action, &QAction::triggered, this, [this, &cell] { run(cell); });
    actions.push_back(action);
    return action;
}

// The definitions' "Enter" stands for either Enter key; Qt names the keypad's one so.
QList<QKeySequence> cuiFlector::shortcutsOf(const cmcCellObj& cell) const {
    const std::optional<QByteArray>& argument = cell.argument();
    if (!argument || argument->isEmpty())
        return {};
    // "Ctrl+Shift+Z; Ctrl+Y" gives an item two shortcuts.
    const QList<QKeySequence> keys = QKeySequence::listFromString(definitions.display(*argument));
    // For example, an argument naming only Enter yields both the keypad Enter and Return.
    if (keys == QList<QKeySequence>{QKeySequence(Qt::Key_Enter)})
        return {keys.first(), QKeySequence(Qt::Key_Return)};
    return keys;
}

void cuiFlector::update() {
    if (!levels.empty())
        updateLevel(0);
}

void cuiFlector::updateLevel(int level) {
    bool renamed = false;
    for (Entry& entry : levels[level].entries) {
        // refreshEntry is called first so that it runs for every entry, even once renamed is
        // already true.
        renamed = refreshEntry(entry) || renamed;
        if (entry.subMenu != NoSubMenu)
            updateLevel(entry.subMenu);
    }
    // Accelerators are recomputed only when some caption changed.
    if (renamed)
        applyAccelerators(levels[level]);
    tidySeparators(levels[level]);
}

// A separator shows only between two shown items, and only one there: hidden items (the unused
// places of the recent-file list) must not leave two lines in a row or one at an end.
void cuiFlector::tidySeparators(Level& level) {
    // pending holds the first separator met after a shown item; it is shown only once another
    // shown item follows. For example, A, -, hidden, -, B shows A, the first separator and B.
    QAction* pending = nullptr;
    bool itemBefore = false;
    for (Entry& entry : level.entries) {
        if (entry.action->isSeparator()) {
            entry.action->setVisible(false);
            if (itemBefore && !pending)
                pending = entry.action;
            continue;
        }
        if (!entry.action->isVisible())
            continue;
        if (pending)
            pending->setVisible(true);
        pending = nullptr;
        itemBefore = true;
    }
}

// Returns whether the item's caption changed.
bool cuiFlector::refreshEntry(Entry& entry) {
    cmcCellObj& cell = *entry.cell;
    cmcBody::refresh(cell);
    // Flag 0 makes the item checkable and checked, flag 1 hides it, and flag 2 disables it.
    entry.action->setCheckable(cell.flag(0));
    entry.action->setChecked(cell.flag(0));
    entry.action->setVisible(!cell.flag(1));
    entry.action->setEnabled(!cell.flag(2));
    entry.action->setIcon(cuiImages::commandImage(cell.imageIndex()));
    const QString text = definitions.display(cell.text());
    // A changed text is taken as the new caption only when flag 3 is set.
    if (!cell.flag(3) || text == entry.caption)
        return false;
    entry.caption = text;
    return true;
}

// Letters are compared without case; a caption that names its own letter keeps it.
void cuiFlector::applyAccelerators(Level& level) {
    // The first pass collects the letters already claimed by explicit & marks, upper-cased, so
    // that automatic letters avoid them.
    QSet<QChar> taken;
    for (const Entry& entry : level.entries) {
        const qsizetype amp = entry.caption.indexOf('&');
        if (amp >= 0 && amp + 1 < entry.caption.size())
            taken.insert(entry.caption[amp + 1].toUpper());
    }
    for (Entry& entry : level.entries) {
        // A separator with a text is drawn as a titled section, the "-" showing.
        if (entry.action->isSeparator())
            continue;
        QString shown = entry.caption;
        if (!shown.contains('&')) {
            // The first character not yet taken gets the &. For example, Open and Options in one
            // menu become &Open and O&ptions.
            for (qsizetype i = 0; i < shown.size(); ++i) {
                const QChar letter = shown[i].toUpper();
                if (canBeAccelerator(letter) && !taken.contains(letter)) {
                    taken.insert(letter);
                    shown.insert(i, '&');
                    break;
                }
            }
        }
        entry.action->setText(shown);
    }
}

// The handler may rebuild or release the menu; only a menu that survived is refreshed.
void cuiFlector::run(const cmcCellObj& cell) {
    const QPointer<cuiFlector> alive(this);
    const unsigned built = generation;
    cmcBody::command(cell, handler);
    // QPointer becomes null if the handler deleted this flector, and a changed generation means
    // the entries and cells were rebuilt.
    if (alive && generation == built)
        update();
}

void cuiFlector::release() {
    for (const QPointer<QMenu>& menu : menus)
        delete menu.data();
    menus.clear();
    qDeleteAll(actions);
    actions.clear();
    levels.clear();
    body.clear();
}
