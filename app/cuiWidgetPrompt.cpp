// SPDX-License-Identifier: GPL-3.0-or-later
#include "cuiWidgetPrompt.h"

#include "cmcGTex.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>

namespace {

using Prompt = cmcPrompt;

// Exclamation maps to Warning and Stop to Critical; NoIcon falls through to no icon.
QMessageBox::Icon iconOf(Prompt::Icon icon) {
    switch (icon) {
    case Prompt::Information:
        return QMessageBox::Information;
    case Prompt::Exclamation:
        return QMessageBox::Warning;
    case Prompt::Question:
        return QMessageBox::Question;
    case Prompt::Stop:
        return QMessageBox::Critical;
    case Prompt::NoIcon:
        break;
    }
    return QMessageBox::NoIcon;
}

// Ok falls through to a single Ok button.
QMessageBox::StandardButtons buttonsOf(Prompt::Buttons buttons) {
    switch (buttons) {
    case Prompt::Ok:
        break;
    case Prompt::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case Prompt::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case Prompt::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

QMessageBox::StandardButton buttonOf(Prompt::Answer answer) {
    switch (answer) {
    case Prompt::AnswerOk:
        break;
    case Prompt::AnswerCancel:
        return QMessageBox::Cancel;
    case Prompt::AnswerYes:
        return QMessageBox::Yes;
    case Prompt::AnswerNo:
        return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

// A box closed without a button (Escape on a box without Cancel) counts as its default.
Prompt::Answer answerOf(int button, Prompt::Answer fallback) {
    // exec returns the clicked standard button; any other value takes the fallback.
    switch (button) {
    case QMessageBox::Ok:
        return Prompt::AnswerOk;
    case QMessageBox::Cancel:
        return Prompt::AnswerCancel;
    case QMessageBox::Yes:
        return Prompt::AnswerYes;
    case QMessageBox::No:
        return Prompt::AnswerNo;
    default:
        return fallback;
    }
}

// Builds one Qt filter entry: label "Images" with "*.png; *.jpg" gives "Images (*.png *.jpg)"; a
// label already ending in that list in parentheses is used as it is.
QString qtFilterEntry(const QString& label, const QString& patterns) {
    QStringList list;
    for (const QString& pattern : patterns.split(';', Qt::SkipEmptyParts))
        list.append(pattern.trimmed());
    const QString spaced = list.join(' ');
    if (label.trimmed().endsWith('(' + spaced + ')'))
        return label.trimmed();
    return label.trimmed() + " (" + spaced + ')';
}

} // namespace

cuiWidgetPrompt::cuiWidgetPrompt(QWidget* parent) : parentWidget(parent) {}

// A box over a hidden window (the main window during the initial setup) would appear where
// that window would be; it belongs over the window the user is looking at.
QWidget* cuiWidgetPrompt::owner() const {
    // The parent is checked at each prompt, since its visibility can change between prompts.
    if (parentWidget && parentWidget->isVisible())
        return parentWidget;
    return QApplication::activeWindow();
}

cmcPrompt::Answer cuiWidgetPrompt::message(const Message& message) {
    const cmcGTex& texts = cmcGTex::app();
    // Caption and text go through the table's display conversion, like every other shown text.
    QMessageBox box(iconOf(message.icon), texts.display(message.caption),
                    texts.display(message.text), buttonsOf(message.buttons), owner());
    box.setDefaultButton(buttonOf(message.defaultAnswer));
    // A question asked during a clone operation comes while the main window is disabled; as a
    // window of its own it can be enabled all the same.
    box.setEnabled(true);
    // Escape on a box without Cancel returns no standard button, so it answers with the default.
    return answerOf(box.exec(), message.defaultAnswer);
}

QString cuiWidgetPrompt::chooseFile(const FileDialog& request) {
    const cmcGTex& texts = cmcGTex::app();
    // The dialog has no caption; the directory and filter come from the request.
    QFileDialog dialog(owner(), QString(), request.directory,
                       qtFilter(texts.display(request.filter)));
    dialog.setDefaultSuffix(texts.display(request.defaultSuffix));
    if (request.kind == FileDialog::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // Overwrite is confirmed only when the request asks for it.
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
        // The suggested name is preselected only for saving.
        dialog.selectFile(request.fileName);
    } else if (request.kind == FileDialog::Folder) {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly, true);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        // With mustExist false an open dialog also accepts a name that does not exist yet.
        dialog.setFileMode(request.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    }
    // Enabled for the same reason as the message box.
    dialog.setEnabled(true);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    // Cancel gives an empty string; otherwise the first selected path.
    return dialog.selectedFiles().value(0);
}

QString cuiWidgetPrompt::qtFilter(const QString& tableFilter) {
    const QStringList parts = tableFilter.split('|');
    QStringList entries;
    // Table filters alternate label and patterns: "Text|*.txt|All|*.*" gives "Text (*.txt);;All
    // (*.*)"; an unpaired last part is dropped, as is a pair with empty patterns.
    for (qsizetype at = 0; at + 1 < parts.size(); at += 2)
        if (!parts[at + 1].trimmed().isEmpty())
            entries.append(qtFilterEntry(parts[at], parts[at + 1].trimmed()));
    return entries.join(";;");
}
