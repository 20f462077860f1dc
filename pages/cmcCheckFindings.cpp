// SPDX-License-Identifier: GPL-3.0-or-later
#include "cmcCheckFindings.h"

#include "MemoryMap.h"
#include "cmcEeprom.h"
#include "cmcRecordRules.h"
#include "datCh.h"

namespace {

using F = cmcCheckFindings;

// The enum values 0 to 4 serve as bit positions of a rule set, e.g. E2 is bit 4.
constexpr int bit(F::Rule rule) {
    return 1 << rule;
}

// The rules a frequency with its step and mode breaks, as a set of rule bits.
int frequencyRules(const cmcRecordRules& rules, uint32_t f, int step, int mode) {
    // Each rule adds its own bit, so one frequency can break several rules at once.
    int set = rules.warning(f) ? bit(F::W) : 0;
    set |= cmcRecordRules::aboveUpperLimit(f) ? bit(F::E1) : 0;
    set |= rules.stepOrBandError(f, step) ? bit(F::E2) : 0;
    set |= rules.cellularWideError(f, mode) ? bit(F::E3) : 0;
    return set;
}

class Walk {
public:
    Walk(const cmcEeprom& image, const indDestination& destination,
         std::vector<F::Finding>& findings)
        : image(image), rules(destination), findings(findings),
          // The codec binds a mutable image; loading only reads it.
          record(const_cast<cmcEeprom*>(&image)) {}

    void line(int place, const cmcSettingChecks::Line& line) {
        // The scope decides which records a line covers; a NoScope line finds nothing.
        switch (line.scope) {
        case cmcSettingChecks::MemoryGroup:
            memoryGroup(place, line.index);
            break;
        case cmcSettingChecks::Bank:
            bank(place, line.index);
            break;
        case cmcSettingChecks::ScanEdges:
            scanEdges(place);
            break;
        case cmcSettingChecks::AutoWrite:
            for (int n = 0; n < mm::AutoWriteChannels; ++n)
                add(place, n, channel(datCh::KindAutoWrite, n));
            break;
        case cmcSettingChecks::NoScope:
            break;
        }
    }

private:
    int channel(int kind, int n) {
        // An unused record breaks no rule and gives 0; the record stays loaded, so memoryGroup can
        // read its in-use flag and bank fields afterwards.
        record.load(kind, n);
        return record.inUse() ? frequencyRules(rules, record.frequency, record.step, record.mode)
                              : 0;
    }

    void memoryGroup(int place, int group) {
        // Group g covers channels g * GroupSize on, and the last group is cut at
        // mm::MemoryChannels.
        const int first = group * cmcRecordRules::GroupSize;
        for (int n = first; n < first + cmcRecordRules::GroupSize && n < mm::MemoryChannels; ++n) {
            int set = channel(datCh::KindMemory, n);
            // The E4 bank conflict check runs only for memory groups, and only for channels in
            // use.
            if (record.inUse() &&
                cmcRecordRules::bankConflict(image, record.bankGroup, record.bankPosition))
                set |= bit(F::E4);
            add(place, n, set);
        }
    }

    void bank(int place, int bankNumber) {
        for (int p = 0; p < mm::BankPositions; ++p) {
            // Findings are numbered by bank position, not channel number; empty and conflicting
            // positions are skipped.
            const uint16_t n = image.bankEntry(bankNumber, p);
            if (n < mm::MemoryChannels)
                add(place, p, channel(datCh::KindMemory, n));
        }
    }

    void scanEdges(int place) {
        for (int n = 0; n < mm::ScanEdges; ++n) {
            record.load(datCh::KindScanEdge, n);
            if (!record.inUse())
                continue;
            // Both edges are checked and their sets ORed, so a rule that both edges break gives
            // one finding.
            add(place, n,
                frequencyRules(rules, record.lowEdge, record.step, record.mode) |
                    frequencyRules(rules, record.frequency, record.step, record.mode));
        }
    }

    void add(int place, int number, int set) {
        // The fixed rule order is what makes findings of one record come out ordered by rule.
        for (F::Rule rule : {F::W, F::E1, F::E2, F::E3, F::E4})
            if (set & bit(rule))
                findings.push_back({place, number, rule});
    }

    const cmcEeprom& image;
    cmcRecordRules rules;
    std::vector<F::Finding>& findings;
    datCh record;
};

} // namespace

std::vector<cmcCheckFindings::Finding> cmcCheckFindings::of(const cmcSettingChecks& checks,
                                                            const cmcEeprom& image,
                                                            const indDestination& destination) {
    std::vector<Finding> findings;
    Walk walk(image, destination, findings);
    // The line's place in the check list becomes each finding's line, so findings follow the list
    // order.
    for (size_t place = 0; place < checks.lines().size(); ++place)
        walk.line(int(place), checks.lines()[place]);
    return findings;
}

const char* cmcCheckFindings::ruleName(Rule rule) {
    // Names follow the enum order, so the rule's value indexes them directly.
    static const char* const Names[] = {"W", "E1", "E2", "E3", "E4"};
    return Names[rule];
}
