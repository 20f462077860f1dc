// SPDX-License-Identifier: GPL-3.0-or-later
#include "cliClone.h"
#include "cliCommands.h"
#include "cliExit.h"

#include <cstdio>

namespace {

// The state that the two callbacks share with cliInfo: record receives the information record,
// result the final outcome, and done shows that finished was called.
struct Query {
    QByteArray record;
    dst_CDrv_Result result;
    bool done = false;
};

// Only a transfer that succeeded is checked further, and the check may replace the Ok code with
// its own result.
void judge(void* context, dst_CDrv_Result& result) {
    if (result.code == cmcCloneDrv::Ok)
        result.code =
            indCloneSession::checkInformation(result, static_cast<Query*>(context)->record);
}

// Copies the outcome and marks it done, which cliInfo checks once the clone is idle.
void finished(void* context, dst_CDrv_Result& result) {
    auto* query = static_cast<Query*>(context);
    query->result = result;
    query->done = true;
}

void print(const char* key, const QByteArray& value) {
    std::printf("%s: %s\n", key, value.constData());
}

} // namespace

// Asks the receiver who it is and prints what it answered; changes nothing.
int cliInfo(const QStringList& arguments) {
    const auto options = cliClone::parse(arguments, false, false, 0);
    if (!options)
        return cliExit::usage();
    cliClone clone(*options, cliPrompt::Command::Info);
    Query query;
    clone.manager().setInformationHandler(judge, &query);
    clone.manager().setModel(indCloneMan::ModelCode, 0);
    // A session that cannot even start is reported as PortFailed.
    if (!clone.manager().startInformation(finished, &query))
        return cmcCloneDrv::PortFailed;
    clone.waitIdle();
    // A session that never finished also gives PortFailed; a finished one with an error gives the
    // driver's code as the exit status.
    if (!query.done || query.result.code != cmcCloneDrv::Ok)
        return query.done ? query.result.code : cmcCloneDrv::PortFailed;
    // Byte 18 packs the destination in its low four bits, the expansion flag in bit 5 and the
    // cellular flag in bit 4; for example 0x23 prints destination 3, expansion 1, cellular 0.
    const uint8_t flags = uint8_t(query.record[18]);
    // Model and version print as four uppercase hex digits, so 0x1A becomes 001A.
    print("model", QByteArray::number(query.result.model, 16).toUpper().rightJustified(4, '0'));
    print("version",
          QByteArray::number(query.result.identifier, 16).toUpper().rightJustified(4, '0'));
    print("destination", QByteArray::number(flags & 0x0F));
    print("expansion", QByteArray::number((flags >> 5) & 1));
    print("cellular", QByteArray::number((flags >> 4) & 1));
    print("record", query.record.toHex().toUpper());
    return cliExit::Success;
}
