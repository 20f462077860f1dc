// SPDX-License-Identifier: GPL-3.0-or-later
#include "cmcPlaceholders.h"

QByteArray cmcPlaceholders::fill(QByteArray format, std::initializer_list<QByteArray> values) {
    qsizetype from = 0;
    for (const QByteArray& value : values) {
        const qsizetype at = format.indexOf("%s", from);
        if (at < 0)
            break;
        format.replace(at, 2, value);
        // Searching goes on after the inserted value, so a "%s" inside a value is never filled by
        // a later one.
        from = at + value.size();
    }
    return format;
}
