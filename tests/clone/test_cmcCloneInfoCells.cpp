// SPDX-License-Identifier: GPL-3.0-or-later
#include "cmcCellObj.h"
#include "cmcCloneInfoCells.h"
#include "cmcGTex.h"
#include "datCellReq.h"

#include <gtest/gtest.h>

namespace {

// The record of a receiver with a comment holding a tab, destination 6, reception expansion on,
// cellular setting not blocked, revision 1.05 and serial number 0012ABCD.
QByteArray knownRecord() {
    // Bytes not set here stay 0xFF. Byte 0 holds 35; the comment fills bytes 2 to 17; byte 18
    // packs the destination in its low four bits with the flags 0x20 and 0x10; the revision is in
    // bytes 19 and 20; and the serial number is in bytes 21 to 24.
    QByteArray record(35, char(0xFF));
    record[0] = 35;
    record[1] = 1;
    const QByteArray comment("HOME\tSCANNER   ");
    record.replace(2, 16, comment.leftJustified(16, ' '));
    record[18] = char(0x20 | 0x06);
    record[19] = 0x01;
    record[20] = 0x05;
    record[21] = 0x00;
    record[22] = 0x12;
    record[23] = char(0xAB);
    record[24] = char(0xCD);
    return record;
}

// What a cell linked as the clone information sheet links it shows.
QByteArray shown(cmcCloneInfoCells& cells, const char* link) {
    // The attribute text links the cell to the named field, and the request points at that cell,
    // so shownText formats just that field.
    cmcCellObj cell;
    cell.applyAttributes(QByteArray("S(%CT_Null.") + link + ")");
    datCellReq request;
    request.cell = &cell;
    return cells.shownText(request);
}

struct FieldCase {
    const char* link;
    QByteArray withRecord;
    QByteArray withoutRecord;
};

TEST(cmcCloneInfoCells, FieldsOfTheRecordAndOfNoRecord) {
    const FieldCase cases[] = {
        {"CL_CloneInfo_Comment", "HOME SCANNER", ""},
        {"CL_CloneInfo_Destination", "6", "Unknown"},
        {"CL_CloneInfo_Rx_Expansion", "ON", "Unknown"},
        {"CL_CloneInfo_FccInh", "OFF", "Unknown"},
        {"CL_CloneInfo_Rev", "1.05", "Unknown"},
        {"CL_CloneInfo_Esn", "0012ABCD", "Unknown"},
    };
    // With no record, every field reads "Unknown" except the comment, which is empty.
    cmcCloneInfoCells cells(cmcGTex::app());
    for (const FieldCase& c : cases)
        EXPECT_EQ(shown(cells, c.link), c.withoutRecord) << c.link;
    // A full record replaces the fallbacks; the tab in the comment shows as a space and the
    // trailing spaces are dropped.
    cells.setRecord(knownRecord());
    for (const FieldCase& c : cases)
        EXPECT_EQ(shown(cells, c.link), c.withRecord) << c.link;
}

TEST(cmcCloneInfoCells, FlagsFollowTheirOwnBits) {
    cmcCloneInfoCells cells(cmcGTex::app());
    QByteArray record = knownRecord();
    // The 0x20 bit is cleared and 0x10 is set, so reception expansion turns OFF, the blocking flag
    // turns ON and the low nibble gives destination 15.
    record[18] = char(0x10 | 0x0F);
    cells.setRecord(record);
    EXPECT_EQ(shown(cells, "CL_CloneInfo_Rx_Expansion"), "OFF");
    EXPECT_EQ(shown(cells, "CL_CloneInfo_FccInh"), "ON");
    EXPECT_EQ(shown(cells, "CL_CloneInfo_Destination"), "15");
}

TEST(cmcCloneInfoCells, CommentOfNonPrintablesAndRevisionOfTwoDigitsEach) {
    cmcCloneInfoCells cells(cmcGTex::app());
    QByteArray record = knownRecord();
    record.replace(2, 16,
                   QByteArray("\x01"
                              "A\x7F"
                              "B") +
                       QByteArray(12, char(0xFF)));
    // Each revision byte shows as its own hex digits: 0x12 and 0x30 read "12.30", whereas 0x01 and
    // 0x05 read "1.05".
    record[19] = 0x12;
    record[20] = 0x30;
    cells.setRecord(record);
    // 0x01 and 0x7F show as spaces and the trailing 0xFF bytes vanish, leaving " A B".
    EXPECT_EQ(shown(cells, "CL_CloneInfo_Comment"), " A B");
    EXPECT_EQ(shown(cells, "CL_CloneInfo_Rev"), "12.30");
}

TEST(cmcCloneInfoCells, AShortRecordCountsAsNone) {
    cmcCloneInfoCells cells(cmcGTex::app());
    // One byte short of 35 is treated as no record, so the fields fall back to "Unknown".
    cells.setRecord(knownRecord().left(34));
    EXPECT_FALSE(cells.hasRecord());
    EXPECT_EQ(shown(cells, "CL_CloneInfo_Esn"), "Unknown");
}

} // namespace
