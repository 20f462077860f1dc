// SPDX-License-Identifier: GPL-3.0-or-later
#include "MemoryMap.h"
#include "cmcEeprom.h"
#include "cmcKcfDocument.h"
#include "cmcKcfFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

// Two 16-byte records cover 0x0000 to 0x001F. The pair {1, 0} ends the table.
const mm::Range Small[] = {{0x0000, 0x001F}, {1, 0}};

// For example record(0x10, 16) is "001010" followed by 32 copies of digit. With the default '3'
// each byte reads back as 0x33.
QByteArray record(int address, int count, char digit = '3') {
    QByteArray text = QByteArray::number(address, 16).toUpper().rightJustified(4, '0') +
                      QByteArray::number(count, 16).toUpper().rightJustified(2, '0');
    return text + QByteArray(2 * count, digit);
}

void putFile(const QString& path, const QByteArray& text) {
    QFile file(path);
    // ASSERT inside a void helper only returns from the helper. The calling test keeps running.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    // "(missing)" makes any comparison with expected content fail instead of matching an empty
    // file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

class KcfFile : public testing::Test {
protected:
    // Byte a holds a * 7 + 3, truncated to eight bits. The first two bytes are 0x03 and 0x0A.
    void SetUp() override {
        image.resize(mm::ImageSize);
        for (int a = 0; a < mm::ReceiverSize; ++a)
            image.setByte(a, static_cast<uint8_t>(a * 7 + 3));
        path = dir.filePath("a.kcf");
    }

    // A reader with the controller's header values and checks on a target filled with 0x5A.
    int readBack(const mm::Range* coverage, const QString& from) {
        target.resize(mm::ImageSize);
        target.fill(0x5A);
        cmcKcfFile reader;
        reader.setImage(target);
        // Without this the reader has neither the expected header values nor the checks that the
        // crafted cases rely on.
        cmcKcfDocument::prepareReader(reader);
        return reader.read(from, coverage);
    }

    // Model 0x3250 and version 1 form the "32500001" line, and 0xAB becomes "#EtcData=00AB".
    int writeImage(const mm::Range* coverage, int recordLength = 16) {
        cmcKcfFile writer;
        writer.setImage(image);
        writer.setModelCode(0x3250);
        writer.setModelVersion(1);
        writer.setMapRevision(1);
        writer.setEtcData(0xAB);
        writer.setComment("HELLO");
        // setRecordLength returns false for a length the two-digit count cannot hold, such as 256.
        EXPECT_TRUE(writer.setRecordLength(recordLength));
        return writer.write(path, coverage);
    }

    bool receiverAreaEqual() const {
        for (int a = 0; a < mm::ReceiverSize; ++a)
            if (image.getByte(a) != target.getByte(a))
                return false;
        return true;
    }

    QTemporaryDir dir;
    QString path;
    cmcEeprom image;
    cmcEeprom target;
};

TEST_F(KcfFile, WrittenFileHasTheHeaderAndCrlfRecordsOfTheReceiverArea) {
    ASSERT_EQ(writeImage(mm::ReadRanges), cmcKcfFile::Ok);
    const QList<QByteArray> lines = readAll(path).split('\n');
    // Four header lines, 1766 records, then the empty piece after the final newline. Splitting on
    // '\n' leaves the '\r' on each line.
    ASSERT_EQ(lines.size(), 4 + 1766 + 1);
    EXPECT_EQ(lines[0], "32500001\r");
    EXPECT_EQ(lines[1], "#Comment=HELLO\r");
    EXPECT_EQ(lines[2], "#MapRev=1\r");
    EXPECT_EQ(lines[3], "#EtcData=00AB\r");
    EXPECT_EQ(lines[4].left(6), "000010");
    // The first data bytes are 0 * 7 + 3 and 1 * 7 + 3, written as "030A".
    EXPECT_EQ(lines[4].mid(6, 4), "030A");
    EXPECT_EQ(lines[4 + 1765].left(6), "6E5010");
    for (int i = 4; i < 4 + 1766; ++i)
        ASSERT_EQ(lines[i].size(), 38 + 1) << i;
    EXPECT_TRUE(lines.last().isEmpty());
}

TEST_F(KcfFile, ReadsBackWhatItWroteWithEitherLineEnd) {
    ASSERT_EQ(writeImage(mm::ReadRanges), cmcKcfFile::Ok);
    const QByteArray crlf = readAll(path);
    // The same records are read once with CRLF and once with bare LF line ends.
    for (const QByteArray& text : {crlf, QByteArray(crlf).replace("\r\n", "\n")}) {
        putFile(path, text);
        ASSERT_EQ(readBack(mm::ReadRanges, path), cmcKcfFile::Ok);
        EXPECT_TRUE(receiverAreaEqual());
        EXPECT_EQ(target.getByte(mm::ReceiverSize), 0x5A); // working area untouched
    }
}

TEST_F(KcfFile, RecordCrossingTheEndOfTheReceiverAreaIsReadThenRefused) {
    ASSERT_EQ(writeImage(mm::ReadRanges), cmcKcfFile::Ok);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::Append));
    // The appended 16-byte record runs from 0x6E5A to 0x6E69.
    file.write(record(0x6E5A, 16) + "\r\n");
    file.close();
    target.resize(mm::ImageSize);
    cmcKcfFile reader;
    reader.setImage(target);
    cmcKcfDocument::prepareReader(reader);
    // With no coverage table the read accepts the record and stores it, so the byte at 0x6E69
    // becomes 0x33.
    ASSERT_EQ(reader.read(path, nullptr), cmcKcfFile::Ok);
    EXPECT_EQ(target.getByte(0x6E69), 0x33);
    // The coverage check afterwards gives Data, because stored bytes lie outside the covered
    // ranges.
    EXPECT_EQ(reader.checkCoverage(mm::ReadRanges), cmcKcfFile::Data);
}

