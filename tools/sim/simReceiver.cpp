// SPDX-License-Identifier: GPL-3.0-or-later
#include "simReceiver.h"

#include "MemoryMap.h"

using F = cmcCloneFrame;

namespace {

// A frame that grows past this many bytes without a terminator is dropped.
constexpr int LongestFrame = 600;
// The number of data frames a full read sends, one per block of the receiver's memory.
constexpr int ReceiverBlocks = mm::ReceiverSize / simReceiver::BlockSize;
constexpr uint8_t FirmwareRevision[] = {0x01, 0x00};
constexpr uint8_t SerialNumber[] = {0x00, 0x12, 0x34, 0x56};

// Also true for an empty array.
bool onlyPreamble(const QByteArray& bytes) {
    for (char byte : bytes)
        if (uint8_t(byte) != F::Preamble)
            return false;
    return true;
}

// The model is read big-endian from the first two bytes; with an identifier the payload must be
// exactly 4 bytes and the identifier zero, while without one any payload of at least 2 bytes whose
// model matches is accepted.
bool isOurRequest(const QByteArray& payload, bool withIdentifier) {
    const int size = withIdentifier ? 4 : 2;
    if (payload.size() < size || (withIdentifier && payload.size() != size))
        return false;
    const uint32_t model = uint8_t(payload[0]) << 8 | uint8_t(payload[1]);
    const uint32_t identifier = withIdentifier ? uint8_t(payload[2]) << 8 | uint8_t(payload[3]) : 0;
    return model == simReceiver::Model && identifier == 0;
}

} // namespace

simReceiver::simReceiver(const cmcEeprom& memory, const Setup& setup)
    : stored(memory), setup(setup) {}

simReceiver::Answer simReceiver::hear(uint8_t byte) {
    // Repeated preambles accumulate, but a preamble after other bytes starts a new frame,
    // discarding the unfinished one.
    if (byte == F::Preamble) {
        if (!onlyPreamble(frame))
            frame.clear();
        frame.append(char(byte));
        return {};
    }
    // Bytes that arrive before any preamble are ignored.
    if (frame.isEmpty())
        return {};
    if (byte != F::Terminator) {
        frame.append(char(byte));
        if (frame.size() > LongestFrame)
            frame.clear();
        return {};
    }
    // The frame is parsed without the terminator, which is never appended, and is cleared whatever
    // the outcome.
    const auto parsed = F::parse(frame);
    frame.clear();
    // Only frames from the program to the receiver are answered; under the Silent fault every
    // frame is dropped unanswered.
    if (!parsed || parsed->to != F::ReceiverAddress || parsed->from != F::ProgramAddress ||
        faulty(simFault::Silent))
        return {};
    return handle(*parsed);
}

simReceiver::Answer simReceiver::handle(const cmcCloneFrame::Parsed& frame) {
    switch (frame.command) {
    case F::SpeedSwitch:
        // Once switched, the fast state stays on until a read request or the end of a write clears
        // it.
        fast = fast || isOurRequest(frame.payload, false);
        return {};
    case F::InfoRequest:
        return isOurRequest(frame.payload, true) ? answerInformation() : Answer{};
    case F::ReadRequest:
        if (!isOurRequest(frame.payload, true))
            return {};
        fast = false;
        return answerRead();
    case F::WriteRequest:
        // A write starts from a copy of the stored memory, so blocks the program does not send
        // keep their stored contents; a request for another model leaves the current write state
        // as it was.
        if (isOurRequest(frame.payload, true)) {
            writing = true;
            writeSpoilt = false;
            writtenFrames = 0;
            incoming = stored;
        }
        return {};
    case F::Data:
        // Data and end-of-data frames are ignored unless a write is in progress.
        return writing ? takeData(frame.payload) : Answer{};
    case F::EndOfData:
        return writing ? endWrite(frame.payload) : Answer{};
    default:
        return {};
    }
}

QByteArray simReceiver::informationRecord() const {
    QByteArray record(RecordSize, char(0xFF));
    // Byte 0 holds the record's size, one too many under BadRecord; bytes after the serial number
    // stay 0xFF.
    record[0] = char(faulty(simFault::BadRecord) ? RecordSize + 1 : RecordSize);
    record[1] = 0;
    for (int i = 0; i < mm::CommentSize; ++i) {
        const uint8_t c = stored.getByte(mm::Comment + i);
        // Unprintable comment bytes are sent as spaces.
        record[2 + i] = c >= 0x20 && c < 0x7F ? char(c) : ' ';
    }
    // The low nibble holds the destination, 0x10 the cellular flag and 0x20 the expansion flag;
    // destination 6 with expansion only, for example, gives 0x26.
    record[18] = char((setup.destination & 0x0F) | (setup.cellular ? 0x10 : 0) |
                      (setup.expansion ? 0x20 : 0));
    record.replace(19, 2, reinterpret_cast<const char*>(FirmwareRevision), 2);
    record.replace(21, 4, reinterpret_cast<const char*>(SerialNumber), 4);
    return record;
}

