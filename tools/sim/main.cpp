// SPDX-License-Identifier: GPL-3.0-or-later
// mavik-sim: a virtual receiver on a pseudo-terminal, for trying the program and for tests.

#include "MemoryMap.h"
#include "cmcDefaultImages.h"
#include "cmcGTex.h"
#include "cmcKcfDocument.h"
#include "cmcStandardOptions.h"
#include "simLine.h"
#include "simOptions.h"
#include "simServer.h"

#include <csignal>
#include <cstdio>

namespace {

// Exit statuses: 64 for a command line that does not fit, FileErrorBase plus the file error code,
// 71 when the pseudo-terminal cannot be opened and 73 when the link cannot be made.
constexpr int UsageError = 64;
constexpr int FileErrorBase = 20;
constexpr int LineError = 71;
constexpr int LinkError = 73;

// Set only by the signal handler and read by the server loop, which returns once it is set.
volatile std::sig_atomic_t stopRequested = 0;

void requestStop(int) {
    stopRequested = 1;
}

// Message callback for file errors; the context pointer is ignored, and each text goes to standard
// error on its own line.
void printMessage(void*, const QByteArray& text) {
    std::fprintf(stderr, "%s\n", text.constData());
}

// The memory and destination the receiver starts with; a file error code on failure.
int startingMemory(const simOptions& options, cmcEeprom& memory, int& destination) {
    memory.resize(mm::ImageSize);
    // Without an image file, the destination comes from --destination or else the fallback, and
    // the receiver part of that destination's default image is copied in.
    if (options.image.isEmpty()) {
        destination = options.destination.value_or(cmcDefaultImages::Fallback);
        memory.writeBlock(0, cmcDefaultImages::image(destination).bytes(), mm::ReceiverSize);
        return 0;
    }
    const int code = cmcKcfDocument::open(QString::fromLocal8Bit(options.image), memory,
                                          destination, {printMessage, nullptr});
    // An out-of-range destination from the file falls back to the default one, even when open
    // failed; the error code is returned unchanged.
    if (destination >= cmcDefaultImages::Count)
        destination = cmcDefaultImages::Fallback;
    return code;
}

} // namespace

int main(int argc, char** argv) {
    if (const auto request = cmcStandardOptions::requested(argc, argv);
        request != cmcStandardOptions::Run)
        return cmcStandardOptions::answer(request, "mavik-sim", "GI_Sim_Usage");
    const auto options = simOptions::parse(argc, argv);
    if (!options) {
        printMessage(nullptr, cmcGTex::app().multiLineText("GI_Sim_Usage"));
        return UsageError;
    }
    cmcEeprom memory;
    int destination = 0;
    // A nonzero file error becomes FileErrorBase plus its code, so code 3, for example, exits with
    // 23.
    if (const int code = startingMemory(*options, memory, destination))
        return FileErrorBase + code;

    simLine line;
    if (!line.open())
        return LineError;
    if (!options->link.isEmpty() && !line.link(options->link))
        return LinkError;
    // The slave device's path is printed and flushed before serving, so a script reading standard
    // output learns where to connect.
    std::printf("%s\n", line.devicePath().constData());
    std::fflush(stdout);

    // SIGINT and SIGTERM only set the flag, so run returns normally and the line's destructor
    // closes the device and removes any link.
    struct sigaction action {};
    action.sa_handler = requestStop;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);

    simReceiver receiver(memory,
                         {destination, options->expansion, options->cellular, options->fault});
    // Each accepted write is saved only when --save-written was given; a copy is handed to write
    // because write takes a non-const image.
    auto saveWritten = [&](const cmcEeprom& written) {
        if (options->saveWritten.isEmpty())
            return;
        cmcEeprom copy = written;
        cmcKcfDocument::write(QString::fromLocal8Bit(options->saveWritten), copy, destination,
                              {printMessage, nullptr});
    };
    simServer server(line, receiver, {options->pace, options->once, options->fault}, saveWritten);
    server.run(stopRequested);
    return 0;
}
