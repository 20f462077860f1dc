// SPDX-License-Identifier: GPL-3.0-or-later
#include "cliClone.h"
#include "cliCommands.h"
#include "cliExit.h"

// Writes a clone file into the receiver, as a document of the file's destination.
int cliWrite(const QStringList& arguments) {
    const auto options = cliClone::parse(arguments, true, true, 1);
    if (!options)
        return cliExit::usage();
    cmcEeprom image;
    // The image is sized to the whole document before open fills it from the file.
    image.resize(indDocument::ImageSize);
    // The destination starts as NoDestination, and open replaces it with the file's own
    // destination.
    int destination = indEnviron::NoDestination;
    const int code =
        cmcKcfDocument::open(options->positional[0], image, destination, cliExit::fileMessages());
    // A nonzero open code ends the command with the matching file status before any clone session
    // is built.
    if (code != 0)
        return cliExit::fromFileError(code);
    cliClone clone(*options, cliPrompt::Command::Write);
    // The file's destination goes into the settings before the document starts.
    clone.settings().destination = destination;
    indDocument& doc = clone.document();
    doc.start();
    doc.document() = image;
    // The loaded image replaces the document's contents and is converted in place; markSaved then
    // treats it as unchanged before the write session runs.
    doc.convertAndRefresh(doc.document());
    doc.markSaved();
    return clone.run(&indCloneSession::write);
}
