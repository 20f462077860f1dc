// SPDX-License-Identifier: GPL-3.0-or-later
#include "cmcLoadFile.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Raw file bytes and the lines expected after splitting; an empty list means the text holds no
// lines at all.
struct LineCase {
    const char* name;
    QByteArray text;
    QList<QByteArray> lines;
};

class LoadFileLines : public testing::TestWithParam<LineCase> {};

TEST_P(LoadFileLines, SplitsAtEveryKindOfLineEnd) {
    cmcLoadFile file;
    // setText reports success only when at least one line results, so empty text and a lone byte
    // order mark both return false.
    EXPECT_EQ(file.setText(GetParam().text), !GetParam().lines.isEmpty());
    ASSERT_EQ(file.lineCount(), GetParam().lines.size());
    for (int i = 0; i < file.lineCount(); ++i)
        EXPECT_EQ(file.line(i), GetParam().lines[i]) << i;
    // Reading one past the last line gives an empty line rather than failing.
    EXPECT_EQ(file.line(file.lineCount()), "");
}

// CRLF counts as one line end, but LF then CR counts as two, leaving an empty line between. A
// final line end adds no trailing empty line, and a leading UTF-8 byte order mark is removed
// before splitting.
INSTANTIATE_TEST_SUITE_P(Cases, LoadFileLines,
                         testing::Values(LineCase{"crlf", "a\r\nb\r\n", {"a", "b"}},
                                         LineCase{"lf", "a\nb", {"a", "b"}},
                                         LineCase{"cr", "a\rb\r", {"a", "b"}},
                                         LineCase{"mixed", "a\r\n\nb\rc", {"a", "", "b", "c"}},
                                         LineCase{"lfcr", "a\n\rb", {"a", "", "b"}},
                                         LineCase{"byteOrderMark",
                                                  "\xEF\xBB\xBF"
                                                  "CH No\r\n1",
                                                  {"CH No", "1"}},
                                         LineCase{"markOnly", "\xEF\xBB\xBF", {}},
                                         LineCase{"empty", "", {}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Lines are 0 "title", 1 "", 2 "", 3 "first", 4 "", 5 "second", 6 "". next starts from index 0,
// the title, and skips empty lines, landing on 3 and then 5. With nothing left it returns false
// and puts the index back to 0.
TEST(LoadFile, NextSkipsEmptyLinesAndStartsOverAtTheEnd) {
    cmcLoadFile file;
    ASSERT_TRUE(file.setText("title\n\n\nfirst\r\n\r\nsecond\n\n"));
    ASSERT_TRUE(file.next());
    EXPECT_EQ(file.currentLine(), "first");
    ASSERT_TRUE(file.next());
    EXPECT_EQ(file.index(), 5);
    EXPECT_EQ(file.currentLine(), "second");
    EXPECT_FALSE(file.next());
    EXPECT_EQ(file.index(), 0);
}

TEST(LoadFile, OpenReadsTheWholeFileAndRefusesAMissingOne) {
    QTemporaryDir dir;
    cmcLoadFile file;
    // A missing file makes open fail and leaves no lines loaded.
    EXPECT_FALSE(file.open(dir.filePath("none.csv")));
    EXPECT_EQ(file.lineCount(), 0);
    QFile written(dir.filePath("some.csv"));
    ASSERT_TRUE(written.open(QIODevice::WriteOnly));
    written.write("one\r\ntwo");
    written.close();
    // open reads the whole file and splits it exactly as setText does.
    ASSERT_TRUE(file.open(written.fileName()));
    EXPECT_EQ(file.line(1), "two");
}

} // namespace
