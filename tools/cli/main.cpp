// SPDX-License-Identifier: GPL-3.0-or-later
#include "cliCommands.h"
#include "cliExit.h"
#include "cliSurvey.h"
#include "cmcColumnWidthStore.h"
#include "cmcStandardOptions.h"
#include "indColumnWidthFile.h"
#include "indEnviron.h"

#include <cstring>

namespace {

// Each sub-command name maps to its function; main compares the first argument against each name
// exactly, in table order, and an unlisted name falls through to the usage status.
const cliCommand Commands[] = {
    {"new", cliNew},       {"convert", cliConvert}, {"dump", cliDump},   {"info", cliInfo},
    {"read", cliRead},     {"write", cliWrite},     {"check", cliCheck}, {"print", cliPrint},
    {"export", cliExport}, {"import", cliImport},   {"find", cliFind},   {"diff", cliDiff},
};

} // namespace

int main(int argc, char** argv) {
    // Without a sub-command there is nothing to run, so only the usage status is returned.
    if (argc < 2)
        return cliExit::usage();
    // The standard options are checked over the whole command line before any sub-command runs,
    // and are answered with this tool's name and usage text.
    if (const auto request = cmcStandardOptions::requested(argc, argv);
        request != cmcStandardOptions::Run)
        return cmcStandardOptions::answer(request, "mavik-cli", "GI_Cli_Usage");
    // The sub-command's own arguments start after its name and are decoded in the local 8-bit
    // encoding.
    QStringList arguments;
    for (int i = 2; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // Printing lays pages out with the column widths the user set in the desktop program.
    indColumnWidthFile widths(indEnviron::standardPlaces(indEnviron::Unlocked).userFile);
    // The store holds a pointer to the local widths, which stays valid because every sub-command
    // runs and returns inside main.
    cmcColumnWidthStore::install(&widths);
    for (const cliCommand& command : Commands)
        if (std::strcmp(argv[1], command.name) == 0)
            return command.run(arguments);
    return cliExit::usage();
}
