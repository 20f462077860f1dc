// SPDX-License-Identifier: GPL-3.0-or-later
#include "cmcCloneFrame.h"

#include <QList>
#include <gtest/gtest.h>

namespace {

// Each int is narrowed to one char, so frames can be written as lists of byte values such as 0xFE
// and compared directly with what the frame functions return.
QByteArray bytes(std::initializer_list<int> values) {
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}

using F = cmcCloneFrame;

TEST(cmcCloneFrame, RequestsCarryModelAndIdentifierHighFirst) {
    // With model 0x3250 and identifier 0 the frame is two 0xFE bytes, the addresses 0xEE and 0xEF,
    // the command byte, then 0x32 0x50 and 0x00 0x00: each 16-bit field goes high byte first, and
    // 0xFD closes the frame.
    EXPECT_EQ(F::request(F::InfoRequest, 0x3250, 0),
              bytes({0xFE, 0xFE, 0xEE, 0xEF, 0xE0, 0x32, 0x50, 0x00, 0x00, 0xFD}));
    EXPECT_EQ(F::request(F::WriteRequest, 0x1234, 0xABCD),
              bytes({0xFE, 0xFE, 0xEE, 0xEF, 0xE3, 0x12, 0x34, 0xAB, 0xCD, 0xFD}));
    // The fourth argument adds leading 0xFE bytes: 12 extra plus the usual 2 gives the 14 checked
    // below, and the 8 bytes after them make 22 in all.
    const QByteArray withExtra = F::request(F::ReadRequest, 0x3250, 0, 12);
    EXPECT_EQ(withExtra.size(), 22);
    EXPECT_EQ(withExtra.left(14), QByteArray(14, char(0xFE)));
    EXPECT_EQ(withExtra.mid(14), bytes({0xEE, 0xEF, 0xE2, 0x32, 0x50, 0x00, 0x00, 0xFD}));
}

TEST(cmcCloneFrame, DataFrameIsHexTextWithChecksum) {
    const uint8_t data[2] = {0x01, 0xFD};
    // 0x00 + 0x20 + 0x02 + 0x01 + 0xFD = 0x120, so the checksum is 0xE0.
    EXPECT_EQ(F::dataFrame(0xEE, 0xEF, 0x0020, data, 2),
              bytes({0xFE, 0xFE, 0xEE, 0xEF, 0xE4}) + "00200201FDE0" + bytes({0xFD}));
    uint8_t block[32];
    for (int i = 0; i < 32; ++i)
        block[i] = uint8_t(0xF0 + i);
    // A 32-byte block becomes two hex characters per byte: 4 for the address, 2 for the count, 64
    // for the data and 2 for the checksum give 72. With 5 header bytes and the terminator that
    // makes 78.
    const QByteArray frame = F::dataFrame(0xEE, 0xEF, 0x0020, block, 32);
    EXPECT_EQ(frame.size(), 78);
    // Address 0x0020 gives "0020", the count 32 gives "20" and the first data byte gives "F0".
    EXPECT_EQ(frame.mid(5, 8), "002020F0");
    // block[13] is 0xFD, yet every character checked here is an upper-case hex digit, so that byte
    // appears only as the text "FD" and never as a raw terminator.
    for (char c : frame.mid(5, 72))
        EXPECT_TRUE(QByteArray("0123456789ABCDEF").contains(c));
}

TEST(cmcCloneFrame, EndOfDataCarriesTheFrameCountModulo256) {
    // 883 is 3 * 256 + 115, and 115 is 0x73, so the count modulo 256 follows the fixed text as the
    // two hex digits "73".
    EXPECT_EQ(F::endOfDataFrame(0xEE, 0xEF, true, 883),
              bytes({0xFE, 0xFE, 0xEE, 0xEF, 0xE5}) + "Vemo Inc.73" + bytes({0xFD}));
    // Passing false leaves the count off, so the payload is the fixed text alone.
    EXPECT_EQ(F::endOfDataPayload(false, 883), "Vemo Inc.");
    EXPECT_EQ(F::checkEndOfData("Vemo Inc.73", true, 883), F::EndCheck::Matches);
    // The text is well formed but 0x74 is not 883 modulo 256, so the result is CountDiffers rather
    // than Malformed.
    EXPECT_EQ(F::checkEndOfData("Vemo Inc.74", true, 883), F::EndCheck::CountDiffers);
    // A count is present although the flag says there should be none, so the shape is wrong even
    // though the digits match.
    EXPECT_EQ(F::checkEndOfData("Vemo Inc.73", false, 883), F::EndCheck::Malformed);
    EXPECT_EQ(F::checkEndOfData("Vemo Inx.73", true, 883), F::EndCheck::Malformed);
}

TEST(cmcCloneFrame, SpeedSwitchScript) {
    const QByteArray script = F::speedSwitchScript(0x3250);
    // "(9600,N,8,1)" is 12 characters, which is why the hex text is taken from offset 12.
    ASSERT_TRUE(script.startsWith("(9600,N,8,1)"));
    // The rest of the script decodes to 20 leading 0xFE bytes, then the addresses, command 0xE8,
    // the model high byte first and fixed trailing bytes.
    EXPECT_EQ(F::hexTextToBytes(script.mid(12)),
              QByteArray(20, char(0xFE)) +
                  bytes({0xEE, 0xEF, 0xE8, 0x32, 0x50, 0x00, 0x01, 0x00, 0x00, 0x02, 0x01, 0xFD}));
}

TEST(cmcCloneFrame, HexTextSkipsOtherCharactersAndPadsAnOddDigit) {
    // Case is ignored and characters other than hex digits are skipped. The lone final '0' is
    // padded with a zero low digit, giving 0x00; in "12 3" the same rule turns the '3' into 0x30.
    EXPECT_EQ(F::hexTextToBytes("fe Fe-0"), bytes({0xFE, 0xFE, 0x00}));
    EXPECT_EQ(F::hexTextToBytes("12 3"), bytes({0x12, 0x30}));
    // Text with no hex digits gives an empty array, not a failure.
    EXPECT_EQ(F::hexTextToBytes("xyz"), QByteArray());
}

TEST(cmcCloneFrame, ParsingCollapsesAnyPreamble) {
    const QByteArray frame = F::writeResult(0);
    // The reply carries the addresses in the opposite order to a request (0xEF then 0xEE), and the
    // result code as a single payload byte.
    EXPECT_EQ(frame, bytes({0xFE, 0xFE, 0xEF, 0xEE, 0xE6, 0x00, 0xFD}));
    for (int extra : {0, 1, 7}) {
        // The terminator is dropped, as in frames handed on by scan, and 0, 1 or 7 extra 0xFE
        // bytes are put in front of the two already there. Each variant must give the same fields.
        const auto p = F::parse(QByteArray(extra, char(0xFE)) + frame.chopped(1));
        ASSERT_TRUE(p);
        EXPECT_EQ(p->to, 0xEF);
        EXPECT_EQ(p->from, 0xEE);
        EXPECT_EQ(p->command, 0xE6);
        EXPECT_EQ(p->payload, bytes({0x00}));
    }
    // One 0xFE followed by only two bytes is too short to hold a command.
    EXPECT_FALSE(F::parse(bytes({0xFE, 0xEF, 0xEE})));
    // Without any leading 0xFE the bytes are not taken as a frame.
    EXPECT_FALSE(F::parse(bytes({0xEF, 0xEE, 0xE6, 0x00})));
}

// What scanning a piece of input handed over, where it ended and what it left untaken.
struct Scanned {
    QList<QByteArray> frames;
    F::Scan end = F::Scan::AllTaken;
    QByteArray left;
};

// The caller's frame buffer persists between calls, so a partial frame carries over. received is a
// fresh copy of input. The handler asks scan to stop once stopAfter frames are collected; with the
// default 0 it never does, because the count is at least 1 when it is checked.
Scanned scan(cmcBuff& frame, const QByteArray& input, int stopAfter = 0) {
    cmcBuff received;
    received.append(reinterpret_cast<const uint8_t*>(input.constData()), int32_t(input.size()));
    Scanned out;
    out.end = F::scan(received, frame, [&](const cmcBuff& f) {
        out.frames << QByteArray(reinterpret_cast<const char*>(f.data()), f.size());
        return out.frames.size() != stopAfter;
    });
    // received is left holding whatever scan did not consume, which is what left reports.
    out.left = QByteArray(reinterpret_cast<const char*>(received.data()), received.size());
    return out;
}

TEST(cmcCloneFrame, ScanningKeepsOnePreambleByteAndFramesSplitAcrossReads) {
    const QByteArray reply = F::writeResult(0);
    // A scanned frame is the reply without its first 0xFE and its terminator: exactly one preamble
    // byte is kept.
    const QByteArray single = reply.mid(1).chopped(1);
    cmcBuff frame;
    // The leading junk (0x00, a stray 0xFD and 'A') is dropped and six 0xFE bytes collapse into
    // one. The first four bytes of a second reply wait in frame, so the input still counts as
    // AllTaken.
    const Scanned first = scan(frame, bytes({0x00, 0xFD, 0x41}) + QByteArray(6, char(0xFE)) +
                                          reply.mid(2) + reply.left(4));
    EXPECT_EQ(first.frames, QList<QByteArray>{single});
    EXPECT_EQ(first.end, F::Scan::AllTaken);
    // The remaining bytes of the second reply complete the partial frame held in the same buffer.
    EXPECT_EQ(scan(frame, reply.mid(4)).frames, QList<QByteArray>{single});
}

TEST(cmcCloneFrame, ScanningStopsWhereTheHandlerSays) {
    const QByteArray reply = F::writeResult(0);
    cmcBuff frame;
    // The handler declines after the second frame, so scan returns Stopped and the third reply
    // stays untaken in received.
    const Scanned s = scan(frame, reply + reply + reply, 2);
    EXPECT_EQ(s.frames.size(), 2);
    EXPECT_EQ(s.end, F::Scan::Stopped);
    EXPECT_EQ(s.left, reply);
}

TEST(cmcCloneFrame, ScanningRefusesAFrameLongerThanMaxFrame) {
    // MaxFrame counts the terminator: the longest frame holds MaxFrame - 1 bytes before it.
    const QByteArray longest = bytes({0xFE}) + QByteArray(F::MaxFrame - 2, '0');
    cmcBuff frame;
    EXPECT_EQ(scan(frame, longest + bytes({0xFD})).frames, QList<QByteArray>{longest});
    // Two bytes more puts MaxFrame + 1 bytes before the terminator. Nothing is handed on, scan
    // reports Overflow, and the last '0' and the terminator stay in received.
    const Scanned s = scan(frame, longest + "00" + bytes({0xFD}));
    EXPECT_TRUE(s.frames.isEmpty());
    EXPECT_EQ(s.end, F::Scan::Overflow);
    EXPECT_EQ(s.left, "0" + bytes({0xFD}));
}

struct DataCase {
    const char* payload;
    bool valid;
};

// Lets gtest print each table row as its quoted payload and expected validity.
void PrintTo(const DataCase& c, std::ostream* os) {
    *os << '"' << c.payload << '"' << (c.valid ? " valid" : " invalid");
}

class DecodeData : public testing::TestWithParam<DataCase> {};

TEST_P(DecodeData, AcceptsOnlyWellFormedUpperCasePayloads) {
    EXPECT_EQ(bool(F::decodeData(GetParam().payload)), GetParam().valid) << GetParam().payload;
}

// In "912F01003F", 0x91 + 0x2F + 0x01 + 0x00 + 0x3F = 0x100, which is 0 modulo 256, so it is
// valid. In "00200301FDDF" the sum is also 0 modulo 256, but a count of 3 covers only two data
// bytes. "0000" holds an address and nothing after it.
INSTANTIATE_TEST_SUITE_P(
    Table, DecodeData,
    testing::Values(DataCase{"00200201FDE0", true}, DataCase{"00200201fdE0", false},
                    DataCase{"00200201FDE1", false}, // sum not 0 modulo 256
                    DataCase{"00200301FDDF", false}, // count disagrees with the data
                    DataCase{"00200201FDE", false},  // odd length
                    DataCase{"00200201FGE0", false}, // not a hex digit
                    DataCase{"912F010040", false},   // wrong checksum
                    DataCase{"912F01003F", true}, DataCase{"0000", false}));

TEST(cmcCloneFrame, DecodedDataRoundTrips) {
    uint8_t block[32];
    for (int i = 0; i < 32; ++i)
        block[i] = uint8_t(i * 37);
    // Feeding dataPayload's text back into decodeData must give the same address and all 32 bytes.
    // i * 37 truncated to a byte spreads the data over many values.
    const auto decoded = F::decodeData(F::dataPayload(0x6E40, block, 32));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->address, 0x6E40);
    EXPECT_EQ(decoded->bytes, QByteArray(reinterpret_cast<const char*>(block), 32));
}

