// SPDX-License-Identifier: GPL-3.0-or-later
#include "cuiMain.h"

#include "cmcEvMan.h"
#include "cmcGTex.h"
#include "cmcPageCall.h"
#include "cmcTask.h"
#include "cuiFlector.h"
#include "cuiGrid.h"
#include "cuiSheet.h"
#include "cuiStatusPanel.h"
#include "cuiToolBar.h"
#include "cuiTree.h"
#include "indEnviron.h"
#include "iuiPageFactory.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QShortcut>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

constexpr int SplitterWidth = 3;

// A sunken panel whose layout has no margins, so its single child fills it.
QFrame* pane(QWidget* parent) {
    auto* frame = new QFrame(parent);
    frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    frame->setLineWidth(2);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    return frame;
}

} // namespace

cuiMain::cuiMain(indEnviron& store, cmcEvMan& eventManager, cmcGTex& definitions)
    : settings(store), events(eventManager), table(definitions) {
    setWindowTitle(table.display(table.GetText("GI_Sys_AppTitle")));
    // The listener is removed again in the destructor, so `onEvent` never reaches a destroyed
    // window.
    events.AddListener(&cuiMain::onEvent, this);
}

cuiMain::~cuiMain() {
    events.RemoveListener(&cuiMain::onEvent, this);
    // The ticker is asked to delete itself rather than being deleted here. Dropping the page here
    // does not remember its position, unlike `closePage`.
    if (ticker)
        ticker->requestDeletion();
    openSheet.reset();
}

void cuiMain::build() {
    // Order matters. `buildToolBar` sends `MainWindowBuilt`, whose handler calls `updateCommands`,
    // so the menu must exist by then. `portPanel` is still null at that point and is skipped. The
    // ticker starts last, once the tree and status bar exist for `tick`.
    buildMenu();
    buildToolBar();
    buildPanes();
    buildStatusBar();
    ticker = cmcTask::create();
    // A lambda without captures turns into a plain callback; the window reaches it through the
    // context pointer.
    ticker->setCallback([](void* context, cmcTask*) { static_cast<cuiMain*>(context)->tick(); },
                        this);
    ticker->setInterval(TickInterval);
}

void cuiMain::buildMenu() {
    menuBuilder = std::make_unique<cuiFlector>(table);
    menuBuilder->create(menuBar(), "GI_Menu_Main");
    menuBuilder->build();
}

void cuiMain::buildToolBar() {
    tools = std::make_unique<cuiToolBar>(table);
    tools->build("GI_ToolBar_Main");
    tools->addTo(*this);
    setToolBarVisible(settings.toolbarVisible != 0);
    events.Send(cmcEventId::MainWindowBuilt);
}

void cuiMain::setToolBarVisible(bool visible) {
    for (QToolBar* row : tools->rows())
        row->setVisible(visible);
}

void cuiMain::buildPanes() {
    panes = new QSplitter(Qt::Horizontal, this);
    panes->setHandleWidth(SplitterWidth);
    panes->setChildrenCollapsible(false);
    panes->setOpaqueResize(true);
    treePane = pane(panes);
    treePane->setMinimumWidth(MinimumPane);
    pageTree = new cuiTree(table, treePane);
    const QString treeName = table.display(table.GetText("GI_Access_PageTree"));
    pageTree->setAccessibleName(treeName);
    pageTree->setHeaderLabel(treeName);
    treePane->layout()->addWidget(pageTree);
    pagePane = pane(panes);
    pagePane->setMinimumWidth(MinimumPane);
    panes->addWidget(treePane);
    panes->addWidget(pagePane);
    panes->setStretchFactor(1, 1);
    setCentralWidget(panes);
    rebuildPageTree();
    // A stored splitter width is kept but never below the minimum. Without one, the tree is made
    // wide enough for its labels. The page pane gets the rest of the window, also at least the
    // minimum.
    const int treeWidth = settings.splitterStored
                              ? std::max(MinimumPane, settings.splitter)
                              : std::max(settings.splitter, pageTree->labelWidth());
    panes->setSizes({treeWidth, std::max(MinimumPane, width() - treeWidth)});
    connect(pageTree, &cuiTree::nodeChosen, this,
            [this](const cmcCellObj& cell) { nodeChosen(cell.argument().value_or(QByteArray())); });
    // A collapsed node shows its children's marks, an expanded one only its own.
    connect(pageTree, &QTreeWidget::itemExpanded, this, [this] { markTree(); });
    connect(pageTree, &QTreeWidget::itemCollapsed, this, [this] { markTree(); });
    // F6 and Shift+F6 go from pane to pane, as in other desktop programs; with two panes both
    // ways are the same.
    for (const QKeySequence& keys :
         {QKeySequence(Qt::Key_F6), QKeySequence(Qt::SHIFT | Qt::Key_F6)})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, &cuiMain::otherPane);
}

