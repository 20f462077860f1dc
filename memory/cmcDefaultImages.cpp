// SPDX-License-Identifier: GPL-3.0-or-later
#include "cmcDefaultImages.h"

#include "MemoryMap.h"
#include "cmcFatal.h"
#include "datCh.h"

#include <QByteArray>
#include <QList>
#include <cstring>

// Text lines of the built-in table, ended by a null entry; image() passes them to build() on first
// use.
extern const char* const defaultImageLines[];

namespace {

// A word's position in each of these tables is the code stored in the record, so "12.5k" stores
// step 5 and a mode of "-" stores 4; reordering a table changes every stored value.
const char* const ModeNames[] = {"FM", "WFM", "AM", "Auto", "-"};
const char* const StepNames[] = {"5k",  "6.25k", "8.33k", "9k",   "10k",  "12.5k", "15k",  "20k",
                                 "25k", "30k",   "50k",   "100k", "125k", "200k",  "Auto", "-"};
const char* const DuplexNames[] = {"OFF", "-DUP", "+DUP"};
const char* const AttenuatorNames[] = {"OFF", "ON", "-"};

// Value of every receiver byte that fillEmptyState does not set to something else.
constexpr uint8_t Unused = 0xFF;

// The receiver area of a new image before any market's data: everything empty or unused.
void fillEmptyState(cmcEeprom& image) {
    // resize() leaves every byte 0, so the fill that follows is what makes the whole area 0xFF.
    image.resize(mm::ReceiverSize);
    image.fill(Unused);
    const QByteArray blanks(mm::CommentSize, ' ');
    const auto* blankBytes = reinterpret_cast<const uint8_t*>(blanks.constData());
    // Only the common settings after the first two records are zeroed. Those two records are
    // band-layout records 11 and 12, since bandDefault(11) = 0x6B00 + 11 × 16 = CommonBase, and
    // they stay 0xFF until a band line writes them.
    for (int a = mm::CommonBase + 2 * mm::RecordSize; a < mm::CommonBase + mm::CommonSize; ++a)
        image.setByte(a, 0);
    // Written after the zeroing loop, whose range also covers this address.
    image.setByte(mm::FreeAutoWriteCount, mm::AutoWriteChannels);
    // Every scan link holds edges 1 to 24.
    for (int k = 0; k < mm::ScanLinks; ++k) {
        const uint8_t members[4] = {0xFE, 0xFF, 0xFF, 0x01};
        image.writeBlock(mm::scanLinkMembers(k), members, 4);
    }
    const uint8_t kept[3] = {0x00, 0x01, 0x00};
    image.writeBlock(mm::ConversionKeptBase, kept, 3);
    // Only NameSize bytes of each eight-byte name slot get blanks; the last two bytes of every
    // slot stay 0xFF.
    image.writeBlock(mm::Comment, blankBytes, mm::CommentSize);
    for (int b = 0; b < mm::Banks; ++b)
        image.writeBlock(mm::bankName(b), blankBytes, mm::NameSize);
    for (int k = 0; k < mm::ScanLinks; ++k)
        image.writeBlock(mm::scanLinkName(k), blankBytes, mm::NameSize);
    // Revision 1 is below the limit of 2 in formatAccepted, so a built image passes that check
    // together with the signature written next. The signature is 16 characters copied without a
    // terminator.
    image.setByte(mm::FormatRevision, 1);
    image.writeBlock(mm::Signature, reinterpret_cast<const uint8_t*>(mm::SignatureText),
                     mm::SignatureSize);
}

// Splits one table line into words. Every parsing method ends the program through fail() on bad
// input, so callers never see an error value.
class TableReader {
public:
    explicit TableReader(const char* text) : line(text) {
        for (const QByteArray& word : QByteArray(text).simplified().split(' '))
            if (!word.isEmpty())
                words.append(word);
    }
    // build skips blank lines and lines whose first word starts with '#'.
    bool ignored() const { return words.isEmpty() || words[0].startsWith('#'); }
    const QByteArray& keyword() const { return words[0]; }
    int count() const { return int(words.size()); }
    [[noreturn]] void fail() const { cmcFatal::stop(line); }

    // value() yields an empty word past the end, which fails toInt, so a line that is too short
    // also ends the program. The accepted range is lowest to highest inclusive.
    int number(int i, int lowest, int highest) const {
        bool ok = false;
        const int value = words.value(i).toInt(&ok);
        if (!ok || value < lowest || value > highest)
            fail();
        return value;
    }

    // A decimal number of MHz with up to six decimals, exactly in Hz.
    uint32_t hertz(int i) const {
        const QList<QByteArray> parts = words.value(i).split('.');
        bool ok = false;
        const uint32_t whole = parts[0].toUInt(&ok);
        QByteArray fraction = parts.value(1);
        // A whole part below 4000 keeps whole × 1000000 + 999999 below 2^32. Example: "145.5"
        // splits into "145" and "5" and gives 145500000.
        if (!ok || parts.size() > 2 || fraction.size() > 6 || whole >= 4000)
            fail();
        // Right-padding makes "5" read as 500000, not 5.
        fraction = fraction.leftJustified(6, '0');
        const uint32_t part = fraction.toUInt(&ok);
        if (!ok)
            fail();
        return whole * 1000000 + part;
    }

    // Returns the index of word i in names. fail() does not return, so no value is needed after
    // the loop.
    template <size_t N> int code(int i, const char* const (&names)[N]) const {
        for (size_t n = 0; n < N; ++n)
            if (words.value(i) == names[n])
                return int(n);
        fail();
    }

