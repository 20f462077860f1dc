// SPDX-License-Identifier: GPL-3.0-or-later
#include "cmcCloneInfoCells.h"

#include "cmcCellNames.h"
#include "cmcGTex.h"
#include "cmcPlaceholders.h"
#include "datCellReq.h"
#include "indCloneSession.h"

namespace {

constexpr int CommentStart = 2;
constexpr int CommentLength = 16;
constexpr int FlagsByte = 18;
constexpr int DestinationMask = 0x0F;
constexpr int CellularBit = 4;
constexpr int ExpansionBit = 5;
constexpr int RevisionByte = 19;
constexpr int SerialStart = 21;
constexpr int SerialLength = 4;

// Upper-case hex of value, padded on the left with zeros to width: 0x0A at width 2 gives "0A". A
// value needing more digits than width keeps them all.
QByteArray hexDigits(uint8_t value, int width) {
    return QByteArray::number(value, 16).toUpper().rightJustified(width, '0');
}

} // namespace

bool cmcCloneInfoCells::hasRecord() const {
    return record.size() >= indCloneSession::RecordSize;
}

QByteArray cmcCloneInfoCells::shownText(datCellReq& request) {
    return field(request.cell->link());
}

int cmcCloneInfoCells::act(datCellReq& request) {
    (void)request;
    return Nothing;
}

// Without a record the comment cell stays blank and every other cell shows the unknown text. A
// link that is not one of the sheet's cells shows nothing.
QByteArray cmcCloneInfoCells::field(int link) const {
    if (!hasRecord())
        return link == cmcCellNames::CL_CloneInfo_Comment
                   ? QByteArray()
                   : table.GetText("GI_AppInd_Clone_Unknown");
    switch (link) {
    case cmcCellNames::CL_CloneInfo_Comment:
        return comment();
    case cmcCellNames::CL_CloneInfo_Destination:
        return destination();
    case cmcCellNames::CL_CloneInfo_Rx_Expansion:
        return flag(ExpansionBit);
    case cmcCellNames::CL_CloneInfo_FccInh:
        return flag(CellularBit);
    case cmcCellNames::CL_CloneInfo_Rev:
        return revision();
    case cmcCellNames::CL_CloneInfo_Esn:
        return serialNumber();
    default:
        return {};
    }
}

// The receiver keeps whatever it was given; what cannot be shown becomes a blank.
QByteArray cmcCloneInfoCells::comment() const {
    // Trailing blanks are cut after the replacement, so a comment padded with zeros or spaces
    // shows only its text: "AB" followed by fourteen zero bytes gives "AB".
    QByteArray text = record.mid(CommentStart, CommentLength);
    for (char& c : text)
        if (uint8_t(c) < 0x20 || uint8_t(c) > 0x7E)
            c = ' ';
    while (text.endsWith(' '))
        text.chop(1);
    return text;
}

// The table names no destinations, so the number is shown, as the command line prints it.
QByteArray cmcCloneInfoCells::destination() const {
    // Only the low four bits of the flags byte: 0x35 gives "5". The bits above are read by flag().
    return QByteArray::number(byte(FlagsByte) & DestinationMask);
}

QByteArray cmcCloneInfoCells::flag(int bit) const {
    // The bit, 0 or 1, is passed to the table along with the off/on text.
    return table.GetText("GI_AppInd_Clone_OffOn", (byte(FlagsByte) >> bit) & 1);
}

// Two BCD bytes: their hexadecimal digits are the decimal ones, 0x01 0x05 reading "1.05".
QByteArray cmcCloneInfoCells::revision() const {
    // The first byte is left unpadded and the second is padded to two digits. So 0x10 0x00 gives
    // "10" and "00", and 0x01 0x05 gives "1" and "05".
    return cmcPlaceholders::fill(table.GetText("GI_AppInd_Clone_Revision"),
                                 {QByteArray::number(byte(RevisionByte), 16).toUpper(),
                                  hexDigits(byte(RevisionByte + 1), 2)});
}

QByteArray cmcCloneInfoCells::serialNumber() const {
    QByteArray text;
    // Four bytes become eight hex digits, high place first: 0x00 0x12 0xAB 0x03 gives "0012AB03".
    for (int place = SerialStart; place < SerialStart + SerialLength; ++place)
        text += hexDigits(byte(place), 2);
    return text;
}
