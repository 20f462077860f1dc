// SPDX-License-Identifier: GPL-3.0-or-later
#include "cmcFCache.h"

#include "cmcCellObj.h"
#include "cmcGTex.h"
#include "cmcHash.h"

#include <algorithm>

cmcFCache::cmcFCache(cmcGTex& table) : definitions(table), index(cmcHash::DefaultBuckets) {}

cmcFCache& cmcFCache::app() {
    static cmcFCache cache(cmcGTex::app());
    return cache;
}

const cmcFCacheRecord& cmcFCache::record(const QByteArray& sheetKey, int link) {
    // The sheet key and the link number together form the cache key, for example "Sizes#4" for
    // sheet "Sizes" and link 4.
    const QByteArray key = sheetKey + '#' + QByteArray::number(link);
    if (const cmcHash2::Entry* entry = index.find(key))
        return *entry->value;
    // The index keeps the record's address. A deque's push_back leaves existing elements in place,
    // so addresses handed out earlier stay valid.
    records.push_back(build(sheetKey, link));
    index.insert(key, &records.back());
    return records.back();
}

cmcFCacheRecord cmcFCache::build(const QByteArray& sheetKey, int link) {
    cmcFCacheRecord result;
    const QList<QByteArray> lines = definitions.listLines((sheetKey + "_Cells").constData());
    result.lastLine = static_cast<int>(lines.size());
    // The loop variables start at zero for each build and are shared by all lines of the sheet.
    cmcCellObj::LoopVariables loopVariables{};
    for (int line = 0; line < result.lastLine; ++line) {
        const std::vector<cmcCellObj> cells =
            cmcCellObj::parseLine(lines[line], &loopVariables, nullptr);
        result.widestLine = std::max(result.widestLine, static_cast<int>(cells.size()));
        for (int position = 0; position < static_cast<int>(cells.size()); ++position) {
            const cmcCellObj& cell = cells[position];
            // A cell whose link matches joins the record. Its index becomes the choice number, and
            // its argument, or else its text, becomes the value.
            if (cell.link() == link)
                result.byNumber.push_back(
                    {line, position, cell.index(), cell.argument().value_or(cell.text())});
        }
    }
    // Both lists start in reading order, line by line. The stable sorts keep that order among
    // equal keys, so for a duplicated number lower_bound in valueText finds the cell read first.
    result.byPosition = result.byNumber;
    std::stable_sort(result.byNumber.begin(), result.byNumber.end(),
                     [](const auto& a, const auto& b) { return a.number < b.number; });
    const int columnStride = result.lastLine;
    std::stable_sort(result.byPosition.begin(), result.byPosition.end(),
                     [columnStride](const auto& a, const auto& b) {
                         return a.line + a.position * columnStride <
                                b.line + b.position * columnStride;
                     });
    return result;
}

QByteArray cmcFCache::valueText(const QByteArray& sheetKey, int link, int choice) {
    const std::vector<cmcFCacheRecord::Choice>& choices = record(sheetKey, link).byNumber;
    const auto found = std::lower_bound(choices.begin(), choices.end(), choice,
                                        [](const auto& entry, int n) { return entry.number < n; });
    if (found == choices.end() || found->number != choice)
        return "error";
    return found->value;
}

std::optional<int> cmcFCache::nextChoice(const QByteArray& sheetKey, int link, int choice,
                                         int step) {
    const std::vector<cmcFCacheRecord::Choice>& choices = record(sheetKey, link).byPosition;
    if (choices.empty())
        return std::nullopt;
    const auto found = std::find_if(choices.begin(), choices.end(),
                                    [choice](const auto& entry) { return entry.number == choice; });
    if (found == choices.end())
        return choices.front().number;
    const auto count = static_cast<qsizetype>(choices.size());
    // A position past either end goes to the other end, whatever the size of the step.
    qsizetype position = (found - choices.begin()) + step;
    if (position >= count)
        position = 0;
    else if (position < 0)
        position = count - 1;
    return choices[position].number;
}
