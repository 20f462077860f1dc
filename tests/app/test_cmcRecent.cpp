// SPDX-License-Identifier: GPL-3.0-or-later
#include "cmcRecent.h"

#include <gtest/gtest.h>

namespace {

// Three adds leave two entries because a path that differs only in letter case replaces the older
// entry, and it takes the newer spelling and the front place.
TEST(cmcRecent, PathDifferingOnlyInCaseLeavesOneEntryAtTheFrontSpelledAsAdded) {
    cmcRecent recent;
    recent.AddFirst("/data/Night.kcf");
    recent.AddFirst("/data/day.kcf");
    recent.AddFirst("/DATA/night.KCF");
    EXPECT_EQ(recent.Count(), 2);
    EXPECT_EQ(recent.at(0), "/DATA/night.KCF");
    EXPECT_EQ(recent.at(1), "/data/day.kcf");
}

// The list holds ten entries, so the eleventh AddFirst pushes "/f/0.kcf" off the end.
TEST(cmcRecent, ElevenFilesKeepTheTenMostRecent) {
    cmcRecent recent;
    for (int i = 0; i < 11; ++i)
        recent.AddFirst(QString("/f/%1.kcf").arg(i));
    EXPECT_EQ(recent.Count(), 10);
    EXPECT_EQ(recent.at(0), "/f/10.kcf");
    EXPECT_EQ(recent.at(9), "/f/1.kcf");
    // On a full list, AddLast drops the entry it was given and leaves the last entry unchanged.
    recent.AddLast("/f/end.kcf");
    EXPECT_EQ(recent.at(9), "/f/1.kcf") << "appending to a full list drops the new last entry";
}

// The folder is compared without regard to case or a trailing slash. An index past the end, 2 of
// two entries here, gives an empty caption.
TEST(cmcRecent, CaptionIsTheFileNameInTheCurrentFolderAndTheFullPathElsewhere) {
    cmcRecent recent;
    recent.AddLast("/home/u/Radio/a.kcf");
    recent.AddLast("/home/u/other/b.kcf");
    EXPECT_EQ(recent.Caption(0, "/home/u/radio"), "a.kcf");
    EXPECT_EQ(recent.Caption(0, "/home/u/Radio/"), "a.kcf");
    EXPECT_EQ(recent.Caption(1, "/home/u/Radio"), "/home/u/other/b.kcf");
    EXPECT_EQ(recent.Caption(0, "/home/u"), "/home/u/Radio/a.kcf");
    EXPECT_EQ(recent.Caption(2, "/home/u/Radio"), "");
}

} // namespace
