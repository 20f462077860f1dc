// SPDX-License-Identifier: GPL-3.0-or-later
#include "cuiPreview.h"

#include "cmcFont.h"
#include "cmcGTex.h"
#include "cuiLook.h"
#include "cuiPreviewCanvas.h"
#include "cuiPreviewChoices.h"
#include "cuiPreviewSetting.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>

namespace {

// Lines of GI_AppInd_Preview_Caption.
enum Button { Print, Setting, TopPage, PreviousPage, NextPage, LastPage, Zoom };
// Lines of GI_AppInd_Preview_Page.
enum PageText { TotalText, StatusText };

} // namespace

// The controls are built before the first refresh because refresh touches every button, label and
// the canvas; with no pages yet it disables paging and Print and shows the nothing-to-print
// status.
cuiPreview::cuiPreview(cmcGTex& definitions, int fontPoints, QWidget* owner)
    : QDialog(owner), table(definitions), points(fontPoints) {
    setObjectName("Preview");
    cmcFont font;
    font.apply(table.GetText("CellModel_BasicDialog"));
    setFont(cuiLook::font(font));
    setWindowTitle(table.display(table.GetText("GI_Sys_AppTitle")));
    buildControls();
    refresh();
}

// Looks up one line of a definition key and converts it for display.
QString cuiPreview::text(const char* key, int line) const {
    return table.display(table.GetText(key, line));
}

// Auto-default is off so that Enter, as in the page box, presses no button and cannot close the
// dialog; tab-only focus leaves a click's focus on the canvas so the keys keep paging.
QPushButton* cuiPreview::addButton(QLayout* row, int line, const char* name) {
    auto* button = new QPushButton(text("GI_AppInd_Preview_Caption", line), this);
    button->setObjectName(name);
    button->setAutoDefault(false);
    button->setFocusPolicy(Qt::TabFocus);
    row->addWidget(button);
    return button;
}

void cuiPreview::buildControls() {
    auto* row = new QHBoxLayout;
    // Print is the only button wired to accept, so every other way out rejects.
    printButton = addButton(row, Print, "Print");
    connect(printButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(addButton(row, Setting, "Setting"), &QPushButton::clicked, this,
            &cuiPreview::openSetting);
    topButton = addButton(row, TopPage, "TopPage");
    previousButton = addButton(row, PreviousPage, "PreviousPage");
    nextButton = addButton(row, NextPage, "NextPage");
    lastButton = addButton(row, LastPage, "LastPage");
    // The lambdas pass unlimited indices and rely on showPage to clamp them: Previous on the first
    // page asks for -1 and stays at 0.
    connect(topButton, &QPushButton::clicked, this, [this] { showPage(0); });
    connect(previousButton, &QPushButton::clicked, this, [this] { showPage(current - 1); });
    connect(nextButton, &QPushButton::clicked, this, [this] { showPage(current + 1); });
    connect(lastButton, &QPushButton::clicked, this, [this] { showPage(pageCount() - 1); });
    pageBox = new QLineEdit(this);
    pageBox->setObjectName("PageBox");
    // Only digits are accepted, the empty text included; an empty box reads as 0 in jumpToTyped,
    // which asks for page -1 and so shows the first page.
    pageBox->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), pageBox));
    // Wide enough for six digits in the box's own font.
    pageBox->setMaximumWidth(pageBox->fontMetrics().horizontalAdvance(QString(6, '0')));
    connect(pageBox, &QLineEdit::returnPressed, this, &cuiPreview::jumpToTyped);
    row->addWidget(pageBox);
    totalLabel = new QLabel(this);
    totalLabel->setObjectName("PageTotal");
    row->addWidget(totalLabel);
    zoomButton = addButton(row, Zoom, "Zoom");
    zoomButton->setCheckable(true);
    connect(zoomButton, &QPushButton::toggled, this, &cuiPreview::setZoomed);
    row->addStretch(1);
    choices = new cuiPreviewChoices(table, this);
    // A change in the choices row goes straight out as optionsChosen; the preview keeps no copy of
    // the options.
    connect(choices, &cuiPreviewChoices::changed, this, &cuiPreview::optionsChosen);

    // The canvas has no parent here; setWidget below gives it the scroll area.
    canvas = new cuiPreviewCanvas;
    area = new QScrollArea(this);
    area->setFocusPolicy(Qt::NoFocus);
    area->setAlignment(Qt::AlignCenter);
    area->setWidget(canvas);
    // The canvas starts unzoomed, so the area sizes it to the viewport.
    area->setWidgetResizable(true);
    // Key presses on the canvas reach pageKey through eventFilter before the canvas sees them.
    canvas->installEventFilter(this);
    auto* bar = new QStatusBar(this);
    bar->setSizeGripEnabled(false);
    status = new QLabel(bar);
    status->setObjectName("Status");
    bar->addWidget(status, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(choices);
    layout->addWidget(area, 1);
    layout->addWidget(bar);
    canvas->setFocus();
}