TEST(cmcCloneFrame, InformationReply) {
    const QByteArray block = bytes({35, 1, 2});
    const QByteArray frame = F::infoReply(0x3250, 0x0001, block);
    // The reply uses command 0xE1 with the model and version high byte first, followed by the
    // information block unchanged.
    EXPECT_EQ(frame, bytes({0xFE, 0xFE, 0xEF, 0xEE, 0xE1, 0x32, 0x50, 0x00, 0x01, 35, 1, 2, 0xFD}));
    const auto info = F::decodeInfoReply(frame.chopped(1));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->model, 0x3250u);
    EXPECT_EQ(info->version, 1u);
    EXPECT_EQ(info->information, block);

    // Decoding fails when the version's high byte is 0x0A or the model is 0x32A0. It also fails
    // for a reply with another command and for a frame cut short inside the version.
    EXPECT_FALSE(F::decodeInfoReply(F::infoReply(0x3250, 0x0A01, block).chopped(1)));
    EXPECT_FALSE(F::decodeInfoReply(F::infoReply(0x32A0, 0x0001, block).chopped(1)));
    EXPECT_FALSE(F::decodeInfoReply(F::writeResult(0).chopped(1)));
    EXPECT_FALSE(F::decodeInfoReply(bytes({0xFE, 0xEF, 0xEE, 0xE1, 0x32, 0x50, 0x00})));
}

} // namespace