simReceiver::Answer simReceiver::answerInformation() const {
    const uint32_t model = faulty(simFault::WrongModel) ? WrongModel : Model;
    const uint32_t version = faulty(simFault::WrongVersion) ? WrongVersion : Version;
    return {F::infoReply(model, version, informationRecord()), false, true};
}

QByteArray simReceiver::readFrame(int address, const cmcEeprom& image, int& frames) const {
    const uint8_t* data = image.bytes() + address;
    // Every block except SpoiltBlock is sent plainly; the read faults act only on that one block,
    // and frames counts each data frame actually sent.
    if (address != SpoiltBlock) {
        ++frames;
        return F::dataFrame(F::ProgramAddress, F::ReceiverAddress, address, data, BlockSize);
    }
    // Under MissingBlock the block is left out, and it is not counted.
    if (faulty(simFault::MissingBlock))
        return {};
    QByteArray payload = F::dataPayload(address, data, BlockSize);
    if (faulty(simFault::BadChecksum))
        payload.back() = payload.back() == '0' ? '1' : '0';
    if (faulty(simFault::LowercaseHex))
        payload = payload.toLower();
    ++frames;
    QByteArray out = F::build(F::ProgramAddress, F::ReceiverAddress, F::Data, payload);
    // An extra frame addressed just past the image is sent after the block and counted too.
    if (faulty(simFault::OutsideImage)) {
        ++frames;
        out += F::dataFrame(F::ProgramAddress, F::ReceiverAddress, mm::ImageSize, data, BlockSize);
    }
    return out;
}

simReceiver::Answer simReceiver::answerRead() const {
    // A copy, so NoSignature blanks the signature only in what is sent and leaves the stored
    // memory intact.
    cmcEeprom image = stored;
    if (faulty(simFault::NoSignature))
        for (int i = 0; i < mm::SignatureSize; ++i)
            image.setByte(mm::Signature + i, 0xFF);
    Answer answer;
    int frames = 0;
    for (int block = 0; block < ReceiverBlocks; ++block)
        answer.bytes += readFrame(block * BlockSize, image, frames);
    // Under BadCount the end-of-data frame declares one frame more than was sent.
    const int counted = faulty(simFault::BadCount) ? frames + 1 : frames;
    answer.bytes += F::endOfDataFrame(F::ProgramAddress, F::ReceiverAddress, true, counted);
    answer.finished = true;
    if (faulty(simFault::HangUp)) {
        // Under HangUp only the first half of the reply's bytes is sent, and the line is then hung
        // up.
        answer.bytes.truncate(answer.bytes.size() / 2);
        answer.hangUp = true;
    }
    return answer;
}

simReceiver::Answer simReceiver::takeData(const QByteArray& payload) {
    // Every data frame is counted, even a bad one, so the end-of-data count check matches what the
    // program sent.
    ++writtenFrames;
    const auto block = F::decodeData(payload);
    // An undecodable block, or one reaching past the receiver's memory, spoils the write but
    // further frames are still taken.
    if (!block || block->address + block->bytes.size() > mm::ReceiverSize)
        writeSpoilt = true;
    else
        incoming.writeBlock(block->address, reinterpret_cast<const uint8_t*>(block->bytes.data()),
                            int32_t(block->bytes.size()));
    // Under HangUp the line is hung up after the frame that brings the count to half the
    // receiver's blocks.
    if (faulty(simFault::HangUp) && writtenFrames == ReceiverBlocks / 2)
        return {{}, true, true};
    return {};
}

simReceiver::Answer simReceiver::endWrite(const QByteArray& payload) {
    // Writing and the fast state end whether or not the write is accepted.
    writing = false;
    fast = false;
    // Accepted only when no frame spoilt the write, WriteNak is off and the end-of-data count
    // matches the frames taken; otherwise the stored memory stays as it was.
    const bool accepted = !writeSpoilt && !faulty(simFault::WriteNak) &&
                          F::checkEndOfData(payload, true, writtenFrames) == F::EndCheck::Matches;
    if (accepted) {
        stored = incoming;
        written = true;
    }
    // The result frame carries 0x00 for an accepted write and 0x01 for a refused one.
    return {F::writeResult(accepted ? 0x00 : 0x01), false, true};
}

bool simReceiver::takeWritten() {
    // Reports and clears the flag, so each accepted write is reported only once.
    const bool was = written;
    written = false;
    return was;
}

void simReceiver::abandon() {
    // Drops any unfinished frame and any write in progress; the fast state and the copy being
    // written are left as they are.
    frame.clear();
    writing = false;
}
