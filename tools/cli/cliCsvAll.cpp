// SPDX-License-Identifier: GPL-3.0-or-later
#include "cliArgs.h"
#include "cliCsv.h"
#include "cliExit.h"
#include "cliSurvey.h"
#include "cmcCsvAll.h"

namespace {

// The arguments without the --all that chose these commands.
bool parse(const QStringList& arguments, int positionals, cliArgs& args) {
    QStringList rest = arguments;
    rest.removeOne("--all");
    return args.parse(rest, {}) && args.positional().size() == positionals;
}

} // namespace

// Every page with a CSV layout into a folder, each file as Export writes it.
int cliExportAll(const QStringList& arguments) {
    cliArgs args;
    if (!parse(arguments, 2, args))
        return cliExit::usage();
    cliCsv csv;
    if (const int status = csv.open(args.positional()[0]))
        return status;
    const cmcCsvAll::Report report = cmcCsvAll::exportAll(csv, args.positional()[1]);
    return report.result == cmcCsvFile::Done ? cliExit::Success : cliCsv::Unwritable;
}

// Every page's file the folder holds, as Import reads it; what became of each file goes to
// standard error, and a refused one makes the status 31 while the others are still saved.
int cliImportAll(const QStringList& arguments) {
    cliArgs args;
    if (!parse(arguments, 3, args))
        return cliExit::usage();
    cliCsv csv;
    if (const int status = csv.open(args.positional()[0]))
        return status;
    const cmcCsvAll::Report report = cmcCsvAll::importAll(csv, args.positional()[1]);
    cliExit::printMessage(nullptr, cmcCsvAll::text(csv.table(), report, cmcCsvAll::Imported));
    if (const int status = csv.save(args.positional()[2]))
        return status;
    return report.result == cmcCsvFile::Done ? cliExit::Success : cliCsv::Refused;
}
