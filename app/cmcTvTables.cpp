// SPDX-License-Identifier: GPL-3.0-or-later
#include "cmcTvTables.h"

#include "cmcFatal.h"

extern const char* const tvTableLines[];

cmcTvTables::cmcTvTables(const char* const* lines) {
    // The line list ends with a null pointer.
    for (; *lines; ++lines)
        parseLine(QByteArray(*lines));
}

const cmcTvTables::Table& cmcTvTables::table(int index) const {
    // One shared empty table answers every index outside 0 to count() - 1.
    static const Table none;
    return index >= 0 && index < count() ? tables[size_t(index)] : none;
}

const cmcTvTables& cmcTvTables::builtIn() {
    // Parsed once, on the first call.
    static const cmcTvTables tables(tvTableLines);
    return tables;
}

void cmcTvTables::parseLine(const QByteArray& line) {
    if (line.isEmpty() || line.startsWith('#'))
        return;
    bool ok = false;
    if (line.startsWith('=')) {
        // A valid mode line opens a new, empty table for the entries that follow, and its mode is
        // kept in currentMode for them.
        currentMode = line.mid(1, line.indexOf(' ') - 1).toUInt(&ok);
        if (ok)
            tables.emplace_back();
    } else {
        // <frequency> "<name>"
        const qsizetype space = line.indexOf(' ');
        // Example: 100 "ABCD" gives frequency 100 and the name ABCD. The quoted part must be
        // exactly NameSize + 2 characters, and an entry before any mode line fails.
        const QByteArray quoted = line.mid(space + 1);
        const uint32_t frequency = line.left(space).toUInt(&ok);
        ok = ok && !tables.empty() && quoted.size() == NameSize + 2 && quoted.startsWith('"') &&
             quoted.endsWith('"');
        if (ok)
            tables.back().push_back({frequency, quoted.mid(1, NameSize), currentMode});
    }
    // Any failed line, mode or entry, is passed to cmcFatal::stop.
    if (!ok)
        cmcFatal::stop(line);
}
