// SPDX-License-Identifier: GPL-3.0-or-later
#include "cmcDestinationDirective.h"

#include "cmcPageIndex.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace {

// `word` is matched against the group's first word; `holds` tells whether the lines after it are
// kept for this destination and page.
struct Directive {
    QByteArrayView word;
    bool (*holds)(int destination, int pageIndex);
};

// True only for the five destination codes listed; the page index is ignored.
bool inJapanKoreaUsa(int destination, int) {
    constexpr std::array<int, 5> destinations{0, 14, 15, 10, 6};
    return std::find(destinations.begin(), destinations.end(), destination) != destinations.end();
}

bool inUsa(int destination, int) {
    return destination == 6;
}

// Holds on the common page whatever the destination.
bool onCommonPage(int, int pageIndex) {
    return pageIndex == cmcPageIndex::CommonPage;
}

const Directive Directives[] = {
    {"Only_JPN_KOR_USA", inJapanKoreaUsa},
    {"Only_USA", inUsa},
    {"Only_Current", onCommonPage},
};

// The count after the word; 0 without one.
int lineCount(QByteArrayView rest) {
    // Blanks around the count are dropped, so " 6 " gives 6; any other non-digit gives 0, so "6a"
    // skips nothing; the cap of 1 << 20 keeps long digit runs from overflowing int.
    rest = rest.trimmed();
    int count = 0;
    for (char c : rest) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return 0;
        count = std::min(count * 10 + (c - '0'), 1 << 20);
    }
    return count;
}

} // namespace

std::optional<int> cmcDestinationDirective::skippedLines(QByteArrayView group, int destination,
                                                         int pageIndex) {
    // The word ends at the first blank: "Only_USA 6" gives the word "Only_USA" and the rest " 6",
    // which skips 6 lines unless the destination is 6, and then skips 0.
    const qsizetype blank = group.indexOf(' ');
    const QByteArrayView word = blank < 0 ? group : group.first(blank);
    for (const Directive& directive : Directives) {
        if (word != directive.word)
            continue;
        if (directive.holds(destination, pageIndex))
            return 0;
        // A directive with no blank, such as "Only_USA" alone, skips nothing.
        return blank < 0 ? 0 : lineCount(group.sliced(blank));
    }
    // An unknown first word gives no value, so the caller treats the group as some other
    // directive.
    return std::nullopt;
}
