// SPDX-License-Identifier: GPL-3.0-or-later
// The undo history on a full image: what one step costs to record and to undo, and the memory
// that the kept steps hold.
#include "MemoryMap.h"
#include "cuiUndoHistory.h"
#include "datCh.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

namespace {

// Every memory channel is in use, with frequencies 12.5 kHz apart: channel 0 at 145,000,000,
// channel 100 at 146,250,000.
datDocumentState fullImage() {
    datDocumentState state;
    // Sized before the template is loaded into it.
    state.image.resize(mm::ImageSize);
    state.image.loadTemplate(6);
    datCh channel(&state.image);
    for (int number = 0; number < mm::MemoryChannels; ++number) {
        channel.load(datCh::KindMemory, number);
        channel.setInUse(true);
        channel.frequency = 145000000 + 12500 * uint32_t(number);
        channel.store(datCh::KindMemory, number);
    }
    state.destination = 6;
    return state;
}

// Typing into channels, one step each, as far as the history keeps them.
void RecordAStep(benchmark::State& state) {
    datDocumentState document = fullImage();
    // The first callback returns a copy of the current state to keep; the second writes a kept
    // state back. Both capture document by reference, and document is declared first, so it
    // outlives the history.
    cuiUndoHistory history([&] { return document; },
                           [&](const datDocumentState& kept) { document = kept; });
    datCh channel(&document.image);
    int number = 0;
    for (auto _ : state) {
        // Each begin and end pair around one channel edit records one step named "Edit".
        history.begin();
        channel.load(datCh::KindMemory, number);
        channel.frequency += 5000;
        channel.store(datCh::KindMemory, number);
        history.end("Edit");
        // Wraps after the last channel; with the 1000 fixed iterations below, channels 0 to 999
        // are each edited once.
        number = (number + 1) % mm::MemoryChannels;
    }
    const double steps = history.stack().count();
    state.counters["kept_steps"] = steps;
    // Counts two full images per kept step: steps * 2 * ImageSize / 1e6.
    state.counters["kept_MB"] = steps * 2 * mm::ImageSize / 1e6;
}
// A fixed count, so kept_steps and kept_MB compare across runs.
BENCHMARK(RecordAStep)->Iterations(1000)->Unit(benchmark::kMicrosecond);

void UndoAndRedo(benchmark::State& state) {
    datDocumentState document = fullImage();
    cuiUndoHistory history([&] { return document; },
                           [&](const datDocumentState& kept) { document = kept; });
    datCh channel(&document.image);
    // One step is recorded before timing so the stack has something to undo. Each pass then undoes
    // and redoes it, ending at the same state.
    history.begin();
    channel.load(datCh::KindMemory, 0);
    channel.frequency = 433000000;
    channel.store(datCh::KindMemory, 0);
    history.end("Edit");
    for (auto _ : state) {
        history.stack().undo();
        history.stack().redo();
    }
}
BENCHMARK(UndoAndRedo)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