    // The destinations a line applies to, as bits.
    uint32_t destinations(int i) const {
        // Items are separated by commas, each a single number or a low-high range. Example:
        // "0-3,6" sets bits 0 to 3 and bit 6, giving 0x4F. Requiring high below Count (16) keeps
        // every shift inside 32 bits.
        uint32_t set = 0;
        for (const QByteArray& item : words.value(i).split(',')) {
            const QList<QByteArray> ends = item.split('-');
            bool okLow = false, okHigh = false;
            const int low = ends[0].toInt(&okLow);
            const int high = ends.size() == 2 ? ends[1].toInt(&okHigh) : low;
            if (!okLow || (ends.size() == 2 && !okHigh) || ends.size() > 2 || low < 0 ||
                high >= cmcDefaultImages::Count || low > high)
                fail();
            for (int d = low; d <= high; ++d)
                set |= 1u << d;
        }
        return set;
    }

private:
    const char* line;
    QList<QByteArray> words;
};

// Values a preset line sets, copied into every record built from the lines that follow until the
// next preset line replaces them.
struct Preset {
    int toneIndex = 0;
    int dtcsIndex = 0;
    uint32_t trainFrequency = 0;
};

datCh presetRecord(const Preset& preset) {
    datCh record;
    record.toneIndex = preset.toneIndex;
    record.dtcsIndex = preset.dtcsIndex;
    record.trainFrequency = preset.trainFrequency;
    return record;
}

void applyLine(const TableReader& in, Preset& preset,
               cmcEeprom (&images)[cmcDefaultImages::Count]) {
    // Common and preset lines have no destination field and take effect at once; common bytes go
    // to all sixteen images.
    const QByteArray& key = in.keyword();
    if (key == "common" && in.count() == 3) {
        // Offsets start at 32 because the first two records of the common block are written by
        // band lines.
        const int offset = in.number(1, 2 * mm::RecordSize, mm::CommonSize - 1);
        const int value = in.number(2, 0, 255);
        for (cmcEeprom& image : images)
            image.setByte(mm::CommonBase + offset, static_cast<uint8_t>(value));
        return;
    }
    if (key == "preset" && in.count() == 4) {
        // The tone index is taken from 0 to 49, the DTCS index from 0 to 103, and the train
        // frequency from 300 to 3000.
        preset = {in.number(1, 0, 49), in.number(2, 0, 103), uint32_t(in.number(3, 300, 3000))};
        return;
    }
    // Each record starts from the current preset; fields the line does not name keep the values
    // that presetRecord gives them.
    datCh record = presetRecord(preset);
    int number = 0;
    if (key == "band" && in.count() == 6) {
        // Numbers 11 and 12 reach the two band-layout records at the start of the common block.
        number = in.number(2, 0, mm::BandLayoutRecords - 1);
        record.frequency = in.hertz(3);
        record.mode = in.code(4, ModeNames);
        record.step = in.code(5, StepNames);
    } else if (key == "channel" && in.count() == 8) {
        number = in.number(2, 0, mm::MemoryChannels - 1);
        record.frequency = in.hertz(3);
        record.mode = in.code(4, ModeNames);
        record.step = in.code(5, StepNames);
        record.duplex = in.code(6, DuplexNames);
        record.offset = in.hertz(7);
    } else if (key == "edge" && in.count() == 8) {
        number = in.number(2, 0, mm::ScanEdges - 1);
        record.lowEdge = in.hertz(3);
        record.frequency = in.hertz(4);
        record.mode = in.code(5, ModeNames);
        record.step = in.code(6, StepNames);
        record.attenuator = in.code(7, AttenuatorNames);
    } else {
        in.fail();
    }
    // All parsing, destinations included, happens before the loop, so a bad line ends the program
    // before any image is written.
    const uint32_t set = in.destinations(1);
    for (int d = 0; d < cmcDefaultImages::Count; ++d) {
        if (!(set >> d & 1))
            continue;
        // The same record is written to each chosen image in turn.
        record.bind(&images[d]);
        if (key == "band") {
            // Band records go through storeBandDefault because store() has no band-default case.
            record.storeBandDefault(number);
        } else if (key == "channel") {
            record.store(datCh::KindMemory, number);
        } else {
            // fillEmptyState left these four flag bytes at 0xFF. Zeroing them first means the
            // not-set bit that storeScanEdge writes on bytes 0 and 2 is the only bit that can
            // remain set.
            for (int i : {0, 1, 2, 3})
                images[d].setByte(mm::scanEdgeFlags(number) + i, 0);
            record.store(datCh::KindScanEdge, number);
        }
    }
}

} // namespace

void cmcDefaultImages::build(const char* const* lines, cmcEeprom (&images)[Count]) {
    for (cmcEeprom& image : images)
        fillEmptyState(image);
    Preset preset;
    // The preset carries from line to line in table order and starts at zero, so a preset line
    // affects only the lines below it.
    for (; *lines; ++lines) {
        const TableReader in(*lines);
        if (!in.ignored())
            applyLine(in, preset, images);
    }
}

const cmcEeprom& cmcDefaultImages::image(int destination) {
    // Function-local statics: build runs only at the first call, and C++ guarantees it runs once
    // even when several threads make that first call together.
    static cmcEeprom images[Count];
    static const bool built = (build(defaultImageLines, images), true);
    (void)built;
    if (destination < 0 || destination >= Count)
        destination = Fallback;
    return images[destination];
}
