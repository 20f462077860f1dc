// SPDX-License-Identifier: GPL-3.0-or-later
#include "cmcEvent.h"

QByteArray cmcEvent::text() const {
    // Without a zero the whole payload is the text; bytes after the first zero are dropped.
    const qsizetype end = payload.indexOf('\0');
    return end < 0 ? payload : payload.left(end);
}
