// SPDX-License-Identifier: GPL-3.0-or-later
// Printing on the offscreen platform: laying out one full memory channel page for a 600 dpi A4
// printer, the sheets a memory page of 65 used channels takes for each choice for the paper,
// and printing every page of a fully used image into a PDF file.
#include "BenchPageData.h"
#include "MemoryMap.h"
#include "cmcGTex.h"
#include "cmcPrintLayout.h"
#include "cmcTreePages.h"
#include "cuiLook.h"
#include "cuiPrintJob.h"
#include "cuiPrintPage.h"
#include "cuiPrintRun.h"
#include "cuiPrinter.h"
#include "datCh.h"

#include <QApplication>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Destination 0 (every column shown) with all 1300 channels used and filed in the first 13
// banks.
class FullDocument : public BenchPageData {
public:
    FullDocument() : BenchPageData(0) {
        datCh channel(&document);
        for (int number = 0; number < mm::MemoryChannels; ++number) {
            channel.load(datCh::KindMemory, number);
            channel.setInUse(true);
            channel.frequency = 145000000 + 12500 * uint32_t(number);
            channel.bankGroup = number / mm::BankPositions;
            channel.bankPosition = number % mm::BankPositions;
            channel.store(datCh::KindMemory, number);
        }
        document.rebuildBankIndex();
    }
};

// Argument 0: the counting pass, which measures only; 1: the preview pass, which also draws
// every block into a recorded picture.
void LayOutMemoryPageA4At600(benchmark::State& state) {
    FullDocument document;
    QList<dst_Preview> preview;
    cuiPrintJob job(document, cmcGTex::app());
    job.mode = state.range(0) ? cuiPrintJob::Preview : cuiPrintJob::Counting;
    job.preview = &preview;
    job.dpi = 600;
    job.scale = 600 / (96.0 * cuiLook::screenScale());
    job.paper = QSize(4960, 7016);
    job.content = cmcPrintLayout::contentRect(
        job.paper, job.dpi,
        cmcPrintLayout::margins(cmcGTex::app().GetText("GI_Sys_Printer_Margins")));
    int papers = 0;
    for (auto _ : state) {
        job.pages = 0;
        preview.clear();
        papers = cuiPrintPage(job, "[St_ColCut]GI_Sheet_MemoryCH,5,500").layOut();
    }
    state.counters["papers"] = papers;
}
BENCHMARK(LayOutMemoryPageA4At600)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Destination 0 with channels 0 to 64 used and every other channel empty.
class WellFilledPage : public BenchPageData {
public:
    WellFilledPage() : BenchPageData(0) {
        datCh channel(&document);
        for (int number = 0; number < mm::MemoryChannels; ++number) {
            channel.load(datCh::KindMemory, number);
            channel.setInUse(number < 65);
            channel.frequency = 145000000 + 25000 * uint32_t(number);
            channel.bankGroup = datCh::NoBank;
            channel.store(datCh::KindMemory, number);
        }
        document.rebuildBankIndex();
    }
};

// Argument 0 picks the choice: never chosen (automatic orientation), portrait, landscape, used
// rows only, fit to width, landscape with used rows only and fit to width. Argument 1 is the
// print font in points. The counter "sheets" is the figure; the time is the counting pass.
void SheetsOfWellFilledMemoryPage(benchmark::State& state) {
    using O = cmcPrintOptions;
    const O choices[] = {{},
                         {O::Portrait},
                         {O::Landscape},
                         {O::Portrait, O::UsedRows},
                         {O::Portrait, O::AllRows, O::FitWidth},
                         {O::Landscape, O::UsedRows, O::FitWidth}};
    WellFilledPage document;
    QTemporaryDir dir;
    QPdfWriter pdf(dir.filePath("sheets.pdf"));
    pdf.setResolution(600);
    pdf.setPageMargins(QMarginsF());
    const auto job =
        cuiPrintRun::makeJob(document, cmcGTex::app(), pdf, {true, true}, int(state.range(1)));
    job->options = choices[state.range(0)];
    const QList<QByteArray> page = {"[St_ColCut]GI_Sheet_MemoryCH,0,0"};
    int sheets = 0;
    for (auto _ : state) {
        cuiPrintRun::orient(*job, page);
        sheets = cuiPrintRun::count(*job, page);
    }
    state.counters["sheets"] = sheets;
    state.counters["landscape"] = job->paper.width() > job->paper.height();
}
BENCHMARK(SheetsOfWellFilledMemoryPage)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 5, 1), {9, 10}})
    ->Unit(benchmark::kMillisecond);

// Argument 0: portrait, as every job printed before there was a choice; 1: never chosen, so
// that wide pages turn to landscape.
void PrintAllToPdf(benchmark::State& state) {
    FullDocument document;
    int points = 9;
    cuiPrinter printer(nullptr, document, cmcGTex::app(), points);
    printer.setOptions({state.range(0) ? cmcPrintOptions::Automatic : cmcPrintOptions::Portrait});
    const QList<QByteArray> pages = cmcTreePages::calls(cmcGTex::app());
    QTemporaryDir dir;
    for (auto _ : state) {
        if (printer.printToPdf(pages, {true, true}, dir.filePath("all.pdf")) !=
            cuiPdfPrint::Written)
            state.SkipWithError("PDF not written");
    }
    state.counters["papers"] = double(printer.printedPages().size());
}
BENCHMARK(PrintAllToPdf)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
