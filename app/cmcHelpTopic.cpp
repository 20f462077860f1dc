// SPDX-License-Identifier: GPL-3.0-or-later
#include "cmcHelpTopic.h"

#include "cmcGTex.h"
#include "cmcPageIndex.h"

// Each line is a name, a tab and a value.
QByteArray cmcHelpTopic::lookUp(cmcGTex& topics, const char* list, QByteArrayView name) {
    // The first line whose part before the tab equals name wins, and its value is trimmed. A line
    // without a tab, or one that starts with a tab, is skipped. Example: "Band\t 12 " gives "12".
    for (const QByteArray& line : topics.listLines(list)) {
        const qsizetype tab = line.indexOf('\t');
        if (tab > 0 && QByteArrayView(line).first(tab) == name)
            return line.mid(tab + 1).trimmed();
    }
    return {};
}

int cmcHelpTopic::contextOf(cmcGTex& topics, QByteArrayView linkName, int pageIndex) {
    if (linkName.isEmpty())
        return NoTopic;
    // Two lookups: the link name gives a topic name from the page's list, then the topic name
    // gives its number. A missing name, a number that does not parse, or one not above 0 gives
    // NoTopic.
    const char* list = pageIndex == cmcPageIndex::AutoWritePage ? "GI_AppItem_Topic_ID_AMW"
                                                                : "GI_AppItem_Topic_ID";
    const QByteArray topic = lookUp(topics, list, linkName);
    if (topic.isEmpty())
        return NoTopic;
    bool ok = false;
    const int context = lookUp(topics, "GI_AppItem_Context_ID", topic).toInt(&ok);
    return ok && context > 0 ? context : NoTopic;
}
