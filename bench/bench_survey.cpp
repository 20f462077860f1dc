// SPDX-License-Identifier: GPL-3.0-or-later
// Find, sort, compare and every page as CSV on a fully used image: 1300 channels of distinct
// frequencies and names, each at a bank position, every scan edge and auto-write channel used.
#include "BenchPageData.h"
#include "MemoryMap.h"
#include "cmcAutoWriteOrder.h"
#include "cmcChannelFind.h"
#include "cmcChannelSort.h"
#include "cmcCsvAll.h"
#include "cmcGTex.h"
#include "cmcImageDiff.h"
#include "datCh.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Fills every memory, auto-write and scan-edge slot through put, then lists the used auto-write
// slots and rebuilds the bank index. Both of those run only after all stores, so they see the
// final contents.
class FullDocument : public BenchPageData {
public:
    // `shift` moves every channel's frequency, so that two documents differ in every channel.
    explicit FullDocument(uint32_t shift = 0) : BenchPageData(0) {
        for (int n = 0; n < mm::MemoryChannels; ++n)
            put(datCh::KindMemory, n, shift);
        for (int n = 0; n < mm::AutoWriteChannels; ++n)
            put(datCh::KindAutoWrite, n, shift);
        for (int n = 0; n < mm::ScanEdges; ++n)
            put(datCh::KindScanEdge, n, shift);
        cmcAutoWriteOrder::listUsedSlots(document);
        document.rebuildBankIndex();
    }

private:
    void put(int kind, int number, uint32_t shift) {
        // A new record per call, bound to this document's image, so put needs no state between
        // calls.
        datCh channel(&document);
        channel.reset();
        // Descending with the number, so that a sort moves every channel.
        channel.frequency = 440000000 - 25000 * uint32_t(number) + shift;
        // Always 1 MHz below the frequency, in every kind.
        channel.lowEdge = channel.frequency - 1000000;
        channel.mode = number % 3;
        channel.toneMode = number % 5;
        channel.toneIndex = number % 50;
        channel.trainFrequency = datCh::DefaultTrainFrequency;
        // Six characters: a letter cycling through A to Z, 'C', three digits of the number, a
        // space. For number 1234: 1234 mod 26 = 12 gives 'M', so the name is "MC234 ".
        channel.name = {char('A' + number % 26),       'C',
                        char('0' + number / 100 % 10), char('0' + number / 10 % 10),
                        char('0' + number % 10),       ' '};
        // Group is the quotient and position the remainder, so consecutive numbers fill one bank
        // before the next begins.
        channel.bankGroup = number / mm::BankPositions;
        channel.bankPosition = number % mm::BankPositions;
        channel.store(kind, number);
    }
};

void BM_FindFrequencyRange(benchmark::State& state) {
    FullDocument document;
    cmcChannelFind find(cmcGTex::app());
    find.setScope(cmcChannelFind::AllChannels);
    find.setFrequency("144-148");
    find.setName("c");
    for (auto _ : state)
        benchmark::DoNotOptimize(find.run(document.image()));
}

// Each pass sorts the other way, so every pass moves every channel.
void BM_Sort1300ByFrequency(benchmark::State& state) {
    FullDocument document;
    bool ascending = true;
    for (auto _ : state) {
        benchmark::DoNotOptimize(cmcChannelSort::sort(
            document, 0, mm::MemoryChannels - 1, cmcChannelSort::ByFrequency,
            ascending ? cmcChannelSort::Ascending : cmcChannelSort::Descending));
        // Flipped after each sort, so the next pass reverses the order just made.
        ascending = !ascending;
        // Delivers whatever the sort queued, inside the timed pass, so the queue does not grow
        // over the run.
        document.events().deliverQueue();
    }
}

void BM_DiffEveryChannelDiffers(benchmark::State& state) {
    FullDocument a;
    // Differs from a by 5000 in every frequency and low edge.
    FullDocument b(5000);
    // Toggles the lowest bit of one common-area byte, so the two documents also differ outside the
    // channels.
    b.image().setByte(mm::CommonBase + 50, uint8_t(a.image().getByte(mm::CommonBase + 50) ^ 1));
    for (auto _ : state)
        benchmark::DoNotOptimize(cmcImageDiff(a, b).run());
}

void BM_DiffEqual(benchmark::State& state) {
    FullDocument a;
    // Built exactly like a, for the case where the diff finds nothing.
    FullDocument b;
    for (auto _ : state)
        benchmark::DoNotOptimize(cmcImageDiff(a, b).run());
}

void BM_ExportAllThenImportAll(benchmark::State& state) {
    FullDocument document;
    QTemporaryDir dir;
    for (auto _ : state) {
        // Each pass writes into the same directory and then reads those files back into the same
        // document.
        benchmark::DoNotOptimize(cmcCsvAll::exportAll(document, dir.path()));
        benchmark::DoNotOptimize(cmcCsvAll::importAll(document, dir.path()));
        document.events().deliverQueue();
    }
}

BENCHMARK(BM_FindFrequencyRange)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sort1300ByFrequency)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DiffEveryChannelDiffers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DiffEqual)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportAllThenImportAll)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
