// SPDX-License-Identifier: GPL-3.0-or-later
#include "cliArgs.h"
#include "cliCsv.h"
#include "cliExit.h"
#include "cliSurvey.h"
#include "cmcChannelFind.h"
#include "cmcGTex.h"

#include <cstdio>

namespace {

// The column order matches the hit fields written for each line below.
constexpr char Header[] = "number\tfrequency\tname\tmode\tbank\n";

// Frequency and mode are set only when given, and a value the finder rejects prints its own
// message and fails; the name is set whether or not --name was given.
bool setKeys(cmcChannelFind& find, const cliArgs& args) {
    if (args.has("--frequency") && !find.setFrequency(args.value("--frequency").toUtf8())) {
        cliExit::printMessage(nullptr, cmcGTex::app().GetText("GI_AppMess_Survey_BadFrequency"));
        return false;
    }
    if (args.has("--mode") && !find.setMode(args.value("--mode").toUtf8())) {
        cliExit::printMessage(nullptr, cmcGTex::app().GetText("GI_AppMess_Survey_BadMode"));
        return false;
    }
    find.setName(args.value("--name").toUtf8());
    return true;
}

} // namespace

// The memory channels that match every key given, one tab-separated line each.
int cliFind(const QStringList& arguments) {
    cliArgs args;
    if (!args.parse(arguments, {"--frequency", "--name", "--mode"}) ||
        args.positional().size() != 1)
        return cliExit::usage();
    cliCsv document;
    // The finder takes its texts from the table before any file is opened.
    cmcChannelFind find(document.table());
    // A bad key returns the usage status without the usage text, since its own message is already
    // printed, and no file is read.
    if (!setKeys(find, args))
        return cliExit::Usage;
    if (const int status = document.open(args.positional()[0]))
        return status;
    QByteArray out = Header;
    for (const datFindHit& hit : find.run(document.image()))
        out += QByteArray::number(hit.number) + '\t' + hit.frequency + '\t' + hit.name + '\t' +
               hit.mode + '\t' + hit.bank + '\n';
    std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
    return cliExit::Success;
}
