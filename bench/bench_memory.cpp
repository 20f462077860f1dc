// SPDX-License-Identifier: GPL-3.0-or-later
#include "MemoryMap.h"
#include "cmcEeprom.h"
#include "datCh.h"
#include "indDestination.h"

#include <benchmark/benchmark.h>

namespace {

// Every memory channel, scan edge and auto-write channel in use.
cmcEeprom fullImage() {
    cmcEeprom image;
    image.loadTemplate(0);
    datCh record(&image);
    for (int n = 0; n < mm::MemoryChannels; ++n) {
        // Cleared for each number so no field carries over from the previous channel.
        record.reset();
        // Spread over every band, a third of them on the 8.33 kHz raster.
        record.frequency = 1000000u * (n + 1) + (n % 3 == 0 ? 8333 : 0);
        record.offset = 600000;
        record.mode = datCh::ModeAuto;
        record.step = datCh::StepAuto;
        record.bankGroup = n % 23;
        record.bankPosition = n % 100;
        // The same record is stored up to three times: as a memory channel, then as an auto-write
        // channel for low numbers, then as a scan edge.
        record.store(datCh::KindMemory, n);
        if (n < mm::AutoWriteChannels)
            record.store(datCh::KindAutoWrite, n);
        if (n < mm::ScanEdges) {
            // Set only after the memory and auto-write stores; for n = 0 it is 1,008,333 - 500,000
            // = 508,333.
            record.lowEdge = record.frequency - 500000;
            record.store(datCh::KindScanEdge, n);
        }
    }
    return image;
}

void LoadAndStoreAllMemoryChannels(benchmark::State& state) {
    cmcEeprom image = fullImage();
    datCh record(&image);
    for (auto _ : state) {
        for (int n = 0; n < mm::MemoryChannels; ++n) {
            record.load(datCh::KindMemory, n);
            record.store();
        }
        benchmark::DoNotOptimize(image.bytes());
    }
    // Items are channels: passes times MemoryChannels.
    state.SetItemsProcessed(state.iterations() * mm::MemoryChannels);
}
BENCHMARK(LoadAndStoreAllMemoryChannels);

void ConvertFullImageToAnotherDestination(benchmark::State& state) {
    const cmcEeprom full = fullImage();
    cmcEeprom usa;
    usa.loadTemplate(6);
    const indDestination plan(6, false, true);
    cmcEeprom image;
    for (auto _ : state) {
        // Copying the full image back is kept out of the timing, so each convert starts from the
        // same unconverted image.
        state.PauseTiming();
        image = full;
        state.ResumeTiming();
        plan.convert(image, usa);
        benchmark::DoNotOptimize(image.bytes());
    }
}
BENCHMARK(ConvertFullImageToAnotherDestination);

void RefitFullImage(benchmark::State& state) {
    const cmcEeprom full = fullImage();
    cmcEeprom usa;
    usa.loadTemplate(6);
    const indDestination plan(6, false, false);
    cmcEeprom image;
    for (auto _ : state) {
        // Same untimed restore as above, so every refit starts from the full image.
        state.PauseTiming();
        image = full;
        state.ResumeTiming();
        plan.refit(image, usa);
        benchmark::DoNotOptimize(image.bytes());
    }
}
BENCHMARK(RefitFullImage);

} // namespace
