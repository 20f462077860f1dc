// SPDX-License-Identifier: GPL-3.0-or-later
#include "CsvFixture.h"
#include "cmcAutoWriteOrder.h"
#include "cmcCsvAll.h"

#include <QDir>
#include <QFileInfo>

namespace {

using namespace csv;

// A document with channels in memory and in banks, a scan edge and auto-write channels.
class CsvAll : public CsvTest {
protected:
    // Channel 3 gets only a name, channel 250 is at bank 1 position 4, channel 1299 is the last
    // channel in the last memory file, and channel 10 is at bank 1 position 0. Scan edge 9 keeps
    // the values put gives it.
    void SetUp() override {
        CsvTest::SetUp();
        put(datCh::KindMemory, 3, [](datCh& c) { c.name = {'O', 'N', 'E', ' ', ' ', ' '}; });
        put(datCh::KindMemory, 250, [](datCh& c) {
            c.frequency = 433500000;
            c.bankGroup = 1;
            c.bankPosition = 4;
        });
        put(datCh::KindMemory, 1299, [](datCh& c) {
            c.frequency = 118008333;
            c.mode = datCh::ModeAM;
            c.step = datCh::Step8_33k;
            c.bankGroup = 21;
            c.bankPosition = 99;
        });
        put(datCh::KindMemory, 10, [](datCh& c) {
            c.frequency = 145500000;
            c.bankGroup = 1;
            c.bankPosition = 0;
        });
        put(datCh::KindScanEdge, 9);
        // Import keeps auto-write rows on slots 0 on, in row order.
        put(datCh::KindAutoWrite, 0, [](datCh& c) { c.frequency = 145000000; });
        put(datCh::KindAutoWrite, 1, [](datCh& c) { c.frequency = 162550000; });
        // Both the auto-write order and the bank index are derived from the records written above.
        // They are refreshed here because the round-trip test compares every byte, derived areas
        // included.
        cmcAutoWriteOrder::listUsedSlots(image());
        image().rebuildBankIndex();
    }
    cmcCsvAll::Report importAll() {
        // The import asks one confirmation first. Queuing OK lets it go ahead.
        prompt().answer(cmcPrompt::AnswerOk);
        return cmcCsvAll::importAll(*data, dir.path());
    }
};

TEST_F(CsvAll, ExportAllThenImportAllGivesTheSameImage) {
    const cmcEeprom original = image();
    const cmcCsvAll::Report written = cmcCsvAll::exportAll(*data, dir.path());
    ASSERT_EQ(written.result, cmcCsvFile::Done);
    // One export run writes every page, including the last memory file and the last bank.
    ASSERT_EQ(written.files.size(), 37u);
    EXPECT_TRUE(QFileInfo::exists(path("memory-1200-1299.csv")));
    EXPECT_TRUE(QFileInfo::exists(path("bank-Y.csv")));
    // Spoil every kind of page. An empty channel filled now would come back empty, but
    // with its new bytes: the files hold nothing of empty channels.
    put(datCh::KindMemory, 3, [](datCh& c) { c.frequency = 150000000; });
    put(datCh::KindMemory, 250, [](datCh& c) { c.bankPosition = 5; });
    put(datCh::KindScanEdge, 9, [](datCh& e) { e.lowEdge = 144000000; });
    const cmcCsvAll::Report read = importAll();
    EXPECT_EQ(read.result, cmcCsvFile::Done);
    EXPECT_EQ(read.files.size(), 37u);
    // The whole image is compared, and a failure prints the first differing address in hex.
    for (int address = 0; address < mm::ImageSize; ++address)
        ASSERT_EQ(image().getByte(address), original.getByte(address)) << std::hex << address;
}

TEST_F(CsvAll, ARefusedFileIsNamedWithItsReasonAndTheOthersStillImport) {
    ASSERT_EQ(cmcCsvAll::exportAll(*data, dir.path()).result, cmcCsvFile::Done);
    const cmcEeprom original = image();
    QFile bad(path("bank-B.csv"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // The file has no title row, so the import refuses it and leaves bank B as it was.
    bad.write("no titles here\r\n");
    bad.close();
    // Without this file, channel 1250, filled after the export, must stay in use.
    ASSERT_TRUE(QFile::remove(path("memory-1200-1299.csv")));
    put(datCh::KindMemory, 3, [](datCh& c) { c.frequency = 150000000; });
    put(datCh::KindMemory, 1250);

    const cmcCsvAll::Report read = importAll();
    EXPECT_EQ(read.result, cmcCsvFile::Refused);
    // The removed file has no entry, so only 36 reports come back.
    ASSERT_EQ(read.files.size(), 36u);
    // Imported from its file; the page without a file and the refused bank stay as they were.
    EXPECT_EQ(load(datCh::KindMemory, 3).frequency, 146010000u);
    EXPECT_TRUE(load(datCh::KindMemory, 1250).inUse());
    // Bank B is the bank at index 1, so its refused file leaves position 4 still pointing to
    // channel 250.
    EXPECT_EQ(image().bankEntry(1, 4), 250);
    const auto refused = std::find_if(read.files.begin(), read.files.end(),
                                      [](const auto& f) { return f.result != cmcCsvFile::Done; });
    ASSERT_NE(refused, read.files.end());
    EXPECT_EQ(refused->name, "bank-B.csv");
    // The report for the refused file carries the title error text as its only note.
    EXPECT_EQ(refused->notes, QList<QByteArray>{text("GI_Mess_Import_TitleErr")});
    EXPECT_TRUE(
        cmcCsvAll::text(cmcGTex::app(), read, cmcCsvAll::Imported).contains("bank-B.csv: refused"));
    // One question was asked: the confirmation.
    EXPECT_EQ(prompt().messages().size(), 1);
}

TEST_F(CsvAll, ImportAllDeclinedChangesNothing) {
    ASSERT_EQ(cmcCsvAll::exportAll(*data, dir.path()).result, cmcCsvFile::Done);
    put(datCh::KindMemory, 3, [](datCh& c) { c.frequency = 150000000; });
    const cmcEeprom before = image();
    // Cancelling the confirmation must stop the import before any file is read into the image.
    prompt().answer(cmcPrompt::AnswerCancel);
    EXPECT_EQ(cmcCsvAll::importAll(*data, dir.path()).result, cmcCsvFile::Cancelled);
    EXPECT_TRUE(image() == before);
}

TEST_F(CsvAll, AFolderThatCannotBeWrittenLeavesNoFileAndIsReported) {
    // The folder does not exist, so the export cannot write there and must not create it.
    const QString folder = path("missing");
    const cmcCsvAll::Report written = cmcCsvAll::exportAll(*data, folder);
    EXPECT_EQ(written.result, cmcCsvFile::Unwritable);
    // A single report describes the failure instead of one report per file.
    EXPECT_EQ(written.files.size(), 1u);
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_EQ(prompt().messages().size(), 1);
    // No file is left behind in the parent folder either.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

} // namespace