TEST_F(KcfFile, RecordsOf255BytesAreWrittenAndRead) {
    // The table covers 0x1FE bytes, which is exactly two records of 255.
    const mm::Range table[] = {{0x0000, 0x01FD}, {1, 0}};
    cmcKcfFile writer;
    EXPECT_FALSE(writer.setRecordLength(256)); // the count has two digits
    ASSERT_EQ(writeImage(table, 255), cmcKcfFile::Ok);
    const QList<QByteArray> lines = readAll(path).split('\n');
    ASSERT_EQ(lines.size(), 4 + 2 + 1);
    // 6 header digits plus 2 * 255 data digits make 516 characters, plus the '\r'.
    EXPECT_EQ(lines[4].size(), 516 + 1);
    // The second record starts at 0x00FF with count 0xFF.
    EXPECT_EQ(lines[5].left(6), "00FFFF");
    ASSERT_EQ(readBack(table, path), cmcKcfFile::Ok);
    EXPECT_EQ(target.getByte(0x01FD), image.getByte(0x01FD));
    // 0x01FE lies outside the table, so it keeps the 0x5A fill.
    EXPECT_EQ(target.getByte(0x01FE), 0x5A);
}

TEST_F(KcfFile, RecordsStopAtMultiplesOfTheRecordLength) {
    // Records break at every multiple of 16. 0x05 to 0x24 becomes 0x05 with 11 bytes, 0x10 with 16
    // and 0x20 with 5, then 0x30 takes one byte. {1, 0} ends the table, so 0x40 to 0x4F is never
    // written.
    const mm::Range table[] = {{0x0005, 0x0024}, {0x0030, 0x0030}, {1, 0}, {0x40, 0x4F}};
    ASSERT_EQ(writeImage(table), cmcKcfFile::Ok);
    const QList<QByteArray> lines = readAll(path).split('\n');
    ASSERT_EQ(lines.size(), 4 + 4 + 1);
    EXPECT_EQ(lines[4].left(6), "00050B");
    EXPECT_EQ(lines[5].left(6), "001010");
    EXPECT_EQ(lines[6].left(6), "002005");
    EXPECT_EQ(lines[7].left(6), "003001");
}

