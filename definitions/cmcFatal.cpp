// SPDX-License-Identifier: GPL-3.0-or-later
#include "cmcFatal.h"

#include <cstdio>
#include <cstdlib>

namespace {

void printToStandardError(const QByteArray& text) {
    std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

cmcFatal::Handler currentHandler = printToStandardError;

} // namespace

void cmcFatal::stop(const QByteArray& text) {
    currentHandler(text);
    // std::_Exit ends the process without running atexit handlers or static destructors, so
    // nothing else runs after the handler.
    std::_Exit(ExitStatus);
}

void cmcFatal::setHandler(Handler handler) {
    // A null handler brings back the standard-error default.
    currentHandler = handler ? handler : printToStandardError;
}
