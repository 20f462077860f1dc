// SPDX-License-Identifier: GPL-3.0-or-later
#include "cuiHtmlHelp.h"

#include "cmcAppMessage.h"
#include "cmcGTex.h"
#include "cmcPrompt.h"
#include "cuiHelpPopup.h"
#include "cuiHelpWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

// Searched in this order: the program's folder, `../share/mavik/help` beside it, then the source
// help folder fixed at build time.
QStringList standardFolders() {
    const QString program = QCoreApplication::applicationDirPath();
    return {program, program + "/../share/mavik/help", QStringLiteral(MAVIK_SOURCE_HELP)};
}

} // namespace

// The edition is used as the line of `GI_Sys_MyHelpFile` that names the help file.
cuiHtmlHelp::cuiHtmlHelp(cmcGTex& definitions, int edition)
    : table(definitions), language(edition), searchFolders(standardFolders()) {}

cuiHtmlHelp::~cuiHtmlHelp() {
    // Either pointer is null once its widget has been destroyed, and deleting null does nothing.
    delete window;
    delete popup;
}

// The help file's name without its last extension names the folder; for example `guide.chm` gives
// `guide`.
QString cuiHtmlHelp::helpName() const {
    return QFileInfo(table.display(table.GetText("GI_Sys_MyHelpFile", language)))
        .completeBaseName();
}

// The first search folder holding a subfolder of that name with an `index.html` file wins. The
// search runs afresh on each call.
QString cuiHtmlHelp::folder() const {
    for (const QString& place : searchFolders) {
        const QDir candidate(place + '/' + helpName());
        if (QFileInfo(candidate, "index.html").isFile())
            return candidate.canonicalPath();
    }
    return {};
}

QString cuiHtmlHelp::page(const QString& name) const {
    const QString base = folder();
    if (base.isEmpty())
        return {};
    const QFileInfo file(base + '/' + name);
    // A page that is not an existing file yields the empty text.
    return file.isFile() ? file.absoluteFilePath() : QString();
}

int cuiHtmlHelp::showContents(QWidget* owner) {
    const QString contents = page("index.html");
    if (contents.isEmpty())
        return NoHelpFile;
    // The window is created on first use and reused while it exists.
    if (!window)
        window = new cuiHelpWindow(table, owner);
    window->showPage(contents);
    return Shown;
}

int cuiHtmlHelp::showContext(int context, QPoint pointer, QWidget* owner) {
    // The folder is checked first, so a missing folder reports `NoHelpFile`, not `NoTopic`.
    if (folder().isEmpty())
        return NoHelpFile;
    // A topic is the page named by its context number, e.g. 1204 opens `1204.html`; a context of 0
    // or less has no topic.
    const QString topic = context > 0 ? page(QString("%1.html").arg(context)) : QString();
    if (topic.isEmpty())
        return NoTopic;
    if (!popup)
        popup = new cuiHelpPopup(owner);
    // The popup size comes from the text table. A text that is not a number reads as 0.
    const int width = table.GetText("GI_Sys_HtmlHelp_Popup_Width").toInt();
    const int height = table.GetText("GI_Sys_HtmlHelp_Popup_Height").toInt();
    popup->showTopic(topic, popupRect(pointer, width, height));
    return Shown;
}

QRect cuiHtmlHelp::popupRect(QPoint pointer, int width, int height) {
    // Example: pointer (100, 200) and width 300 give x = max(0, 100 - 150) = 0 and y = 200.
    return QRect(qMax(0, pointer.x() - width / 2), pointer.y(), width, height);
}

void cuiHtmlHelp::showError(int code) {
    // A missing folder shows a stop message naming the help file. A missing topic shows an
    // exclamation message. Other codes show nothing.
    if (code == NoHelpFile) {
        // The folder stands for the help file, so it is reported by that name.
        const QByteArray name = table.stored(helpName());
        cmcPrompt::app().message(cmcAppMessage::titled(
            cmcGTex::formatted(table.GetText("GI_Sys_HtmlHelp_Error", 0), name.constData()),
            cmcPrompt::Ok, cmcPrompt::AnswerOk, cmcPrompt::Stop));
    } else if (code == NoTopic) {
        cmcPrompt::app().message(cmcAppMessage::titled(table.GetText("GI_Sys_HtmlHelp_Error", 1),
                                                       cmcPrompt::Ok, cmcPrompt::AnswerOk,
                                                       cmcPrompt::Exclamation));
    }
}
