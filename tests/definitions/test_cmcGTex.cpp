// SPDX-License-Identifier: GPL-3.0-or-later
#include "cmcGTex.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A line list owned by the test: its lines, then the null entry that ends every list.
class Lines {
public:
    // Takes the pointers from the member strings after the move, so list() stays valid as long as
    // this object lives; each test declares its Lines before the reader that reads them.
    explicit Lines(std::vector<std::string> text) : text(std::move(text)) {
        for (const std::string& line : this->text)
            pointers.push_back(line.c_str());
        pointers.push_back(nullptr);
    }
    const char* const* list() const { return pointers.data(); }

private:
    std::vector<std::string> text;
    std::vector<const char*> pointers;
};

// Keys K0 ... K<count - 1>, each with the single value line v<n>, then "#End_Of_Ovl".
Lines numberedKeys(int count) {
    // Key n sits at list position 2n and its value at 2n+1, so the terminator lands at position 2
    // * count.
    std::vector<std::string> text;
    for (int n = 0; n < count; ++n) {
        text.push_back("#K" + std::to_string(n));
        text.push_back("v" + std::to_string(n));
    }
    text.push_back("#End_Of_Ovl");
    return Lines(text);
}

TEST(cmcGTex, SourceCanBeSetOnlyOnce) {
    const Lines first({"#A", "first"});
    const Lines second({"#A", "second"});
    cmcGTex reader;
    EXPECT_TRUE(reader.setSource(first.list()));
    // A second source is refused and the first stays in use.
    EXPECT_FALSE(reader.setSource(second.list()));
    EXPECT_EQ(reader.GetText("A"), "first");
}

TEST(cmcGTex, IndexGrowsForwardFromWhereTheLastScanStopped) {
    const Lines table = numberedKeys(60);
    cmcGTex reader;
    reader.setSource(table.list());
    // Finding K50 indexes K0 to K50 (51 keys). The scan stops just past K50's key line at position
    // 100, so it resumes at 101.
    EXPECT_EQ(reader.GetText("K50"), "v50");
    EXPECT_EQ(reader.indexedKeyCount(), 51);
    EXPECT_EQ(reader.scanPosition(), 101);
    // Scanning resumes at 101, so only K51 to K55 are added; a key already indexed adds nothing.
    EXPECT_EQ(reader.GetText("K55"), "v55");
    EXPECT_EQ(reader.indexedKeyCount(), 56); // a rescan from the top would index keys twice
    EXPECT_EQ(reader.GetText("K3"), "v3");
    EXPECT_EQ(reader.indexedKeyCount(), 56);
}

// After K20 the index holds keys in scan order. A hit at position 10, the eleventh place, stays
// where it is. A hit at position 11 moves to the head, pushing K0 to K10 down one, while K12 keeps
// place 12.
TEST(cmcGTex, KeyFoundAtTwelfthPlaceMovesToTheHeadButNotAtEleventh) {
    const Lines table = numberedKeys(30);
    cmcGTex reader;
    reader.setSource(table.list());
    reader.GetText("K20");
    reader.GetText("K10");
    EXPECT_EQ(reader.indexedKeyAt(0), "K0");
    EXPECT_EQ(reader.indexedKeyAt(10), "K10");
    reader.GetText("K11");
    EXPECT_EQ(reader.indexedKeyAt(0), "K11");
    EXPECT_EQ(reader.indexedKeyAt(1), "K0");
    EXPECT_EQ(reader.indexedKeyAt(12), "K12");
}

TEST(cmcGTex, MovingTheTailKeepsLaterKeysInScanOrder) {
    const Lines table = numberedKeys(30);
    cmcGTex reader;
    reader.setSource(table.list());
    reader.GetText("K20");
    // The second lookup finds K20 at position 20 and moves it to the head. K0 to K19 shift to
    // places 1 to 20, and keys scanned later are appended after them.
    reader.GetText("K20");
    EXPECT_EQ(reader.indexedKeyAt(0), "K20");
    EXPECT_EQ(reader.GetText("K22"), "v22");
    EXPECT_EQ(reader.indexedKeyAt(20), "K19");
    EXPECT_EQ(reader.indexedKeyAt(21), "K21");
    EXPECT_EQ(reader.indexedKeyAt(22), "K22");
}

TEST(cmcGTex, CachedLinePositionRestartsOnlyWhenReadingBackwards) {
    // A sequence of reads inside entry L, forward and backward, must each give the right line. The
    // position is cached per entry; reading forward goes on from it, and reading backward restarts
    // from the entry's first line. Switching to another key and back still gives the right line.
    const Lines table({"#L", "l0", "l1", "l2", "l3", "l4", "l5", "l6", "#", "#M", "m0"});
    cmcGTex reader;
    reader.setSource(table.list());
    const struct {
        int line;
        const char* text;
    } reads[] = {{5, "l5"}, {2, "l2"}, {6, "l6"}, {3, "l3"}, {3, "l3"}, {4, "l4"}, {0, "l0"}};
    for (const auto& read : reads)
        EXPECT_EQ(reader.GetText("L", read.line), read.text) << read.line;
    reader.GetText("M");
    EXPECT_EQ(reader.GetText("L", 1), "l1");
}