void cuiMain::otherPane() {
    // The page takes the focus when the tree holds it or when the focus is outside the page;
    // otherwise the tree takes it. With no page open the tree always gets the focus.
    if (openSheet && (pageTree->hasFocus() || !openSheet->isAncestorOf(focusWidget())))
        openSheet->setFocus(Qt::OtherFocusReason);
    else
        pageTree->setFocus(Qt::OtherFocusReason);
}

void cuiMain::rebuildPageTree() {
    pageTree->build("GI_Tree_Main");
    // Making the first node current lets `tick` open its page when no page is open.
    if (QTreeWidgetItem* first = pageTree->topLevelItem(0))
        pageTree->setCurrentItem(first);
    markTree();
}

void cuiMain::buildStatusBar() {
    status = new cuiStatusPanel(statusBar());
    status->setStatus({}, 0xFF000008, 0xFF00000F);
    portPanel = new QLabel(statusBar());
    statusBar()->addWidget(status, 1);
    statusBar()->addPermanentWidget(portPanel);
}

QByteArray cuiMain::pageIdentity() const {
    return openSheet ? openSheet->model().callArgument() : QByteArray();
}

void cuiMain::nodeChosen(const QByteArray& argument) {
    // Choosing the page already open does not reopen it, so its cursor stays where it is.
    if (!openSheet || argument != pageIdentity())
        openPage(argument);
}

void cuiMain::closePage() {
    if (!openSheet)
        return;
    const cuiSheet::Position now = openSheet->position();
    // The cursor and scroll position are remembered under the page's identity. `openPage` restores
    // them when that page comes back.
    positions.remember(pageIdentity(), {now.column, now.row, now.top, now.left});
    openSheet.reset();
}

void cuiMain::openPage(const QByteArray& callText) {
    // The tree's focus is read before `closePage` drops the old sheet, so the focus can be
    // restored to the same side.
    const bool focusOnTree = pageTree->hasFocus();
    pageTree->dropPendingChange();
    closePage();
    const cmcPageCall call = cmcPageCall::split(callText);
    openSheet = iuiPageFactory::create(call, pagePane, this, table, documentPages);
    // The remembered cursor is set before `Show`, which builds the page.
    if (const auto remembered = positions.find(call.identity))
        openSheet->setSavedCursor(
            {remembered->column, remembered->row, remembered->top, remembered->left});
    openSheet->Show();
    // A page without a name of its own is spoken by its tree caption.
    if (openSheet->accessibleName().isEmpty())
        openSheet->setSpokenName(pageTree->currentCaption());
    pagePane->layout()->addWidget(openSheet.get());
    openSheet->show();
    setTabOrder(pageTree, openSheet.get());
    // Focus moves only in a shown, enabled window.
    if (isVisible() && isEnabled())
        (focusOnTree ? static_cast<QWidget*>(pageTree) : openSheet.get())->setFocus();
    updateCommands();
}

void cuiMain::rebuildPage(bool resetWidths) {
    if (!openSheet)
        return;
    // The current position becomes the saved cursor, so the rebuilt page opens at the same cell.
    openSheet->setSavedCursor(openSheet->position());
    openSheet->setResetWidths(resetWidths);
    openSheet->Show();
}

void cuiMain::restartEditCountdown() {
    // Each edit restarts the countdown. The checks wait until no edit has come for `EditDelay`.
    if (!editCountdown)
        editCountdown = std::make_unique<cmcTick>();
    editCountdown->Start(EditDelay);
}