TEST_F(KcfFile, PlainFormatHasNoLabelAndNoMapRevision) {
    cmcKcfFile writer;
    writer.setImage(image);
    writer.setFormatVersion(0);
    writer.setComment("A\nB");
    ASSERT_EQ(writer.write(path, Small), cmcKcfFile::Ok);
    // With format version 0 the model line is zeros and the comment has no "Comment=" label. The
    // newline in the comment becomes a space, and EtcData is written as 0000.
    EXPECT_TRUE(readAll(path).startsWith("00000000\r\n#A B\r\n#EtcData=0000\r\n000010"));
}

struct CraftedCase {
    const char* name;
    QByteArray text;
    int expected;
};

const QByteArray Model = "32500001\n";
// Header.mid(9) below drops this 9-byte model line and keeps the rest of the header.
const QByteArray Header = Model + "#Comment=x\n#MapRev=1\n#EtcData=00AB\n";
const QByteArray Rec0 = record(0x0000, 16) + "\n";
const QByteArray Rec1 = record(0x0010, 16) + "\n";

// The two long-line cases set the limit: a line of 766 characters before CRLF is read, 767 is
// refused. EtcData 00AA and 00A8 are refused, as the case names say.
const CraftedCase CraftedCases[] = {
    {"complete", Header + Rec0 + Rec1, cmcKcfFile::Ok},
    {"records in any order", Header + Rec1 + Rec0, cmcKcfFile::Ok},
    {"lower-case data", Header + Rec0 + record(0x0010, 16, 'a') + "\n", cmcKcfFile::Ok},
    {"no map revision line", Model + "#EtcData=00AB\n" + Rec0 + Rec1, cmcKcfFile::Ok},
    {"header after the records", Header + Rec0 + Rec1 + "#MapRev=7\n", cmcKcfFile::Ok},
    {"model 3251", "32510001\n" + Header.mid(9) + Rec0 + Rec1, cmcKcfFile::Model},
    {"version 2", "32500002\n" + Header.mid(9) + Rec0 + Rec1, cmcKcfFile::Extra},
    {"map revision 2", Model + "#MapRev=2\n#EtcData=00AB\n" + Rec0 + Rec1, cmcKcfFile::MapRev},
    {"letter in the model line", "3250000A\n" + Header.mid(9) + Rec0, cmcKcfFile::Format},
    {"nine-character model line", "325000001\n" + Header.mid(9) + Rec0, cmcKcfFile::Format},
    {"empty file", "", cmcKcfFile::Format},
    {"blank line among records", Header + Rec0 + "\n" + Rec1, cmcKcfFile::Format},
    {"blank line with crlf", Header + Rec0 + "\r\n" + Rec1, cmcKcfFile::Format},
    {"last line without end", Header + Rec0 + Rec1.chopped(1), cmcKcfFile::Format},
    {"count disagrees", Header + Rec0 + record(0x0010, 16).chopped(2) + "\n", cmcKcfFile::Format},
    {"not hexadecimal", Header + Rec0 + "0010103G" + QByteArray(30, '0') + "\n",
     cmcKcfFile::Format},
    {"record too short", Header + "000000\n", cmcKcfFile::Format},
    {"overlong line", Header + Rec0 + "#" + QByteArray(900, 'x') + "\n" + Rec1, cmcKcfFile::Format},
    {"longest line with crlf", Header + Rec0 + "#" + QByteArray(765, 'x') + "\r\n" + Rec1,
     cmcKcfFile::Ok},
    {"one more with crlf", Header + Rec0 + "#" + QByteArray(766, 'x') + "\r\n" + Rec1,
     cmcKcfFile::Format},
    {"one record missing", Header + Rec0, cmcKcfFile::Coverage},
    {"no records", Header, cmcKcfFile::Coverage},
    {"record crossing the covered end", Header + Rec0 + record(0x001A, 16) + "\n",
     cmcKcfFile::Data},
    {"record outside the image", Header + Rec0 + Rec1 + record(0x912F, 2) + "\n", cmcKcfFile::Data},
    {"no EtcData line", Model + "#MapRev=1\n" + Rec0 + Rec1, cmcKcfFile::EtcData},
    {"EtcData check bits wrong", Model + "#EtcData=00AA\n" + Rec0 + Rec1, cmcKcfFile::EtcData},
    {"EtcData without flag b", Model + "#EtcData=00A8\n" + Rec0 + Rec1, cmcKcfFile::EtcData},
};

