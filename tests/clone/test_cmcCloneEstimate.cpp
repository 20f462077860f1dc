// SPDX-License-Identifier: GPL-3.0-or-later
#include "cmcCloneEstimate.h"
#include "cmcGTex.h"
#include "cmcPlaceholders.h"

#include <gtest/gtest.h>

namespace {

// left is empty when no estimate can be given yet.
struct EstimateCase {
    int64_t done;
    int64_t total;
    int64_t elapsedMs;
    std::optional<int64_t> left;
};

TEST(cmcCloneEstimate, SecondsLeftFromTheMeasuredRate) {
    const EstimateCase cases[] = {
        {0, 28256, 5000, std::nullopt},    // nothing done: no rate yet
        {500, 28256, 5000, std::nullopt},  // less than one segment's share
        {14128, 28256, 500, std::nullopt}, // under a second of measuring
        {5, 0, 5000, std::nullopt},        // nothing to move
        {14128, 28256, 10000, 10},         // half in 10 s: 10 s more
        {883, 28256, 1000, 31},            // a 32nd in 1 s: 31 s more
        {28256, 28256, 30000, 0},          // done
        {20000, 28256, 29000, 12},         // 11.977 s left rounds up
    };
    // The expected values fit elapsed * (total - done) / done, rounded up. For example, 883 done
    // in 1 s gives 27373 / 883 = 31 s. The first row below 883, a 32nd of 28256, gives none.
    for (const EstimateCase& c : cases)
        EXPECT_EQ(cmcCloneEstimate::secondsLeft(c.done, c.total, c.elapsedMs), c.left)
            << c.done << "/" << c.total << " in " << c.elapsedMs << " ms";
}

TEST(cmcCloneEstimate, ClockShowsMinutesAndTwoDigitSeconds) {
    cmcGTex& table = cmcGTex::app();
    // Minutes are not padded; seconds always show two digits.
    EXPECT_EQ(cmcCloneEstimate::clock(0, table), "0:00");
    EXPECT_EQ(cmcCloneEstimate::clock(12, table), "0:12");
    EXPECT_EQ(cmcCloneEstimate::clock(58, table), "0:58");
    EXPECT_EQ(cmcCloneEstimate::clock(605, table), "10:05");
}

TEST(cmcCloneEstimate, TextShowsOnlyTheElapsedTimeUntilItCanEstimate) {
    cmcGTex& table = cmcGTex::app();
    // 3400 ms shows as 0:03, so elapsed seconds are truncated.
    EXPECT_EQ(cmcCloneEstimate::text(0, 28256, 3400, table), "0:03 elapsed");
    EXPECT_EQ(cmcCloneEstimate::text(14128, 28256, 12000, table), "0:12 elapsed, about 0:12 left");
    // 12.5 s * 22605 / 5651 is just over 50 s, so it is rounded up to 0:51.
    EXPECT_EQ(cmcCloneEstimate::text(5651, 28256, 12500, table), "0:12 elapsed, about 0:51 left");
}

TEST(cmcCloneEstimate, PercentTextAddsTheTimeLeftOnceKnown) {
    cmcGTex& table = cmcGTex::app();
    EXPECT_EQ(cmcCloneEstimate::percentText(0, 28256, 0, table), "0%");
    // 500 of 28256 is 1.77%, shown as 1%, with no time left because there is no estimate yet.
    EXPECT_EQ(cmcCloneEstimate::percentText(500, 28256, 5000, table), "1%");
    EXPECT_EQ(cmcCloneEstimate::percentText(14128, 28256, 12000, table), "50%, about 0:12 left");
    // A finished transfer shows only 100%, even though its estimate is 0.
    EXPECT_EQ(cmcCloneEstimate::percentText(28256, 28256, 30000, table), "100%");
    EXPECT_EQ(cmcCloneEstimate::percent(28255, 28256), 99);
    // 28255 of 28256 shows 99, so the percentage is rounded down. A total of 0 gives 0.
    EXPECT_EQ(cmcCloneEstimate::percent(5, 0), 0);
}

TEST(cmcPlaceholders, ValuesFillThePlacesFromTheLeft) {
    EXPECT_EQ(cmcPlaceholders::fill("%s elapsed, about %s left", {"0:12", "0:58"}),
              "0:12 elapsed, about 0:58 left");
    // A value that itself holds "%s" is not filled again.
    EXPECT_EQ(cmcPlaceholders::fill("%s and %s", {"%s", "b"}), "%s and b");
    // Places without a value stay as they are, and values without a place are ignored.
    EXPECT_EQ(cmcPlaceholders::fill("%s and %s", {"a"}), "a and %s");
    EXPECT_EQ(cmcPlaceholders::fill("none", {"a"}), "none");
}

} // namespace
