// SPDX-License-Identifier: GPL-3.0-or-later
#include "cmcCsvLine.h"

#include <gtest/gtest.h>

namespace {

// One parameterised case: the line to split, the separator to split it at, and the fields
// expected; name becomes the test's suffix, so it must be a valid test name.
struct SplitCase {
    const char* name;
    QByteArray line;
    char separator;
    QList<QByteArray> fields;
};

class CsvLineFields : public testing::TestWithParam<SplitCase> {};

TEST_P(CsvLineFields, SplitAtTheSeparatorOutsideQuotes) {
    EXPECT_EQ(cmcCsvLine::fields(GetParam().line, GetParam().separator), GetParam().fields);
}

// Quote rules the cases pin down: blanks before an opening quote are dropped, but text after the
// closing quote stays ("a "); a quote inside a field is kept literally; an unclosed quote runs to
// the end of the line and keeps separators; an empty line still gives one empty field.
INSTANTIATE_TEST_SUITE_P(
    Cases, CsvLineFields,
    testing::Values(
        SplitCase{"plain", "000,146.010000,,DUP+", ',', {"000", "146.010000", "", "DUP+"}},
        SplitCase{"empty", "", ',', {""}},
        SplitCase{"quoted", "\"000\",\"A,B\",\"\"", ',', {"000", "A,B", ""}},
        SplitCase{"doubledQuote", "\"say \"\"hi\"\"\",x", ',', {"say \"hi\"", "x"}},
        SplitCase{"blanksBeforeQuote", "  \"a\" ,b", ',', {"a ", "b"}},
        SplitCase{"quoteInside", "ab\"c,d", ',', {"ab\"c", "d"}},
        SplitCase{"unclosed", "\"a,b", ',', {"a,b"}},
        SplitCase{"semicolons", "000;146,01;\"x;y\"", ';', {"000", "146,01", "x;y"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Any comma in the title line makes the separator a comma, even when semicolons come first; a
// semicolon wins only with no comma, and a line with neither falls back to a comma.
TEST(CsvLine, TheTitleLineTellsTheSeparator) {
    EXPECT_EQ(cmcCsvLine::separatorOf("CH No,Frequency"), ',');
    EXPECT_EQ(cmcCsvLine::separatorOf("CH No;Frequency"), ';');
    EXPECT_EQ(cmcCsvLine::separatorOf("CH No;Frequency,Dup"), ',');
    EXPECT_EQ(cmcCsvLine::separatorOf("CH No"), ',');
}

} // namespace