class KcfCrafted : public KcfFile, public testing::WithParamInterface<CraftedCase> {};

TEST_P(KcfCrafted, GivesItsCodeAndAFailureLeavesTheImageAlone) {
    putFile(path, GetParam().text);
    const int code = readBack(Small, path);
    EXPECT_EQ(code, GetParam().expected);
    const uint8_t first = target.getByte(0x0000);
    const uint8_t last = target.getByte(0x001F);
    // The lower-case case fills the second record with 0xAA, so the last byte may be 0x33 or 0xAA.
    if (code == cmcKcfFile::Ok) {
        EXPECT_EQ(first, 0x33);
        EXPECT_TRUE(last == 0x33 || last == 0xAA);
    } else {
        // Any failure must leave the whole target at its 0x5A fill, with no partly loaded records.
        EXPECT_EQ(first, 0x5A);
        EXPECT_EQ(last, 0x5A);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, KcfCrafted, testing::ValuesIn(CraftedCases), [](const auto& info) {
    // Case names may contain only letters and digits, so every other character becomes '_'.
    QByteArray name = info.param.name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name.toStdString();
});

TEST_F(KcfFile, ReaderUsedAgainForgetsTheLastFilesHeader) {
    target.resize(mm::ImageSize);
    cmcKcfFile reader;
    reader.setImage(target);
    cmcKcfDocument::prepareReader(reader);
    putFile(path, Model + "#MapRev=2\n#EtcData=00AB\n" + Rec0 + Rec1);
    // The first file fails on its map revision. The second read must not carry that revision or
    // that failure over.
    EXPECT_EQ(reader.read(path, Small), cmcKcfFile::MapRev);
    putFile(path, Model + "#EtcData=001A\n" + Rec0 + Rec1);
    EXPECT_EQ(reader.read(path, Small), cmcKcfFile::Ok);
    // The second file has no MapRev line, so the reader reports -1.
    EXPECT_EQ(reader.mapRevision(), -1);
    EXPECT_EQ(reader.decodedEtcData(), 1);
}

TEST_F(KcfFile, MissingFileGivesCodeOneAndForgetsTheLastFile) {
    EXPECT_EQ(readBack(Small, dir.filePath("none.kcf")), cmcKcfFile::FileOpen);
    putFile(path, Header + Rec0 + Rec1);
    target.resize(mm::ImageSize);
    cmcKcfFile reader;
    reader.setImage(target);
    cmcKcfDocument::prepareReader(reader);
    ASSERT_EQ(reader.read(path, Small), cmcKcfFile::Ok);
    // A failed open also drops the records of the earlier file. Coverage is then missing and the
    // header values are reset.
    EXPECT_EQ(reader.read(dir.filePath("none.kcf"), nullptr), cmcKcfFile::FileOpen);
    EXPECT_EQ(reader.checkCoverage(Small), cmcKcfFile::Coverage);
    EXPECT_EQ(reader.mapRevision(), -1);
    EXPECT_EQ(reader.decodedEtcData(), 0);
}

TEST_F(KcfFile, ModelCheckDecidesAndItsCodeIsReported) {
    putFile(path, Header + Rec0 + Rec1);
    cmcKcfFile reader;
    reader.setImage(target);
    cmcKcfDocument::prepareReader(reader);
    // The check gets the file's model and version. It returns false for "32500001" because the
    // version is 1, not 0, and the code it sets becomes the result of read.
    reader.setModelCheck(
        [](void*, uint32_t model, uint32_t version, int32_t* code) {
            *code = cmcKcfFile::Newer;
            return model == 0x3250 && version == 0;
        },
        nullptr);
    EXPECT_EQ(reader.read(path, Small), cmcKcfFile::Newer);
}

// A device that fails after the model line.
class BrokenDevice : public QIODevice {
public:
    BrokenDevice() { open(QIODevice::ReadOnly); }
    // The claimed size of 1000 promises far more than the nine bytes the device ever gives.
    qint64 size() const override { return 1000; }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        // Only the first read, at position 0 with room for nine bytes, succeeds. Every later read
        // fails.
        if (pos() >= 9 || maxSize < 9)
            return -1;
        memcpy(data, "32500001\n", 9);
        return 9;
    }
    qint64 writeData(const char*, qint64) override { return -1; }
};

