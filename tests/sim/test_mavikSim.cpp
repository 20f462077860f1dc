// SPDX-License-Identifier: GPL-3.0-or-later
#include "MemoryMap.h"
#include "SimRun.h"
#include "cmcCloneFrame.h"
#include "cmcDefaultImages.h"
#include "cmcKcfDocument.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using F = cmcCloneFrame;

// One data frame carries 32 bytes of the receiver area.
constexpr int ReceiverFrames = mm::ReceiverSize / 32;

QByteArray request(uint8_t command) {
    // Every request carries the model number that the information test expects back in the reply.
    return F::request(command, 0x3250, 0);
}

QByteArray speedSwitch() {
    return F::hexTextToBytes(F::speedSwitchScript(0x3250).mid(12));
}

// The data frames of a read turned back into a receiver area, and the frame count that the
// end-of-data frame claims.
struct ReadBack {
    // Sized to the whole image, though a read fills only the blocks that arrive.
    cmcEeprom image;
    QList<int> addresses;
    QList<QByteArray> badPayloads;
    // Addresses are kept in arrival order.
    QByteArray endPayload;
};

// Only frames addressed to the program count, which skips the echo of the request. An end-of-data
// frame gives its payload, a block that fails to decode goes into badPayloads, and each good block
// is written at its address.
ReadBack readBack(const QByteArray& answer) {
    ReadBack result;
    result.image.resize(mm::ImageSize);
    for (const QByteArray& bytes : SimRun::framesOf(answer)) {
        const auto frame = F::parse(bytes);
        if (!frame || frame->to != F::ProgramAddress)
            continue;
        if (frame->command == F::EndOfData) {
            result.endPayload = frame->payload;
            continue;
        }
        const auto block = F::decodeData(frame->payload);
        if (!block) {
            result.badPayloads.append(frame->payload);
            continue;
        }
        result.addresses.append(block->address);
        result.image.writeBlock(block->address,
                                reinterpret_cast<const uint8_t*>(block->bytes.constData()),
                                int32_t(block->bytes.size()));
    }
    return result;
}

cmcEeprom defaultImage(int destination) {
    cmcEeprom image;
    image.resize(mm::ImageSize);
    // Only the first ReceiverSize bytes come from the destination's default image.
    image.writeBlock(0, cmcDefaultImages::image(destination).bytes(), mm::ReceiverSize);
    return image;
}

bool sameReceiverArea(const cmcEeprom& a, const cmcEeprom& b) {
    // Compares just the receiver area, the part the read and write frames cover.
    return std::equal(a.bytes(), a.bytes() + mm::ReceiverSize, b.bytes());
}

// Builds a write request followed by one 32-byte data frame per block, from address 0 to the
// receiver area's end: ReceiverFrames + 1 frames in all.
QByteArray writeFrames(const cmcEeprom& image) {
    QByteArray out = request(F::WriteRequest);
    for (int address = 0; address < mm::ReceiverSize; address += 32)
        out += F::dataFrame(F::ReceiverAddress, F::ProgramAddress, address, image.bytes() + address,
                            32);
    return out;
}

class MavikSim : public testing::Test {
protected:
    // QProcess needs an application object, made once for the whole run. Its argc and argv are
    // static because they must stay valid as long as the application object lives.
    static void SetUpTestSuite() {
        if (!QCoreApplication::instance())
            new QCoreApplication(argc, argv);
    }
    static inline int argc = 1;
    static inline char arg0[] = "test";
    static inline char* argv[] = {arg0, nullptr};
};

TEST_F(MavikSim, AnswersTheInformationRequestWithTheRecord) {
    SimRun sim({"--destination", "3", "--expansion", "1", "--cellular", "1"});
    ASSERT_TRUE(sim.started());
    const QByteArray sent = request(F::InfoRequest);
    // Collects the echo and one answer frame. The part after the echo, less its frame end, is
    // decoded.
    const QByteArray answer = sim.exchange(sent, 1);
    ASSERT_TRUE(answer.startsWith(sent));
    const auto info = F::decodeInfoReply(answer.mid(sent.size()).chopped(1));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->model, 0x3250u);
    EXPECT_EQ(info->version, 1u);
    // The record is 35 bytes and its first byte gives that length; its last ten bytes are all
    // 0xFF.
    ASSERT_EQ(info->information.size(), 35);
    EXPECT_EQ(info->information[0], 35);
    EXPECT_EQ(info->information[1], 0);
    EXPECT_EQ(uint8_t(info->information[18]), 0x33);
    EXPECT_EQ(info->information.mid(25), QByteArray(10, char(0xFF)));
}