TEST(cmcGTex, LinesPastTheValueAreTheLinesThatFollow) {
    const Lines table({"#A", "a0", "#", "#B", "b0"});
    cmcGTex reader;
    reader.setSource(table.list());
    // An offset past an entry's own values reads the lines that follow, including the "#" line and
    // the next key line.
    EXPECT_EQ(reader.GetText("A", 1), "#");
    EXPECT_EQ(reader.GetText("A", 2), "#B");
    EXPECT_EQ(reader.GetText("B"), "b0");
}

TEST(cmcGTex, NegativeLineIsEmptyAndKeepsTheCachedPosition) {
    const Lines table({"#A", "a0", "a1", "#B", "b0"});
    cmcGTex reader;
    reader.setSource(table.list());
    EXPECT_EQ(reader.GetText("B"), "b0");
    EXPECT_EQ(reader.GetText("A", 0), "a0");
    // A negative offset gives an empty line and leaves the cached position for the next read.
    EXPECT_EQ(reader.GetText("A", -1), ""); // not the line read last
    EXPECT_EQ(reader.GetText("A", 1), "a1");
}

TEST(cmcGTex, SeparatorLineIsNeverAKey) {
    // A line holding only "#" is never a key, and the "x" after the first one belongs to no key,
    // so only A and B are indexed.
    const Lines table({"#", "x", "#A", "a0", "#", "#B", "#End_Of_Ovl"});
    cmcGTex reader;
    reader.setSource(table.list());
    reader.GetText("B");
    EXPECT_EQ(reader.indexedKeyCount(), 2);
    EXPECT_EQ(reader.indexedKeyAt(0), "A");
    EXPECT_EQ(reader.indexedKeyAt(1), "B");
}

TEST(cmcGTex, EntryWithoutValueLinesReadsTheNextKeyLine) {
    const Lines table({"#S_Style", "#S_BasicCell", "{($Basic)}", "#End_Of_Ovl"});
    cmcGTex reader;
    reader.setSource(table.list());
    // When an entry has no value lines, GetText returns the next key line as written, while
    // multiLineText and listLines stop there and return nothing.
    EXPECT_EQ(reader.GetText("S_Style"), "#S_BasicCell");
    EXPECT_EQ(reader.multiLineText("S_Style"), "");
    EXPECT_TRUE(reader.listLines("S_Style").isEmpty());
}

TEST(cmcGTex, MultiLineTextKeepsEmptyLinesAndStopsAtTheFirstHashLine) {
    const Lines table({"#M", "one", "", "three", "#", "after", "#N", "n0", "n1"});
    cmcGTex reader;
    reader.setSource(table.list());
    // Lines are joined with "\n" and empty lines are kept; the "#" line ends the entry.
    EXPECT_EQ(reader.multiLineText("M"), "one\n\nthree");
    // The last entry of a list without a terminator ends with the list.
    EXPECT_EQ(reader.multiLineText("N"), "n0\nn1");
}

TEST(cmcGTex, OverlongLineIsCutAtTheBufferSize) {
    const std::string longLine(9000, 'x');
    const Lines table({"#A", longLine, "a1"});
    cmcGTex reader;
    reader.setSource(table.list());
    // A 9000-character line comes back cut to LineBufferSize - 1 characters, and the next line is
    // read whole.
    EXPECT_EQ(reader.GetText("A").size(), cmcGTex::LineBufferSize - 1);
    EXPECT_EQ(reader.GetText("A", 1), "a1");
}

TEST(cmcGTexDeath, MissingKeyEndsTheProgram) {
    const Lines table({"#A", "a0", "#End_Of_Ovl", "#C", "c0"});
    const Lines noEnd({"#A", "a0", "#"});
    cmcGTex reader;
    reader.setSource(table.list());
    // End_Of_Ovl is indexed like any key, at position 2, and its value is the following "#C" line.
    // Scanning stops there, leaving position 3, so C is never indexed and asking for it exits with
    // code 3.
    EXPECT_EQ(reader.GetText("End_Of_Ovl"), "#C"); // indexed like any key
    EXPECT_EQ(reader.scanPosition(), 3);
    EXPECT_EXIT(reader.GetText("C"), testing::ExitedWithCode(3),
                "GTEX Error !\nThe index 'C' was not found.");
    cmcGTex helpLike;
    helpLike.setSource(noEnd.list());
    // A list ending at its null entry without "#End_Of_Ovl" exits the same way for a missing key,
    // as does a reader that has no source.
    EXPECT_EXIT(helpLike.GetText("B"), testing::ExitedWithCode(3), "The index 'B' was not found");
    cmcGTex unset;
    EXPECT_EXIT(unset.GetText("A"), testing::ExitedWithCode(3), "The index 'A' was not found");
}

} // namespace