TEST_F(KcfFile, FailingDeviceGivesCodeTwo) {
    target.resize(mm::ImageSize);
    cmcKcfFile reader;
    reader.setImage(target);
    cmcKcfDocument::prepareReader(reader);
    BrokenDevice device;
    // A read error in the middle of the stream gives FileAccess rather than a format code.
    EXPECT_EQ(reader.read(device, Small), cmcKcfFile::FileAccess);
}

TEST_F(KcfFile, FailedSaveKeepsTheFileItWasReplacing) {
    putFile(path, "old content");
    EXPECT_EQ(writeImage(mm::ReadRanges, 16), cmcKcfFile::Ok);
    const QByteArray good = readAll(path);
    image.setByte(0, 0xEE);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of killing the test
    // process.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // 4096 bytes is too small for the whole receiver area, so the second save fails partway.
    small.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &small);
    const int code = writeImage(mm::ReadRanges, 16);
    // The limit is restored before any assertion, so a failure cannot leave it lowered.
    setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_EQ(code, cmcKcfFile::FileAccess);
    // The failed save keeps the earlier file intact and leaves no other file in the folder.
    EXPECT_EQ(readAll(path), good);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"a.kcf"});
    path = dir.filePath("no/such/folder/a.kcf");
    // A folder that does not exist gives FileOpen.
    EXPECT_EQ(writeImage(mm::ReadRanges, 16), cmcKcfFile::FileOpen);
}

TEST_F(KcfFile, MessagesGoToTheHandler) {
    QByteArrayList shown;
    cmcKcfFile reader;
    reader.setImage(target);
    reader.setMessageHandler(
        [](void* context, const QByteArray& text) {
            static_cast<QByteArrayList*>(context)->append(text);
        },
        &shown);
    // report returns the code it is given. Ok shows nothing, and code 11 adds no message either.
    EXPECT_EQ(reader.report(cmcKcfFile::Ok), 0);
    EXPECT_EQ(reader.report(11), 11);
    EXPECT_EQ(reader.read(dir.filePath("none.kcf"), nullptr), cmcKcfFile::FileOpen);
    // Coverage is shown as the not-enough-data message.
    EXPECT_EQ(reader.report(cmcKcfFile::Coverage), cmcKcfFile::Coverage);
    EXPECT_EQ(shown, QByteArrayList({"File error.\n\nCannot open the file.",
                                     "File error.\n\nThere is not enough data."}));
}

TEST_F(KcfFile, CoverageTableEndsAtTheFirstInvalidPair) {
    putFile(path, Header + Rec0 + Rec1);
    target.resize(mm::ImageSize);
    cmcKcfFile reader;
    reader.setImage(target);
    cmcKcfDocument::prepareReader(reader);
    ASSERT_EQ(reader.read(path, nullptr), cmcKcfFile::Ok);
    // 0x9000 to 0x9130 lies past the image, so the table ends at that pair. {0x20, 0x2F} is never
    // checked, and the result is Ok.
    const mm::Range pastImage[] = {{0, 0x1F}, {0x9000, 0x9130}, {0x20, 0x2F}};
    EXPECT_EQ(reader.checkCoverage(pastImage), cmcKcfFile::Ok);
    const mm::Range more[] = {{0, 0x2F}, {1, 0}};
    // 0x20 to 0x2F was never loaded, so the check gives Coverage.
    EXPECT_EQ(reader.checkCoverage(more), cmcKcfFile::Coverage);
    const mm::Range less[] = {{0, 0x0F}, {1, 0}};
    // Loaded bytes past 0x0F lie outside this table, so the check gives Data.
    EXPECT_EQ(reader.checkCoverage(less), cmcKcfFile::Data);
    EXPECT_TRUE(reader.isLoaded(0x1F));
    EXPECT_FALSE(reader.isLoaded(0x20));
}

} // namespace
