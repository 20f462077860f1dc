// SPDX-License-Identifier: GPL-3.0-or-later
#include "cuiColumnWidths.h"

#include "cmcColumnWidthStore.h"
#include "cmcGTex.h"
#include "cuiTextLayout.h"

namespace {

const char ListKey[] = "GI_CellWidthRegList";

// The sheet key of a page call text: after the page class in brackets, up to the first comma.
QByteArray sheetKeyOf(const QByteArray& callArgument) {
    // When there is no comma, indexOf gives -1 and left(-1) keeps the whole text, so a bare sheet
    // key passes through. For example, "[Page]Memory,3" becomes "[Page]Memory" here and "Memory"
    // after the bracket cut below.
    QByteArray head = callArgument.left(callArgument.indexOf(','));
    if (head.contains(']'))
        head = head.mid(head.indexOf(']') + 1);
    return head;
}

} // namespace

QByteArray cuiColumnWidths::storeName(cmcGTex& table, const QByteArray& callArgument) {
    const QByteArray key = sheetKeyOf(callArgument);
    // Each list line reads key:name. The first line whose key equals the sheet key exactly gives
    // the name, trimmed. Lines with no colon, or with an empty key, are skipped.
    for (const QByteArray& line : table.listLines(ListKey)) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon) == key)
            return line.mid(colon + 1).trimmed();
    }
    return {};
}

QMap<int, int> cuiColumnWidths::load(const QByteArray& name) {
    return cmcColumnWidthStore::app().load(name);
}

void cuiColumnWidths::save(const QByteArray& name, const QMap<int, int>& widths) {
    cmcColumnWidthStore::app().save(name, widths);
}

void cuiColumnWidths::forgetAll(cmcGTex& table) {
    // Every listed store name is forgotten, whatever its key.
    for (const QByteArray& line : table.listLines(ListKey)) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0)
            cmcColumnWidthStore::app().forget(line.mid(colon + 1).trimmed());
    }
}

int cuiColumnWidths::printedWidth(int width, int printerPoints, double fontPixelRatio,
                                  int percentage) {
    // Integer division, kept at least 1 so the next division never divides by zero: 100% gives 16,
    // 50% gives 8, and 3% gives 0, which is raised to 1.
    const int percentHeight = std::max(1, 16 * percentage / 100);
    // Example: width 100, printerPoints 10, ratio 1.0 and 100% give 100*10*1.0*16/16*0.1+0.5 =
    // 100.5 before rounding to the nearest value.
    return cuiTextLayout::nearest(
        width * printerPoints * fontPixelRatio * 16 / percentHeight * 0.1 + 0.5);
}
