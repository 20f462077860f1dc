// SPDX-License-Identifier: GPL-3.0-or-later
#include "cmcScriptPrompt.h"

cmcPrompt::Answer cmcScriptPrompt::message(const Message& message) {
    // Logged before answering, so a question beyond the script still appears in asked().
    log.append(message);
    // A scripted entry of the wrong kind, such as a path where a button is due, is not consumed;
    // it stays for the next question, and this one counts as unanswered.
    if (script.empty() || !std::holds_alternative<Answer>(script.front())) {
        ++overrun;
        return AnswerCancel;
    }
    const Answer given = std::get<Answer>(script.front());
    script.pop_front();
    return given;
}

QString cmcScriptPrompt::chooseFile(const FileDialog& dialog) {
    log.append(dialog);
    // The empty string stands for a cancelled dialog.
    if (script.empty() || !std::holds_alternative<QString>(script.front())) {
        ++overrun;
        return {};
    }
    const QString given = std::get<QString>(script.front());
    script.pop_front();
    return given;
}

QList<cmcPrompt::Message> cmcScriptPrompt::messages() const {
    QList<Message> result;
    // Keeps the order in which the messages were asked.
    for (const Asked& entry : log)
        if (const Message* message = std::get_if<Message>(&entry))
            result.append(*message);
    return result;
}
