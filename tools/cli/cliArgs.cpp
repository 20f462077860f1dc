// SPDX-License-Identifier: GPL-3.0-or-later
#include "cliArgs.h"

// Any argument not starting with "--" is positional, whatever its position. A listed option always
// takes the next argument as its value, so "--port --yes" gives "--port" the value "--yes".
bool cliArgs::parse(const QStringList& arguments, const QStringList& valueOptions) {
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (!argument.startsWith("--")) {
            positionals << argument;
            continue;
        }
        // Fails on an unlisted option, on an option given twice, and on an option that is the last
        // argument.
        if (!valueOptions.contains(argument) || values.contains(argument) ||
            i + 1 >= arguments.size())
            return false;
        values.insert(argument, arguments[++i]);
    }
    return true;
}

// An absent option yields the fallback without any range check. A present one must parse fully as
// an int within lowest .. highest, both ends included. On failure, out is left unchanged.
bool cliArgs::number(const QString& option, int lowest, int highest, int fallback, int& out) const {
    if (!has(option)) {
        out = fallback;
        return true;
    }
    bool ok = false;
    const int parsed = value(option).toInt(&ok);
    if (!ok || parsed < lowest || parsed > highest)
        return false;
    out = parsed;
    return true;
}
