// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each test first makes a new destination 0 file, in.kcf, in its own temporary folder.
class CliPrint : public testing::Test {
protected:
    CliPrint() { EXPECT_EQ(run({"new", "--destination", "0", file("in.kcf")}), 0); }

    // Runs the command-line tool at MAVIK_CLI and waits up to two minutes. It keeps the error
    // output for failure messages and returns the exit code.
    int run(const QStringList& arguments) {
        QProcess process;
        process.start(MAVIK_CLI, arguments);
        EXPECT_TRUE(process.waitForFinished(120000));
        errors = process.readAllStandardError();
        return process.exitCode();
    }
    QString file(const char* name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    QByteArray errors;
};

TEST_F(CliPrint, WritesThePdf) {
    EXPECT_EQ(run({"print", file("in.kcf"), "--page", "common", "--page", "bank:C", "--font-points",
                   "12", file("out.pdf")}),
              0)
        << errors.constData();
    QFile pdf(file("out.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // A written file must begin with the PDF signature.
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
}

TEST_F(CliPrint, PaperSwitchesTurnThePaper) {
    ASSERT_EQ(run({"print", file("in.kcf"), "--page", "common", "--landscape", "--fit-width",
                   file("out.pdf")}),
              0)
        << errors.constData();
    QProcess info;
    info.start("pdfinfo", {file("out.pdf")});
    ASSERT_TRUE(info.waitForFinished(60000));
    // 842 x 595 points is an A4 sheet on its side; pdfinfo has to be installed to read it.
    EXPECT_TRUE(info.readAllStandardOutput().contains("Page size:       842 x 595 pts"));
}

TEST_F(CliPrint, UsedOnlyWithNoUsedRowExits33AndWritesNothing) {
    // The link names page of a new file prints its blank rows, and nothing with used only.
    ASSERT_EQ(run({"print", file("in.kcf"), "--page", "links", file("all.pdf")}), 0);
    EXPECT_EQ(run({"print", file("in.kcf"), "--page", "links", "--used-only", file("out.pdf")}),
              33);
    EXPECT_TRUE(errors.contains("Nothing to print with these choices.")) << errors.constData();
    EXPECT_FALSE(QFile::exists(file("out.pdf")));
}

TEST_F(CliPrint, UnwritablePdfPathExits32) {
    // The folder "missing" does not exist, so the PDF cannot be opened and the tool exits with 32.
    EXPECT_EQ(run({"print", file("in.kcf"), "--page", "0", file("missing/out.pdf")}), 32);
    EXPECT_TRUE(errors.contains("The pages could not be printed.")) << errors.constData();
}

TEST_F(CliPrint, BadArgumentsExit64) {
    // A font size of 13 is rejected where 12 is accepted. Bank S and memory page 13 are rejected,
    // and so are a missing output path and the unknown --colour switch.
    const QList<QStringList> cases = {
        {"print", file("in.kcf"), "--font-points", "13", file("out.pdf")},
        {"print", file("in.kcf"), "--page", "bank:S", file("out.pdf")},
        {"print", file("in.kcf"), "--page", "memory:13", file("out.pdf")},
        {"print", file("in.kcf")},
        {"print", file("in.kcf"), "--colour", file("out.pdf")}};
    for (const QStringList& arguments : cases)
        EXPECT_EQ(run(arguments), 64) << arguments.join(' ').toStdString();
    EXPECT_FALSE(QFile::exists(file("out.pdf")));
}

TEST_F(CliPrint, MissingInputIsAFileError) {
    // Only a code above 20 is required here, not one value.
    EXPECT_GT(run({"print", file("none.kcf"), file("out.pdf")}), 20);
    EXPECT_FALSE(QFile::exists(file("out.pdf")));
}

} // namespace
