// SPDX-License-Identifier: GPL-3.0-or-later
#include "cmcMemoryRegions.h"

#include "MemoryMap.h"
#include "cmcBankCaption.h"
#include "cmcGTex.h"

namespace {

// The lines of the region names, in this order.
enum Name {
    MemoryChannel,
    AutoWriteChannel,
    ScanEdge,
    ChannelFlags,
    ScanEdgeFlags,
    AutoWriteEmpty,
    AutoWriteOrder,
    BandDefault,
    CommonSettings,
    LinkMembers,
    Comment,
    BankName,
    LinkName,
    FormatRevision,
    Signature,
    // ReceiverOnly has no entry in Regions; label falls back to it for any address outside every
    // listed region.
    ReceiverOnly,
    ProgramArea,
    BankIndex,
};

// How label fills a region's text pattern: Record puts in the record index, BankLetter puts in the
// bank letter for that index, and None gives the pattern as it is.
enum class Number { None, Record, BankLetter };

struct Region {
    int start;
    int end;
    Name name;
    // Bytes of one record; the label names the record an address lies in.
    int recordSize;
    Number number;
};

// One past the last byte of the scan edge records, so the region's inclusive end is this minus
// one.
constexpr int EdgeRecords = mm::ScanEdgeBase + mm::RecordSize * mm::ScanEdges;
// One bit per auto-write channel, rounded up to whole bytes; 20 channels would take (20+7)/8 = 3
// bytes, ending at AutoWriteEmptyMap + 2.
constexpr int EmptyMapEnd = mm::AutoWriteEmptyMap + (mm::AutoWriteChannels + 7) / 8 - 1;
// Two bytes for each bank position, so one record of the bank index region spans one bank and its
// record number picks the bank letter.
constexpr int BankIndexSize = 2 * mm::BankPositions;

// Ascending; whatever lies between two regions is the receiver's own.
constexpr Region Regions[] = {
    {mm::MemoryChannelBase, mm::AutoWriteBase - 1, MemoryChannel, mm::RecordSize, Number::Record},
    {mm::AutoWriteBase, mm::ScanEdgeBase - 1, AutoWriteChannel, mm::RecordSize, Number::Record},
    {mm::ScanEdgeBase, EdgeRecords - 1, ScanEdge, mm::RecordSize, Number::Record},
    {mm::ChannelFlagBase, mm::ScanEdgeFlagBase - 1, ChannelFlags, 2, Number::Record},
    {mm::ScanEdgeFlagBase, mm::scanEdgeFlags(mm::ScanEdges) - 1, ScanEdgeFlags, 4, Number::Record},
    {mm::AutoWriteEmptyMap, EmptyMapEnd, AutoWriteEmpty, 1, Number::None},
    {mm::AutoWriteOrder, mm::AutoWriteOrderEnd, AutoWriteOrder, 1, Number::None},
    {mm::BandDefaultBase, mm::CommonBase - 1, BandDefault, mm::RecordSize, Number::Record},
    {mm::CommonBase, mm::ScanLinkMemberBase - 1, CommonSettings, 1, Number::None},
    {mm::ScanLinkMemberBase, mm::ConversionKeptBase - 1, LinkMembers, 4, Number::Record},
    {mm::Comment, mm::BankNameBase - 1, Comment, 1, Number::None},
    {mm::BankNameBase, mm::ScanLinkNameBase - 1, BankName, mm::NameSlotSize, Number::BankLetter},
    {mm::ScanLinkNameBase, mm::scanLinkName(mm::ScanLinks) - 1, LinkName, mm::NameSlotSize,
     Number::Record},
    {mm::FormatRevision, mm::FormatRevision, FormatRevision, 1, Number::None},
    {mm::Signature, mm::ReceiverEnd, Signature, 1, Number::None},
    {mm::ReceiverSize, mm::BankIndexBase - 1, ProgramArea, 1, Number::None},
    {mm::BankIndexBase, mm::ImageSize - 1, BankIndex, BankIndexSize, Number::BankLetter},
};

} // namespace

// Ranges are inclusive at both ends, and the first region in Regions that holds the address gives
// the label.
QByteArray cmcMemoryRegions::label(cmcGTex& table, int address) {
    for (const Region& region : Regions) {
        if (address < region.start || address > region.end)
            continue;
        // The record is the offset divided by the record size; an address 70 bytes into a region
        // of 16-byte records lies in record 4.
        const int record = (address - region.start) / region.recordSize;
        const QByteArray pattern = table.GetText("GI_AppInd_Regions", region.name);
        switch (region.number) {
        case Number::Record:
            return cmcGTex::formatted(pattern, record);
        case Number::BankLetter:
            return cmcGTex::formatted(pattern, int(cmcBankCaption::letter(table, record)));
        case Number::None:
            return pattern;
        }
    }
    // Addresses that no region covers, such as the gaps between regions, are labelled as the
    // receiver's own.
    return table.GetText("GI_AppInd_Regions", ReceiverOnly);
}
