// SPDX-License-Identifier: GPL-3.0-or-later
// CSV export and import of full pages: memory page 12 and bank A with 100 channels each, on
// destination 0 (every column), through the files as the menu commands write and read them.
#include "BenchPageData.h"
#include "MemoryMap.h"
#include "cmcCsvFile.h"
#include "cmcGTex.h"
#include "datCh.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Page indexes as cmcCsvFile takes them: memory page 12 begins at record 1200, and bank A at index
// 13 begins at 0.
constexpr int MemoryPage12 = 12;
constexpr int BankA = 13;

// Memory page 12 and bank A with 100 channels each.
class Document : public BenchPageData {
public:
    Document() : BenchPageData(0) {
        // For each of mm::BankPositions positions n, memory record 1200+n is stored outside any
        // bank, and record n is stored in bank group 0 at position n.
        for (int n = 0; n < mm::BankPositions; ++n) {
            put(1200 + n, datCh::NoBank, 0);
            put(n, 0, n);
        }
        // The bank index is rebuilt once, after all the channels have been stored.
        document.rebuildBankIndex();
    }

private:
    void put(int number, int bank, int position) {
        datCh channel(&document);
        channel.reset();
        // Frequencies step by 12.5 kHz on the last two digits: record 1237 gets 145000000 +
        // 12500*37 = 145462500.
        channel.frequency = 145000000 + 12500 * uint32_t(number % 100);
        // The remainders vary each column. Record 1237 gets duplex 1, tone mode 2, tone index 37
        // and DTCS index 93.
        channel.duplex = number % 3;
        channel.offset = 600000;
        channel.toneMode = number % 5;
        channel.toneIndex = number % 50;
        channel.dtcsIndex = number % 104;
        channel.trainFrequency = datCh::DefaultTrainFrequency;
        // The name is built from the last two digits, so record 1237 is named "CH 37 ".
        channel.name = {'C', 'H', ' ', char('0' + number / 10 % 10), char('0' + number % 10), ' '};
        channel.bankGroup = bank;
        channel.bankPosition = position;
        channel.store(datCh::KindMemory, number);
    }
};

void exportPage(benchmark::State& state, int pageIndex, int firstRecord) {
    Document document;
    // The temporary folder and its file are removed when dir goes out of scope.
    QTemporaryDir dir;
    const QString path = dir.filePath("page.csv");
    // Each iteration writes the same file again.
    for (auto _ : state)
        benchmark::DoNotOptimize(cmcCsvFile::exportPage(document, pageIndex, firstRecord, path));
}

void importPage(benchmark::State& state, int pageIndex, int firstRecord) {
    Document document;
    QTemporaryDir dir;
    const QString path = dir.filePath("page.csv");
    // Exported once before timing, so every import reads what the export command writes.
    cmcCsvFile::exportPage(document, pageIndex, firstRecord, path);
    for (auto _ : state) {
        // The page is imported back into the document it came from, so each pass reads the same
        // data.
        benchmark::DoNotOptimize(cmcCsvFile::importPage(document, pageIndex, firstRecord, path));
        // The posted redraws would pile up without a message loop.
        document.events().deliverQueue();
    }
}

void BM_ExportMemoryPage(benchmark::State& state) {
    // The memory page's first record is 1200, and bank A's is 0.
    exportPage(state, MemoryPage12, 1200);
}
void BM_ImportMemoryPage(benchmark::State& state) {
    importPage(state, MemoryPage12, 1200);
}
void BM_ExportBank(benchmark::State& state) {
    exportPage(state, BankA, 0);
}
void BM_ImportBank(benchmark::State& state) {
    importPage(state, BankA, 0);
}

BENCHMARK(BM_ExportMemoryPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportMemoryPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportBank)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportBank)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Qt's application object is created but its loop never runs, which is why importPage drives
    // the event queue itself.
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
