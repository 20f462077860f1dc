// SPDX-License-Identifier: GPL-3.0-or-later
#include "cliExit.h"

#include "cmcGTex.h"

#include <cstdio>

// The context is not used; the newline and flush make each message appear at once, even when
// standard output is buffered.
void cliExit::printMessage(void*, const QByteArray& text) {
    std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

int cliExit::usage() {
    // The usage text goes to standard error, and the status is 64.
    printMessage(nullptr, cmcGTex::app().multiLineText("GI_Cli_Usage"));
    return Usage;
}
