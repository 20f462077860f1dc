// SPDX-License-Identifier: GPL-3.0-or-later
#include "cliClone.h"
#include "cliCommands.h"
#include "cliExit.h"
#include "indDestination.h"

// Reads the receiver into a new document of the receiver's destination and saves it.
int cliRead(const QStringList& arguments) {
    // One positional argument is expected, the file to save; any parse failure ends the command
    // with the usage status before the receiver is touched.
    const auto options = cliClone::parse(arguments, true, false, 1);
    if (!options)
        return cliExit::usage();
    cliClone clone(*options, cliPrompt::Command::Read);
    clone.document().start();
    // Any status other than success, including one left by a declined question, ends the command
    // here, so no file is written for a failed or refused read.
    const int status = clone.run(&indCloneSession::read);
    if (status != cliExit::Success)
        return status;
    const indEnviron& settings = clone.settings();
    // The save uses the destination and the two option flags from the session's settings, with
    // nonzero flags counting as set; a save failure code is turned into the command's exit status.
    return cliExit::fromFileError(cmcKcfDocument::save(
        options->positional[0], clone.document().document(),
        indDestination(settings.destination, settings.optionFlagA != 0, settings.optionFlagB != 0),
        clone.document().templateImage(), cliExit::fileMessages()));
}
