// SPDX-License-Identifier: GPL-3.0-or-later
#include "cmcEeprom.h"
#include "cmcKcfDocument.h"
#include "datCh.h"
#include "indDestination.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// CliRun keeps the exit status of one run of the command-line program, with its standard output
// and standard error kept apart.
struct CliRun {
    int status;
    QByteArray out;
    QByteArray err;
};

// find, diff and the export and import of every page, on files written in a folder of the test.
class CliSurvey : public testing::Test {
protected:
    // run starts the program in the test's temporary folder, so the plain file names in the
    // arguments resolve there. A run that has not ended within 30 s fails the expectation, but
    // whatever was read so far is still returned.
    CliRun run(const QStringList& arguments) {
        QProcess process;
        process.setWorkingDirectory(dir.path());
        process.start(MAVIK_CLI, arguments);
        EXPECT_TRUE(process.waitForFinished(30000));
        return {process.exitCode(), process.readAllStandardOutput(),
                process.readAllStandardError()};
    }
    // A file of destination 6 with channel 20 at `hz`, named CALL, at position 3 of bank A.
    void write(const char* name, uint32_t hz, int destination = 6) {
        cmcEeprom image;
        image.loadTemplate(destination);
        datCh channel(&image);
        // The channel is cleared first, so only the fields set below differ from an empty memory
        // channel.
        channel.reset();
        channel.frequency = hz;
        channel.name = {'C', 'A', 'L', 'L', ' ', ' '};
        channel.bankGroup = 0;
        channel.bankPosition = 3;
        channel.store(datCh::KindMemory, 20);
        // save takes an untouched template of the same destination as well as the edited image.
        cmcEeprom templateImage;
        templateImage.loadTemplate(destination);
        ASSERT_EQ(cmcKcfDocument::save(dir.filePath(name), image, indDestination(destination),
                                       templateImage),
                  0);
    }

    // QTemporaryDir removes its folder when the fixture is destroyed, so each test starts with an
    // empty folder.
    QTemporaryDir dir;
};

TEST_F(CliSurvey, FindPrintsTheMatchingChannelsOrRefusesABadFrequency) {
    write("a.kcf", 145500000);
    const CliRun found = run({"find", "a.kcf", "--name", "cal", "--frequency", "145-146"});
    EXPECT_EQ(found.status, 0);
    // The search "cal" matches the name CALL, so the name match ignores case. 145500000 Hz prints
    // as MHz with six decimals (145.500000), and bank group 0 at position 3 prints as A:03.
    EXPECT_EQ(found.out, "number\tfrequency\tname\tmode\tbank\n20\t145.500000\tCALL\tFM\tA:03\n");
    const CliRun bad = run({"find", "a.kcf", "--frequency", "two metres"});
    // A frequency that cannot be read gives status 64 with nothing on standard output, and the
    // message gives a range such as 144-148 as an example.
    EXPECT_EQ(bad.status, 64);
    EXPECT_TRUE(bad.out.isEmpty());
    EXPECT_TRUE(bad.err.contains("144-148")) << bad.err.constData();
}

TEST_F(CliSurvey, DiffPrintsEachDifferenceAndExitsOneOnlyWhenThereIsAny) {
    write("a.kcf", 145500000);
    write("b.kcf", 145000000);
    const CliRun differ = run({"diff", "a.kcf", "b.kcf"});
    EXPECT_EQ(differ.status, 1);
    // Each difference line gives the section, the channel number, the field, and then the value in
    // the first file and in the second file.
    EXPECT_EQ(differ.out, "memory:0\t20\tFrequency\t145.500000\t145.000000\n");
    const CliRun equal = run({"diff", "a.kcf", "a.kcf"});
    EXPECT_EQ(equal.status, 0);
    EXPECT_TRUE(equal.out.isEmpty());
    // A second file that does not exist gives 21, and a missing second argument gives 64.
    EXPECT_EQ(run({"diff", "a.kcf", "none.kcf"}).status, 21);
    EXPECT_EQ(run({"diff", "a.kcf"}).status, 64);
}

TEST_F(CliSurvey, DiffConvertsAFileOfAnotherDestinationAndSaysSo) {
    write("a.kcf", 145500000);
    write("b.kcf", 145500000, 1);
    const CliRun converted = run({"diff", "a.kcf", "b.kcf"});
    // b.kcf is written for destination 1 while a.kcf is for destination 6, so diff converts b.kcf
    // and warns on standard error.
    EXPECT_TRUE(converted.err.contains("b.kcf is for another destination"))
        << converted.err.constData();
}

TEST_F(CliSurvey, ExportAllThenImportAllGivesTheDocumentBackAndNamesARefusedFile) {
    write("a.kcf", 145500000);
    // Exporting into a folder that does not exist yet fails with 32.
    ASSERT_EQ(run({"export", "--all", "a.kcf", "all"}).status, 32) << "the folder must exist";
    ASSERT_TRUE(QDir(dir.path()).mkdir("all"));
    ASSERT_EQ(run({"export", "--all", "a.kcf", "all"}).status, 0);
    EXPECT_EQ(QDir(dir.filePath("all")).entryList(QDir::Files).size(), 37);
    write("b.kcf", 145000000);
    // b.kcf holds a different frequency, so c.kcf matching a.kcf shows that the exported pages
    // carried all of a.kcf's contents.
    const CliRun back = run({"import", "--all", "b.kcf", "all", "c.kcf"});
    ASSERT_EQ(back.status, 0) << back.err.constData();
    EXPECT_EQ(run({"diff", "a.kcf", "c.kcf"}).status, 0);

    // bank-B.csv is overwritten with text that is not a valid page.
    QFile bad(dir.filePath("all/bank-B.csv"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("nothing\r\n");
    bad.close();
    const CliRun refused = run({"import", "--all", "b.kcf", "all", "d.kcf"});
    EXPECT_EQ(refused.status, 31);
    EXPECT_TRUE(refused.err.contains("bank-B.csv: refused. File error. Illegal data."))
        << refused.err.constData();
    // d.kcf is still written despite the refused page, since a missing file would make diff return
    // 21 instead of 0.
    EXPECT_EQ(run({"diff", "a.kcf", "d.kcf"}).status, 0);
}

} // namespace
