// SPDX-License-Identifier: GPL-3.0-or-later
#include "cmcKcfDocument.h"

#include "MemoryMap.h"
#include "clsEtcData.h"
#include "cmcEeprom.h"
#include "indDestination.h"

namespace {

constexpr int32_t NewestMapRevision = 1;

} // namespace

bool cmcKcfDocument::acceptMapRevision(void*, int32_t mapRevision) {
    // Any revision up to 1 passes, including -1, the value left when the file has no "#MapRev="
    // line.
    return mapRevision <= NewestMapRevision;
}

bool cmcKcfDocument::acceptEtcData(void*, int32_t etcData, uint32_t, int32_t* decoded) {
    const clsEtcData::Decoded word = clsEtcData::decode(etcData);
    // decode yields destinations up to 31, so the range test refuses 17 .. 31; flag b must be 1,
    // as write sets it.
    if (!word.valid || word.flagB != 1 || word.destination < 0 || word.destination >= Destinations)
        return false;
    *decoded = word.destination;
    return true;
}

void cmcKcfDocument::prepareReader(cmcKcfFile& file) {
    file.setModelCode(ModelCode);
    file.setModelVersion(ModelVersion);
    file.setMapRevCheck(acceptMapRevision, nullptr);
    file.setEtcDataCheck(acceptEtcData, nullptr);
}

int cmcKcfDocument::open(const QString& fileName, cmcEeprom& document, int& destination,
                         Messages messages) {
    // The file goes into a separate full-size image, so `document` changes only after every check
    // has passed.
    cmcEeprom scratch;
    scratch.resize(mm::ImageSize);
    cmcKcfFile file;
    file.setImage(scratch);
    file.setMessageHandler(messages.handler, messages.context);
    prepareReader(file);
    // No coverage table: read runs only the file layer's checks and has already reported its own
    // error.
    int code = file.read(fileName, nullptr);
    if (code != cmcKcfFile::Ok)
        return code;
    // The format check comes before coverage, and a refused format gives Data (8); these later
    // codes reach the handler through report.
    code = scratch.formatAccepted(true) ? file.checkCoverage(mm::ReadRanges) : cmcKcfFile::Data;
    if (code != cmcKcfFile::Ok)
        return file.report(code);
    document = scratch;
    // The destination acceptEtcData stored while the header was checked.
    destination = file.decodedEtcData();
    return cmcKcfFile::Ok;
}

int cmcKcfDocument::save(const QString& fileName, cmcEeprom& document,
                         const indDestination& destination, const cmcEeprom& templateImage,
                         Messages messages) {
    // The conversion changes `document` itself before it is written.
    destination.convert(document, templateImage);
    return write(fileName, document, destination.destination(), messages);
}

int cmcKcfDocument::write(const QString& fileName, cmcEeprom& document, int destination,
                          Messages messages) {
    cmcKcfFile file;
    file.setImage(document);
    file.setMessageHandler(messages.handler, messages.context);
    file.setModelCode(ModelCode);
    file.setModelVersion(ModelVersion);
    file.setMapRevision(MapRevision);
    // Flag a 0 and flag b 1, which acceptEtcData requires, so the written file reads back;
    // destination 16 is stored as 0x20A.
    file.setEtcData(clsEtcData::encode(destination, 0, 1));
    file.setComment(commentOf(document));
    return file.write(fileName, mm::ReadRanges);
}

QByteArray cmcKcfDocument::commentOf(const cmcEeprom& image) {
    // Starting from blanks keeps every non-printable byte a blank, so a field with no printable
    // byte gives the empty text after the chop.
    QByteArray text(mm::CommentSize, ' ');
    for (int i = 0; i < mm::CommentSize; ++i) {
        const uint8_t c = image.getByte(mm::Comment + i);
        if (c >= 32 && c <= 126)
            text[i] = static_cast<char>(c);
    }
    while (text.endsWith(' '))
        text.chop(1);
    return text;
}