TEST_F(MavikSim, ReadsOutTheWholeReceiverAreaInBlocks) {
    SimRun sim({"--destination", "11"});
    ASSERT_TRUE(sim.started());
    const ReadBack read = readBack(sim.read(request(F::ReadRequest)));
    // The read brings every block once, from 0 up to 0x6E40.
    ASSERT_EQ(read.addresses.size(), ReceiverFrames);
    EXPECT_EQ(read.addresses.first(), 0);
    EXPECT_EQ(read.addresses.last(), 0x6E40);
    EXPECT_EQ(read.endPayload, QByteArray("Vemo Inc.73"));
    EXPECT_TRUE(sameReceiverArea(read.image, defaultImage(11)));
}

TEST_F(MavikSim, KeepsAnAcceptedWriteAndSavesIt) {
    QTemporaryDir dir;
    const QString saved = dir.filePath("written.kcf");
    SimRun sim({"--save-written", saved});
    ASSERT_TRUE(sim.started());
    cmcEeprom image = defaultImage(6);
    image.writeBlock(mm::Comment, reinterpret_cast<const uint8_t*>("Written by test "), 16);
    image.setByte(0x1234, 0x5A);
    sim.send(writeFrames(image));
    // Drains the echo of the request and every data frame before the end-of-data frame is sent.
    sim.receive(ReceiverFrames + 1);
    // With the right count, the receiver answers result 0.
    const QByteArray result = sim.exchange(
        F::endOfDataFrame(F::ReceiverAddress, F::ProgramAddress, true, ReceiverFrames), 1);
    EXPECT_TRUE(result.endsWith(F::writeResult(0)));

    const ReadBack read = readBack(sim.read(request(F::ReadRequest)));
    // The written image is found both in the simulator's memory and in the saved file, which keeps
    // destination 6.
    EXPECT_TRUE(sameReceiverArea(read.image, image));
    cmcEeprom file;
    int destination = -1;
    ASSERT_EQ(cmcKcfDocument::open(saved, file, destination), 0);
    EXPECT_TRUE(sameReceiverArea(file, image));
    EXPECT_EQ(destination, 6);
}

TEST_F(MavikSim, RefusesAWriteWithAWrongCountAndKeepsItsMemory) {
    SimRun sim({});
    ASSERT_TRUE(sim.started());
    cmcEeprom image = defaultImage(6);
    image.setByte(0x0100, 0x42);
    sim.send(writeFrames(image));
    sim.receive(ReceiverFrames + 1);
    // Claims one more frame than was sent, so the receiver answers result 1 and its memory stays
    // the default.
    const QByteArray result = sim.exchange(
        F::endOfDataFrame(F::ReceiverAddress, F::ProgramAddress, true, ReceiverFrames + 1), 1);
    EXPECT_TRUE(result.endsWith(F::writeResult(1)));
    const ReadBack read = readBack(sim.read(request(F::ReadRequest)));
    EXPECT_TRUE(sameReceiverArea(read.image, defaultImage(6)));
}

TEST_F(MavikSim, HearsOnlyAtTheSpeedItListensAt) {
    SimRun sim({});
    ASSERT_TRUE(sim.started());
    const QByteArray info = request(F::InfoRequest);
    // The speed-switch script gets only its echo back, no answer frame.
    EXPECT_EQ(sim.exchange(speedSwitch(), 0), speedSwitch());
    // Still at 9600 on the program's side: the receiver hears noise and stays quiet.
    EXPECT_EQ(sim.exchange(info, 1, 500), info);
    sim.setSpeed(B38400);
    // At 38400 both the echo and the answer arrive: two frames.
    EXPECT_EQ(SimRun::framesOf(sim.exchange(info, 1)).size(), 2);
}

TEST_F(MavikSim, ServesAndSavesCloneFiles) {
    QTemporaryDir dir;
    const QString path = dir.filePath("in.kcf");
    cmcEeprom image = defaultImage(2);
    image.setByte(0x0042, 0x99);
    ASSERT_EQ(cmcKcfDocument::write(path, image, 2), 0);
    SimRun sim({"--image", path});
    ASSERT_TRUE(sim.started());
    const QByteArray info = sim.exchange(request(F::InfoRequest), 1);
    // The low four bits of the 18th byte from the answer's end carry the file's destination, 2.
    EXPECT_EQ(uint8_t(info.at(info.size() - 18)) & 0x0F, 2);
    const ReadBack read = readBack(sim.read(request(F::ReadRequest)));
    EXPECT_TRUE(sameReceiverArea(read.image, image));
}

