// SPDX-License-Identifier: GPL-3.0-or-later
#include "cliArgs.h"
#include "cliCommands.h"
#include "cliExit.h"
#include "cmcEeprom.h"
#include "cmcKcfDocument.h"
#include "indDestination.h"

// Saves the built-in default image of a destination as a new document would be saved.
int cliNew(const QStringList& arguments) {
    cliArgs args;
    int destination = 0;
    // --destination is required and must lie from 0 to Destinations - 1; anything else gives the
    // usage text.
    if (!args.parse(arguments, {"--destination"}) || args.positional().size() != 1 ||
        !args.has("--destination") ||
        !args.number("--destination", 0, cmcKcfDocument::Destinations - 1, 0, destination))
        return cliExit::usage();
    cmcEeprom templateImage;
    templateImage.loadTemplate(destination);
    // The document is a copy of the template, so the saved file holds only the defaults; its
    // result is mapped to 20 + the file error code.
    cmcEeprom document = templateImage;
    return cliExit::fromFileError(cmcKcfDocument::save(args.positional()[0], document,
                                                       indDestination(destination), templateImage,
                                                       cliExit::fileMessages()));
}
