// SPDX-License-Identifier: GPL-3.0-or-later
#include "simFault.h"

namespace {

// One --fault name with the fault it selects.
struct Named {
    const char* name;
    simFault fault;
};

// None has no name here, so no --fault value selects it; it is used only when the option is
// absent.
constexpr Named faults[] = {
    {"no-echo", simFault::NoEcho},
    {"bad-echo", simFault::BadEcho},
    {"silent", simFault::Silent},
    {"wrong-model", simFault::WrongModel},
    {"wrong-version", simFault::WrongVersion},
    {"bad-record", simFault::BadRecord},
    {"bad-checksum", simFault::BadChecksum},
    {"lowercase-hex", simFault::LowercaseHex},
    {"missing-block", simFault::MissingBlock},
    {"bad-count", simFault::BadCount},
    {"outside-image", simFault::OutsideImage},
    {"no-signature", simFault::NoSignature},
    {"write-nak", simFault::WriteNak},
    {"hang-up", simFault::HangUp},
};

} // namespace

// Names are compared exactly, and the first match is returned; an unknown name gives no value,
// which the option parser treats as a bad command line.
std::optional<simFault> simFaultNamed(QByteArrayView name) {
    for (const Named& named : faults)
        if (name == named.name)
            return named.fault;
    return std::nullopt;
}
