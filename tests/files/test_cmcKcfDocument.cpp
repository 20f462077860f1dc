// SPDX-License-Identifier: GPL-3.0-or-later
#include "MemoryMap.h"
#include "cmcEeprom.h"
#include "cmcKcfDocument.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstring>
#include <gtest/gtest.h>

namespace {

// The receiver area holds the low byte of each address, and the comment has a tab, a DEL and
// trailing spaces. The document is filled with 0x77 so each test can see whether open changed it.
class KcfDocument : public testing::Test {
protected:
    void SetUp() override {
        image.resize(mm::ImageSize);
        for (int a = 0; a < mm::ReceiverSize; ++a)
            image.setByte(a, static_cast<uint8_t>(a));
        image.setByte(mm::FormatRevision, 1);
        image.writeBlock(mm::Signature, reinterpret_cast<const uint8_t*>(mm::SignatureText),
                         mm::SignatureSize);
        image.writeBlock(mm::Comment, reinterpret_cast<const uint8_t*>("My\tscanner  \x7F  "),
                         mm::CommentSize);
        image.setByte(mm::BankIndexBase, 0x12);
        path = dir.filePath("d.kcf");
        document.resize(mm::ImageSize);
        document.fill(0x77);
    }

    // Open loads into document and sets destination. Its messages pass through collect into shown.
    int open() { return cmcKcfDocument::open(path, document, destination, messages); }

    // The context is the list passed beside collect in messages.
    static void collect(void* context, const QByteArray& text) {
        static_cast<QByteArrayList*>(context)->append(text);
    }

    QTemporaryDir dir;
    QString path;
    cmcEeprom image;
    cmcEeprom document;
    int destination = -1;
    QByteArrayList shown;
    cmcKcfDocument::Messages messages{collect, &shown};
};

TEST_F(KcfDocument, CommentIsPrintableAndTrimmed) {
    // Only "My scanner" survives: the tab comes out as one space, and the DEL and the spaces
    // around it do not reach the end.
    EXPECT_EQ(cmcKcfDocument::commentOf(image), "My scanner");
}

TEST_F(KcfDocument, SavedFileOpensAsTheReceiverAreaWithItsDestination) {
    // The image is written with destination 11. Opening the file must give back that destination
    // and the whole receiver area.
    ASSERT_EQ(cmcKcfDocument::write(path, image, 11, messages), 0);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file starts with the model line, the trimmed comment and the map revision, each ending
    // in CRLF.
    EXPECT_TRUE(file.readAll().startsWith("32500001\r\n#Comment=My scanner\r\n#MapRev=1\r\n"));
    ASSERT_EQ(open(), 0);
    EXPECT_EQ(destination, 11);
    EXPECT_TRUE(std::memcmp(document.bytes(), image.bytes(), mm::ReceiverSize) == 0);
    // Open leaves this byte 0, not the 0x12 of the image or the 0x77 fill.
    EXPECT_EQ(document.getByte(mm::BankIndexBase), 0); // never stored in a file
    EXPECT_TRUE(shown.isEmpty());
}

// Before saving, one byte at address is overwritten with value; name becomes the test's name.
struct Spoil {
    const char* name;
    int address;
    uint8_t value;
};

class KcfDocumentRefused : public KcfDocument, public testing::WithParamInterface<Spoil> {};

TEST_P(KcfDocumentRefused, ImageFailingTheFormatCheckIsIllegalData) {
    image.setByte(GetParam().address, GetParam().value);
    // Messages are not passed here, so only the open step's message reaches shown.
    ASSERT_EQ(cmcKcfDocument::write(path, image, 6), 0);
    const cmcEeprom before = document;
    EXPECT_EQ(open(), 8);
    // A refused file must leave the document unchanged and the destination at -1. Open returns 8
    // and shows one message.
    EXPECT_TRUE(document == before);
    EXPECT_EQ(destination, -1);
    EXPECT_EQ(shown, QByteArrayList{"File error.\n\nIllegal data."});
}

INSTANTIATE_TEST_SUITE_P(Cases, KcfDocumentRefused,
                         testing::Values(Spoil{"revision2", mm::FormatRevision, 2},
                                         Spoil{"signature", mm::Signature + 15, '4'}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KcfDocument, FormatRevisionZeroIsAccepted) {
    // Revision 0 is accepted as well as the 1 written by SetUp.
    image.setByte(mm::FormatRevision, 0);
    ASSERT_EQ(cmcKcfDocument::write(path, image, 0), 0);
    EXPECT_EQ(open(), 0);
    EXPECT_EQ(destination, 0);
}

TEST_F(KcfDocument, FileLackingARecordIsNotEnoughData) {
    ASSERT_EQ(cmcKcfDocument::write(path, image, 6), 0);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray text = file.readAll();
    file.close();
    // The index plus 2 is the start of the record line at 0x0100. Forty bytes are that line: 4
    // address digits, 2 count digits, 32 data digits and CRLF.
    text.remove(text.indexOf("\r\n0100") + 2, 40); // the record at 0x0100
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();
    // A missing record makes open return 7 with the not-enough-data message.
    EXPECT_EQ(open(), 7);
    EXPECT_EQ(shown, QByteArrayList{"File error.\n\nThere is not enough data."});
}

} // namespace
