// SPDX-License-Identifier: GPL-3.0-or-later
#include "cliArgs.h"
#include "cliCsv.h"
#include "cliExit.h"
#include "cliSurvey.h"
#include "cmcGTex.h"
#include "cmcImageDiff.h"
#include "cmcPageNames.h"
#include "indDestination.h"

#include <cstdio>

namespace {

// The exit status when at least one difference was printed.
constexpr int Differ = 1;

} // namespace

// One tab-separated line per difference; B is first converted to A's destination, as Open
// converts a file of another destination to the program's.
int cliDiff(const QStringList& arguments) {
    cliArgs args;
    if (!args.parse(arguments, {}) || args.positional().size() != 2)
        return cliExit::usage();
    cliCsv a;
    cliCsv b;
    if (const int status = a.open(args.positional()[0]))
        return status;
    if (const int status = b.open(args.positional()[1]))
        return status;
    // When the destinations differ, a notice naming file B goes to standard error and B is
    // converted before comparing, so that both images are read under A's band plan.
    if (b.bandPlan().destination() != a.bandPlan().destination()) {
        cliExit::printMessage(nullptr,
                              cmcGTex::formatted(a.table().GetText("GI_AppMess_Survey_Converted"),
                                                 args.positional()[1].toLocal8Bit().constData()));
        b.adopt(a);
    }
    QByteArray out;
    // Each line holds the page name, record number, field, A's value and B's value, separated by
    // tabs.
    for (const datDifference& d : cmcImageDiff(a, b).run())
        out += cmcPageNames::name(a.table(), d.pageIndex) + '\t' + QByteArray::number(d.record) +
               '\t' + d.field + '\t' + d.a + '\t' + d.b + '\n';
    std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
    // No output means identical images and status 0; any difference line gives Differ.
    return out.isEmpty() ? cliExit::Success : Differ;
}
