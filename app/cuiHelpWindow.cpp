// SPDX-License-Identifier: GPL-3.0-or-later
#include "cuiHelpWindow.h"

#include "cmcGTex.h"

#include <QAction>
#include <QIcon>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>

namespace {

// Each value is also the line of `GI_Sys_HtmlHelp_Commands` that holds the command's caption.
enum Command { Back, Forward, Home };

} // namespace

cuiHelpWindow::cuiHelpWindow(cmcGTex& table, QWidget* owner)
    : QMainWindow(owner, Qt::Window), view(new QTextBrowser(this)) {
    setObjectName("HelpWindow");
    // Closing destroys the window. The `QPointer` in `cuiHtmlHelp` then reads null, so the next
    // request builds a new one.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(table.display(table.GetText("GI_Sys_HtmlHelp_Caption")));
    view->setOpenExternalLinks(true);
    setCentralWidget(view);
    QToolBar* bar = addToolBar(QString());
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Adds a toolbar action with a theme icon, the caption from the given line and a standard
    // shortcut.
    const auto command = [&](int line, const char* icon, QKeySequence::StandardKey key) {
        QAction* action = bar->addAction(
            QIcon::fromTheme(icon), table.display(table.GetText("GI_Sys_HtmlHelp_Commands", line)));
        action->setShortcut(key);
        // Toolbar buttons take no focus by default; Tab reaches them here.
        bar->widgetForAction(action)->setFocusPolicy(Qt::TabFocus);
        return action;
    };
    QAction* back = command(Back, "go-previous", QKeySequence::Back);
    QAction* forward = command(Forward, "go-next", QKeySequence::Forward);
    // `UnknownKey` gives Home no shortcut.
    QAction* home = command(Home, "go-home", QKeySequence::UnknownKey);
    connect(back, &QAction::triggered, view, &QTextBrowser::backward);
    connect(forward, &QAction::triggered, view, &QTextBrowser::forward);
    connect(home, &QAction::triggered, view, &QTextBrowser::home);
    // Back and Forward follow the browser's history. They start disabled because nothing has been
    // visited yet.
    connect(view, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    connect(view, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
    back->setEnabled(false);
    forward->setEnabled(false);
    // Sized in font units, 90 average characters by 36 lines, so the window scales with the font.
    const QFontMetrics metrics(font());
    resize(metrics.averageCharWidth() * 90, metrics.lineSpacing() * 36);
}

void cuiHelpWindow::showPage(const QString& path) {
    view->setSource(QUrl::fromLocalFile(path));
    show();
    // Raising and activating bring an already open window to the front, not only a new one.
    raise();
    activateWindow();
}
