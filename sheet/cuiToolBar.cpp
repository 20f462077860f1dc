// SPDX-License-Identifier: GPL-3.0-or-later
#include "cuiToolBar.h"

#include "cuiImages.h"

#include <QAction>
#include <QMainWindow>
#include <QToolBar>
#include <QWidget>

// Builds rows of toolbar buttons from a flat definition body and keeps their state in step with
// the program. build releases the earlier rows, bumps a generation counter, and turns each item
// into a gap, a button or a row break; update then reads every button's cell flags and image.
// click compares the generation before and after running the command, so a handler that rebuilt or
// destroyed the toolbar does not refresh stale buttons. Rows are held through QPointer, so release
// skips any that were already destroyed elsewhere.
cuiToolBar::cuiToolBar(cmcGTex& table) : definitions(table) {}

cuiToolBar::~cuiToolBar() {
    release();
}

void cuiToolBar::build(const QByteArray& name, Handler clickHandler) {
    release();
    ++generation;
    handler = std::move(clickHandler);
    body.readFlat(definitions, name);
    QToolBar* row = newRow();
    bool lineBreak = false;
    for (const cmcBody::Item& item : body.items()) {
        const QByteArray text = item.cell->text();
        // A "/" only sets a flag, and the new row is made at the next item, so a trailing "/" or
        // several in a row add no empty row.
        if (text == "/") {
            lineBreak = true;
            continue;
        }
        if (lineBreak)
            row = newRow();
        lineBreak = false;
        if (text == "-")
            addGap(*row);
        else
            addButton(*row, *item.cell);
    }
    update();
}

QToolBar* cuiToolBar::newRow() {
    toolBars.push_back(new QToolBar);
    return toolBars.back();
}

void cuiToolBar::addGap(QToolBar& row) {
    auto* gap = new QWidget(&row);
    gap->setFixedSize(GapWidth, GapWidth);
    row.addWidget(gap);
}

void cuiToolBar::addButton(QToolBar& row, cmcCellObj& cell) {
    QAction* action = row.addAction(definitions.display(cell.text()));
    action->setToolTip(action->text());
    // The cell is captured by reference into body's items; release clears body together with the
    // rows whose actions hold this lambda.
    connect(action, &QAction::triggered, this, [this, &cell] { click(cell); });
    // Toolbar buttons take no focus by default; here Tab reaches them as it reaches the panes.
    if (QWidget* button = row.widgetForAction(action))
        button->setFocusPolicy(Qt::TabFocus);
    buttons.push_back({action, &cell});
}

void cuiToolBar::update() {
    for (const Button& button : buttons) {
        cmcBody::refresh(*button.cell);
        // Flag 0 makes the button a checked toggle and flag 2 disables it; the cell is refreshed
        // first so both match the program's state.
        button.action->setCheckable(button.cell->flag(0));
        button.action->setChecked(button.cell->flag(0));
        button.action->setEnabled(!button.cell->flag(2));
        button.action->setIcon(cuiImages::commandImage(button.cell->imageIndex()));
    }
}

// The handler may rebuild or release the toolbar; only one that survived is refreshed.
void cuiToolBar::click(const cmcCellObj& cell) {
    const QPointer<cuiToolBar> alive(this);
    const unsigned built = generation;
    cmcBody::command(cell, handler);
    if (alive && generation == built)
        update();
}

void cuiToolBar::release() {
    // Deleting a null pointer does nothing, so rows already destroyed by their window are skipped.
    for (const QPointer<QToolBar>& row : toolBars)
        delete row.data();
    toolBars.clear();
    buttons.clear();
    body.clear();
}

QList<QToolBar*> cuiToolBar::rows() const {
    QList<QToolBar*> list;
    for (const QPointer<QToolBar>& row : toolBars)
        if (row)
            list.append(row);
    return list;
}

void cuiToolBar::addTo(QMainWindow& window) const {
    bool first = true;
    for (QToolBar* row : rows()) {
        // A break before every row but the first puts each row on a line of its own in the top
        // area.
        if (!first)
            window.addToolBarBreak(Qt::TopToolBarArea);
        window.addToolBar(Qt::TopToolBarArea, row);
        first = false;
    }
}