struct InformationFault {
    const char* name;
    int frameEnds;
    // frameEnds is how many frame ends receive waits for; check judges what arrived.
    std::function<void(const QByteArray& sent, const QByteArray& answer)> check;
};

TEST_F(MavikSim, InformationFaults) {
    const InformationFault faults[] = {
        {"no-echo", 1,
         [](const QByteArray& sent, const QByteArray& answer) {
             // no-echo: the answer starts with the reply itself, which still decodes.
             EXPECT_FALSE(answer.startsWith(sent));
             EXPECT_TRUE(F::decodeInfoReply(answer.chopped(1)));
         }},
        {"bad-echo", 2,
         [](const QByteArray& sent, const QByteArray& answer) {
             // bad-echo: the echo matches the sent frame except in its last byte.
             EXPECT_EQ(answer.left(sent.size() - 1), sent.chopped(1));
             EXPECT_NE(answer[sent.size() - 1], sent.back());
         }},
        {"silent", 1,
         [](const QByteArray& sent, const QByteArray& answer) { EXPECT_EQ(answer, sent); }},
        {"wrong-model", 2,
         [](const QByteArray& sent, const QByteArray& answer) {
             EXPECT_EQ(F::decodeInfoReply(answer.mid(sent.size()).chopped(1))->model, 0x3260u);
         }},
        {"wrong-version", 2,
         [](const QByteArray& sent, const QByteArray& answer) {
             EXPECT_EQ(F::decodeInfoReply(answer.mid(sent.size()).chopped(1))->version, 2u);
         }},
        {"bad-record", 2,
         [](const QByteArray& sent, const QByteArray& answer) {
             const QByteArray record =
                 F::decodeInfoReply(answer.mid(sent.size()).chopped(1))->information;
             // bad-record: the record's first byte no longer matches its length.
             EXPECT_NE(record[0], record.size());
         }},
    };
    for (const InformationFault& fault : faults) {
        SCOPED_TRACE(fault.name);
        SimRun sim({"--fault", fault.name});
        ASSERT_TRUE(sim.started());
        const QByteArray sent = request(F::InfoRequest);
        sim.send(sent);
        // The 500 ms limit keeps faults that send fewer frame ends, such as silent, from waiting
        // the full 5 s.
        fault.check(sent, sim.receive(fault.frameEnds, 500));
    }
}

struct ReadFault {
    const char* name;
    std::function<void(const ReadBack& read)> check;
};

TEST_F(MavikSim, ReadFaults) {
    const ReadFault faults[] = {
        {"bad-checksum",
         [](const ReadBack& read) {
             // Exactly one block fails to decode under this fault.
             ASSERT_EQ(read.badPayloads.size(), 1);
             EXPECT_TRUE(read.badPayloads[0].startsWith("00A020"));
         }},
        {"lowercase-hex",
         [](const ReadBack& read) {
             ASSERT_EQ(read.badPayloads.size(), 1);
             EXPECT_TRUE(read.badPayloads[0].startsWith("00a020"));
         }},
        {"missing-block",
         [](const ReadBack& read) {
             EXPECT_FALSE(read.addresses.contains(0x00A0));
             // The block at 0x00A0 is missing, and the end payload claims the count actually sent,
             // one less.
             EXPECT_EQ(read.endPayload, F::endOfDataPayload(true, ReceiverFrames - 1));
         }},
        {"bad-count",
         [](const ReadBack& read) {
             EXPECT_EQ(read.addresses.size(), ReceiverFrames);
             // All blocks arrive, but the end payload claims one more.
             EXPECT_EQ(read.endPayload, F::endOfDataPayload(true, ReceiverFrames + 1));
         }},
        {"outside-image",
         [](const ReadBack& read) {
             // An extra block at the first address past the image arrives, and the claimed count
             // includes it.
             EXPECT_TRUE(read.addresses.contains(mm::ImageSize));
             EXPECT_EQ(read.endPayload, F::endOfDataPayload(true, ReceiverFrames + 1));
         }},
        {"no-signature",
         [](const ReadBack& read) {
             EXPECT_EQ(read.addresses.size(), ReceiverFrames);
             // The image reads back whole but fails the format check when called with true and
             // passes it with false.
             EXPECT_FALSE(read.image.formatAccepted(true));
             EXPECT_TRUE(read.image.formatAccepted(false));
         }},
    };
    for (const ReadFault& fault : faults) {
        SCOPED_TRACE(fault.name);
        SimRun sim({"--fault", fault.name});
        ASSERT_TRUE(sim.started());
        const QByteArray answer = sim.read(request(F::ReadRequest));
        const ReadBack read = readBack(answer);
        // Every read fault still ends with an end-of-data frame.
        EXPECT_FALSE(read.endPayload.isEmpty());
        fault.check(read);
    }
}

