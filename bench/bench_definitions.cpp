// SPDX-License-Identifier: GPL-3.0-or-later
#include "cmcCellNames.h"
#include "cmcCellObj.h"
#include "cmcFCache.h"
#include "cmcGTex.h"
#include "cmcGTexLists.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

// The last key before the end of the English table: the deepest first lookup there is.
QByteArray lastKey() {
    // Walks the null-terminated line array; each line that starts with '#' and has more after it
    // counts as a key line, except the end marker, and each later one overwrites key, so the last
    // one wins with its '#' dropped.
    QByteArray key;
    for (const char* const* line = gtexEnglishLines; *line; ++line) {
        if ((*line)[0] == '#' && (*line)[1] && std::strcmp(*line, "#End_Of_Ovl") != 0)
            key = *line + 1;
    }
    // Empty if the table holds no key line other than the end marker.
    return key;
}

void BM_FirstLookupNearTheEnd(benchmark::State& state) {
    const QByteArray key = lastKey();
    for (auto _ : state) {
        // Built inside the loop, so each timed pass looks up from a reader that has done no lookup
        // yet, unlike BM_RepeatedLookup below.
        cmcGTex reader;
        reader.setSource(gtexEnglishLines);
        benchmark::DoNotOptimize(reader.GetText(key.constData()));
    }
}
BENCHMARK(BM_FirstLookupNearTheEnd);

void BM_RepeatedLookup(benchmark::State& state) {
    const QByteArray key = lastKey();
    // One reader for all passes: after the first iteration every lookup repeats on a reader that
    // has already found this key.
    cmcGTex reader;
    reader.setSource(gtexEnglishLines);
    for (auto _ : state)
        benchmark::DoNotOptimize(reader.GetText(key.constData()));
}
BENCHMARK(BM_RepeatedLookup);

// Every cell line of the memory-channel sheet, parsed on the sheet's basic cell.
void BM_ParseMemoryChannelSheet(benchmark::State& state) {
    cmcGTex& table = cmcGTex::app();
    cmcCellObj basic;
    // Parsed once, outside the timing; its address goes to every parseLine call below.
    basic.parse(table.GetText("GI_Sheet_MemoryCH_BasicCell"), nullptr, nullptr);
    const QList<QByteArray> lines = table.listLines("GI_Sheet_MemoryCH_Cells");
    std::int64_t cells = 0;
    for (auto _ : state) {
        // Reset each pass so every pass parses from the same starting loop state.
        cmcCellObj::LoopVariables loopVariables{};
        for (const QByteArray& line : lines) {
            if (line.startsWith(':'))
                continue;
            const auto parsed = cmcCellObj::parseLine(line, &loopVariables, &basic);
            // Summed over every iteration, since SetItemsProcessed takes the total for the whole
            // run.
            cells += static_cast<std::int64_t>(parsed.size());
        }
    }
    state.SetItemsProcessed(cells);
}
BENCHMARK(BM_ParseMemoryChannelSheet);

void BM_SelectionValueLookup(benchmark::State& state) {
    cmcFCache& cache = cmcFCache::app();
    const QByteArray sheet = "GI_Sheet_Sel_Mch_Dup";
    for (auto _ : state)
        benchmark::DoNotOptimize(cache.valueText(sheet, cmcCellNames::Flex0, 2));
}
BENCHMARK(BM_SelectionValueLookup);

} // namespace