void cuiMain::tick() {
    if (!openSheet && pageTree->currentItem()) {
        if (const cmcCellObj* cell = cuiTree::cellOf(pageTree->currentItem()))
            openPage(cell->argument().value_or(QByteArray()));
    }
    // When the countdown runs out it is dropped, the tree marks are refreshed, and `ChecksRan` is
    // posted once.
    if (editCountdown && editCountdown->Remaining() == 0) {
        editCountdown.reset();
        markTree();
        events.Post(cmcEventId::ChecksRan);
    }
}

// The menu's enabled states are kept current, not only when it opens: a shortcut of an item
// that opened disabled would otherwise stay dead.
void cuiMain::updateCommands() {
    if (menuBuilder)
        menuBuilder->update();
    if (tools)
        tools->update();
    if (portPanel) {
        const QByteArray device = settings.portDevice(settings.comPort).toLocal8Bit();
        portPanel->setText(table.display(cmcGTex::formatted(table.GetText("GI_AppInd_Status_Port"),
                                                            settings.comPort, device.constData())));
    }
}

void cuiMain::clearInformation(KeyKind kind) {
    // A notice raised while a cell was committing survives the cursor move that follows. Any other
    // key, or a later move, clears it.
    if (kind == KeyKind::Move && noticeHeld)
        return;
    noticeHeld = false;
    status->setStatus({}, 0xFF000008, 0xFF00000F);
}

void cuiMain::cellActing(const datCellReq& request) {
    // `committing` is read when a `StatusText` event arrives. It decides whether that notice is
    // held over the next move.
    committing = request.hasInput;
    actionStarting();
}

void cuiMain::cellActed(const datCellReq& request) {
    committing = false;
    // After an edit, commit mode ends and the checks countdown restarts.
    restartEditCountdown();
    cellEdited();
    actionEnded(request);
}

// Caption updates reach the bank and link nodes whose page index matches.
void cuiMain::setTreeCaption(int pageIndex, const QByteArray& text) {
    // Every node is visited, since several bank and link nodes can carry the same page index.
    QTreeWidgetItemIterator it(pageTree);
    for (; *it; ++it) {
        const cmcCellObj* cell = cuiTree::cellOf(*it);
        if (!cell || !cell->argument())
            continue;
        const cmcPageCall call = cmcPageCall::split(*cell->argument());
        if ((call.pageType == "St_CCBank" || call.pageType == "St_PLink") &&
            call.pageIndex == pageIndex)
            (*it)->setText(0, table.display(text));
    }
}

void cuiMain::closeEvent(QCloseEvent* event) {
    // A refused close leaves everything as it is.
    if (!mayCloseWindow()) {
        event->ignore();
        return;
    }
    // Placement is saved before the page closes. The page's position is remembered by `closePage`.
    keepPlacement();
    if (ticker) {
        ticker->requestDeletion();
        ticker = nullptr;
    }
    closePage();
    event->accept();
}

void cuiMain::keepPlacement() {
    // The normal geometry keeps the restored size and place even when the window is maximized.
    // With no splitter sizes the old width is kept.
    const QRect bounds = normalGeometry();
    settings.windowLeft = bounds.left();
    settings.windowTop = bounds.top();
    settings.windowWidth = bounds.width();
    settings.windowHeight = bounds.height();
    settings.splitter = panes->sizes().value(0, settings.splitter);
}

void cuiMain::onEvent(void* context, cmcEvent& event) {
    // A static trampoline: the event manager passes the window as the context pointer.
    static_cast<cuiMain*>(context)->notification(event);
}

void cuiMain::notification(const cmcEvent& event) {
    switch (event.id()) {
    case cmcEventId::StatusText:
        noticeHeld = committing;
        if (status)
            status->setStatus(table.display(event.text()), quint32(event.first),
                              quint32(event.second));
        break;
    case cmcEventId::MainWindowBuilt:
        updateCommands();
        break;
    case cmcEventId::TreeCaption:
    case cmcEventId::TreeCaptionAlso:
        // `second` carries the page index the caption belongs to.
        if (pageTree)
            setTreeCaption(event.second, event.text());
        break;
    default:
        break;
    }
}
