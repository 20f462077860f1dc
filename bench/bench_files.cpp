// SPDX-License-Identifier: GPL-3.0-or-later
#include "MemoryMap.h"
#include "cmcEeprom.h"
#include "cmcKcfDocument.h"
#include "cmcKcfFile.h"
#include "indRecoveryFile.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Fills the receiver area with (a * 31 + 7) truncated to a byte: address 0 gets 7, address 1 gets
// 38, address 9 gets 286 mod 256 = 30. The revision and signature are written afterwards, so they
// win wherever they overlap the pattern.
cmcEeprom filledImage() {
    cmcEeprom image;
    image.resize(mm::ImageSize);
    for (int a = 0; a < mm::ReceiverSize; ++a)
        image.setByte(a, static_cast<uint8_t>(a * 31 + 7));
    image.setByte(mm::FormatRevision, 1);
    image.writeBlock(mm::Signature, reinterpret_cast<const uint8_t*>(mm::SignatureText),
                     mm::SignatureSize);
    return image;
}

void WriteCloneFile(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath("bench.kcf");
    cmcEeprom image = filledImage();
    // Each pass rewrites the same path from the same image; any nonzero result marks the run as
    // failed.
    for (auto _ : state)
        if (cmcKcfDocument::write(path, image, 6) != 0)
            state.SkipWithError("write failed");
    // Counts only the receiver area per pass, not the whole image.
    state.SetBytesProcessed(state.iterations() * mm::ReceiverSize);
}
BENCHMARK(WriteCloneFile)->Unit(benchmark::kMicrosecond);

void ReadCloneFile(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath("bench.kcf");
    cmcEeprom image = filledImage();
    // Written once, unchecked and untimed; every pass reopens this same file into document.
    cmcKcfDocument::write(path, image, 6);
    cmcEeprom document;
    int destination = 0;
    for (auto _ : state)
        if (cmcKcfDocument::open(path, document, destination) != 0)
            state.SkipWithError("open failed");
    state.SetBytesProcessed(state.iterations() * mm::ReceiverSize);
}
BENCHMARK(ReadCloneFile)->Unit(benchmark::kMicrosecond);

// The image kept against a crash, as the window writes it 30 seconds after the last change.
void WriteRecoveryFile(benchmark::State& state) {
    QTemporaryDir dir;
    const indRecoveryFile file(dir.filePath("state/mavik/recovery.kcfr"));
    const cmcEeprom image = filledImage();
    // Built once from a copy of the image bytes, so every pass writes identical content.
    const indRecoveryFile::Content content{
        QByteArray(reinterpret_cast<const char*>(image.bytes()), image.size()), 6,
        "/home/operator/club.kcf", QDateTime::currentDateTime()};
    for (auto _ : state)
        if (!file.write(content))
            state.SkipWithError("write failed");
    // Counts the whole image per pass, unlike the two clone-file benchmarks.
    state.SetBytesProcessed(state.iterations() * image.size());
}
BENCHMARK(WriteRecoveryFile)->Unit(benchmark::kMicrosecond);

} // namespace