void cuiPreview::setPaper(QSize paper, int dpi) {
    canvas->setPaper(paper, dpi);
}

void cuiPreview::setOptions(const cmcPrintOptions& options, bool landscape) {
    choices->setOptions(options, landscape);
}

// Clamps the kept page to the new count: page index 7 after a relayout to 5 pages becomes 4.
void cuiPreview::pagesLaidOut() {
    showPage(current);
}

void cuiPreview::showPage(int index) {
    // The upper bound is at least 0, so with no pages std::clamp still gets lo <= hi and current
    // becomes 0.
    current = std::clamp(index, 0, std::max(0, pageCount() - 1));
    refresh();
}

void cuiPreview::refresh() {
    // With no pages, total is 1 and current 0, so first and last are both true and every paging
    // button is disabled.
    const int total = std::max(1, pageCount());
    const bool first = current == 0;
    const bool last = current >= total - 1;
    topButton->setEnabled(!first);
    previousButton->setEnabled(!first);
    nextButton->setEnabled(!last);
    lastButton->setEnabled(!last);
    pageBox->setText(QString::number(current + 1));
    totalLabel->setText(table.display(
        cmcGTex::formatted(table.GetText("GI_AppInd_Preview_Page", TotalText), pageCount())));
    // Choices that leave nothing to print say so instead of offering an empty job.
    printButton->setEnabled(pageCount() > 0);
    status->setText(table.display(
        pageCount() > 0 ? cmcGTex::formatted(table.GetText("GI_AppInd_Preview_Page", StatusText),
                                             current + 1, total)
                        : table.GetText("GI_Sys_Printer_Nothing")));
    // Guards the index: with no pages current is 0 but the list is empty, so an empty picture and
    // height 0 (no size) are shown.
    const bool shown = current < pageCount();
    canvas->setPicture(shown ? pageList[current].picture : QPicture());
    choices->showFontHeight(shown ? pageList[current].fontHeight : 0);
}

// The box is one-based; focus goes back to the canvas so the arrow keys page again.
void cuiPreview::jumpToTyped() {
    showPage(pageBox->text().toInt() - 1);
    canvas->setFocus();
}

bool cuiPreview::zoomed() const {
    return canvas->zoomed();
}

// Off, the page fits the window; on, it keeps its own size and the area scrolls.
void cuiPreview::setZoomed(bool on) {
    // Zoomed, the area leaves the canvas at its fixed size and scrolls; unzoomed, the resize gives
    // the canvas the viewport's size at once.
    area->setWidgetResizable(!on);
    canvas->setZoomed(on);
    if (!on)
        canvas->resize(area->viewport()->size());
    // When called from code this brings the button into line; when called through its toggled
    // signal the states already match, so there is no second toggle.
    if (zoomButton->isChecked() != on)
        zoomButton->setChecked(on);
}

void cuiPreview::scrollBy(int horizontal, int vertical) {
    QScrollBar* across = area->horizontalScrollBar();
    QScrollBar* down = area->verticalScrollBar();
    // One key press moves each bar by its single step.
    across->setValue(across->value() + horizontal * across->singleStep());
    down->setValue(down->value() + vertical * down->singleStep());
}

bool cuiPreview::pageKey(int key) {
    // Unzoomed, Up and Down page like PageUp and PageDown; zoomed, they scroll. Left and Right
    // only scroll, but are consumed either way.
    const bool zoom = zoomed();
    switch (key) {
    case Qt::Key_PageUp:
        showPage(current - 1);
        return true;
    case Qt::Key_PageDown:
        showPage(current + 1);
        return true;
    case Qt::Key_Up:
        zoom ? scrollBy(0, -1) : showPage(current - 1);
        return true;
    case Qt::Key_Down:
        zoom ? scrollBy(0, 1) : showPage(current + 1);
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (zoom)
            scrollBy(key == Qt::Key_Left ? -1 : 1, 0);
        return true;
    default:
        return false;
    }
}

bool cuiPreview::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses on the canvas are filtered; a key pageKey does not handle goes on to the
    // canvas as usual.
    if (watched == canvas && event->type() == QEvent::KeyPress)
        return pageKey(static_cast<QKeyEvent*>(event)->key());
    return QDialog::eventFilter(watched, event);
}

void cuiPreview::openSetting() {
    // The dialog opens at the current size; cancelling changes nothing, and accepting stores the
    // size and emits fontChosen even when it is unchanged.
    cuiPreviewSetting setting(table, points, this);
    if (setting.exec() != QDialog::Accepted)
        return;
    points = setting.points();
    emit fontChosen(points);
}
