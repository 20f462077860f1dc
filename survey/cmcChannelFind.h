// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cmcCsvCodes.h"
#include "cmcCsvLayout.h"

#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>
#include <optional>
#include <vector>

class cmcEeprom;
class cmcGTex;
class datCh;

// One channel that a search found, with the page and row that show it.
struct datFindHit {
    int pageIndex = 0;
    int row = 0;
    // The memory channel, auto-write row or scan edge.
    int number = 0;
    int kind = 0;
    QByteArray frequency;
    QByteArray name;
    QByteArray mode;
    // Letter and position, as "A:05"; empty when the channel is in no bank.
    QByteArray bank;
};

// The search of the Find window and `mavik-cli find`: the used memory channels (and, by a
// choice, the auto-write channels and program scan edges) whose frequency, name and mode all
// match the keys given. A key not given matches everything.
class cmcChannelFind {
public:
    enum Scope { MemoryChannels, AllChannels };

    explicit cmcChannelFind(cmcGTex& table);
    cmcChannelFind(const cmcChannelFind&) = delete;
    cmcChannelFind& operator=(const cmcChannelFind&) = delete;

    // One value in MHz ("145.5"), matching within half a kilohertz so that an 8.33 kHz
    // channel is found from its rounded value, or an inclusive range ("144-148", either
    // order). False, with the key unchanged, for any other text.
    bool setFrequency(QByteArrayView text);
    // Part of the name, in any case; the empty text matches every name.
    void setName(QByteArrayView text) { nameKey = text.toByteArray().trimmed().toUpper(); }
    // A mode as the files write it ("FM", "wfm", ...); false for any other text.
    bool setMode(QByteArrayView text);
    void setScope(Scope value) { scope = value; }

    std::vector<datFindHit> run(cmcEeprom& image) const;

private:
    bool matches(const datCh& record) const;
    bool frequencyMatches(uint32_t hz) const;
    datFindHit hit(const datCh& record, int pageIndex, int row) const;
    void search(cmcEeprom& image, int pageIndex, int first, std::vector<datFindHit>& hits) const;

    cmcGTex& table;
    cmcCsvLayout layout;
    const datCsvColumn& modeColumn;
    // Its list cache fills as texts are asked for.
    mutable cmcCsvCodes codes;
    std::optional<uint32_t> lowest;
    std::optional<uint32_t> highest;
    QByteArray nameKey;
    std::optional<int> modeKey;
    Scope scope = MemoryChannels;
};
