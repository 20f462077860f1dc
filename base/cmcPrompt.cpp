// SPDX-License-Identifier: GPL-3.0-or-later
#include "cmcPrompt.h"

#include <cstdio>

namespace {

class StandardErrorPrompt : public cmcPrompt {
public:
    Answer message(const Message& message) override {
        std::fprintf(stderr, "%s\n", message.text.constData());
        // No one is asked: the text goes to standard error and the message's default answer is
        // returned.
        return message.defaultAnswer;
    }
    QString chooseFile(const FileDialog&) override { return {}; }
};

cmcPrompt* installed = nullptr;

} // namespace

cmcPrompt& cmcPrompt::app() {
    // Built on first use.
    static StandardErrorPrompt fallback;
    return installed ? *installed : fallback;
}

void cmcPrompt::install(cmcPrompt* prompt) {
    // Only the pointer is stored, and nullptr restores the fallback.
    installed = prompt;
}
