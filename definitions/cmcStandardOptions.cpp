// SPDX-License-Identifier: GPL-3.0-or-later
#include "cmcStandardOptions.h"

#include "cmcGTex.h"

#include <QByteArrayView>
#include <cstdio>

cmcStandardOptions::Request cmcStandardOptions::requested(int argc, const char* const* argv) {
    if (argc < 2)
        return Run;
    const QByteArrayView first(argv[1]);
    return first == "--help" ? Help : first == "--version" ? Version : Run;
}

int cmcStandardOptions::answer(Request request, const char* program, const char* usageKey) {
    if (request == Version) {
        std::printf("%s %s\n", program, version());
    } else {
        cmcGTex& table = cmcGTex::app();
        // The Japanese edition's bytes are Shift-JIS: the terminal gets its own encoding.
        const QByteArray text = table.display(table.multiLineText(usageKey)).toLocal8Bit();
        std::printf("%s\n", text.constData());
    }
    std::fflush(stdout);
    return 0;
}

const char* cmcStandardOptions::version() {
    // From the project's version in CMake, so that it is written in one place.
    return MAVIK_VERSION;
}