TEST_F(MavikSim, WriteNakRefusesEveryWrite) {
    SimRun sim({"--fault", "write-nak"});
    ASSERT_TRUE(sim.started());
    sim.send(writeFrames(defaultImage(6)));
    sim.receive(ReceiverFrames + 1);
    const QByteArray result = sim.exchange(
        F::endOfDataFrame(F::ReceiverAddress, F::ProgramAddress, true, ReceiverFrames), 1);
    // Under write-nak, even a write with the right count gets result 1.
    EXPECT_TRUE(result.endsWith(F::writeResult(1)));
}

TEST_F(MavikSim, HangUpCutsAReadHalfway) {
    SimRun sim({"--fault", "hang-up"});
    ASSERT_TRUE(sim.started());
    const QByteArray sent = request(F::InfoRequest);
    // The information exchange still works; the hang-up comes during the read.
    EXPECT_EQ(SimRun::framesOf(sim.exchange(sent, 1)).size(), 2);
    const ReadBack read = readBack(sim.read(request(F::ReadRequest)));
    EXPECT_TRUE(sim.hungUp());
    // No end-of-data frame arrives, and between one block and half of them do.
    EXPECT_TRUE(read.endPayload.isEmpty());
    // What was still in the terminal's buffers when the line went dead is lost with it.
    EXPECT_GT(read.addresses.size(), 0);
    EXPECT_LE(read.addresses.size(), ReceiverFrames / 2);
    // The simulator exits with code 0 after hanging up.
    EXPECT_EQ(sim.waitForExit(3000), 0);
}

TEST_F(MavikSim, HangUpCutsAWriteHalfway) {
    SimRun sim({"--fault", "hang-up"});
    ASSERT_TRUE(sim.started());
    sim.send(writeFrames(defaultImage(6)));
    const QByteArray echo = sim.receive(ReceiverFrames + 1);
    EXPECT_TRUE(sim.hungUp());
    // At most the request's echo and half the data frames come back before the line dies.
    EXPECT_LE(echo.count(char(0xFD)), ReceiverFrames / 2 + 1);
    EXPECT_EQ(sim.waitForExit(3000), 0);
}

TEST_F(MavikSim, OnceEndsAfterOneOperationAndRemovesItsLink) {
    QTemporaryDir dir;
    const QString link = dir.filePath("kx44");
    SimRun sim({"--once", "--link", link});
    ASSERT_TRUE(sim.started());
    // The link points at the device. After one operation the simulator keeps running until the
    // test closes its end, then exits with code 0 and removes the link.
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), QString::fromLocal8Bit(sim.device()));
    EXPECT_EQ(SimRun::framesOf(sim.exchange(request(F::InfoRequest), 1)).size(), 2);
    EXPECT_EQ(sim.waitForExit(500), -1);
    sim.closeLine();
    EXPECT_EQ(sim.waitForExit(3000), 0);
    EXPECT_FALSE(QFileInfo::exists(link));
}

TEST_F(MavikSim, RefusesCommandLinesOutsideItsUsage) {
    const QStringList lines[] = {{"--fault", "unknown"},
                                 {"--destination", "16"},
                                 {"--expansion", "2"},
                                 {"--destination", "1", "--image", "x.kcf"},
                                 {"--link"}};
    for (const QStringList& arguments : lines) {
        SimRun sim(arguments);
        // A refused command line yields no device path, so started() is false, and the exit code
        // is 64 each time.
        EXPECT_FALSE(sim.started()) << arguments.join(' ').toStdString();
        EXPECT_EQ(sim.waitForExit(3000), 64);
    }
}

} // namespace
