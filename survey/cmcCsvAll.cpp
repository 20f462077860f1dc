// SPDX-License-Identifier: GPL-3.0-or-later
#include "cmcCsvAll.h"

#include "MemoryMap.h"
#include "cmcAppMessage.h"
#include "cmcBankCaption.h"
#include "cmcEeprom.h"
#include "cmcEvMan.h"
#include "cmcGTex.h"
#include "cmcPageData.h"
#include "cmcPageIndex.h"
#include "cmcScratchData.h"
#include "datCh.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cstring>

namespace {

using P = cmcPageIndex;

// Bits of a channel's first flag byte that belong to its settings: empty and skip.
constexpr uint8_t SettingFlags = 0xE0;
constexpr uint8_t BankBits = 0x1F;

bool isBank(int pageIndex) {
    return pageIndex >= P::FirstBankPage && pageIndex <= P::LastBankPage;
}

int firstRecord(int pageIndex) {
    return pageIndex <= P::LastMemoryPage ? pageIndex * mm::BankPositions : 0;
}

// The same settings in the record bytes and the flag byte, whatever the bank.
bool sameSettings(const cmcEeprom& a, int n, const cmcEeprom& b, int m) {
    return std::memcmp(a.bytes() + mm::memoryChannel(n), b.bytes() + mm::memoryChannel(m),
                       mm::RecordSize) == 0 &&
           ((a.getByte(mm::channelFlags(n)) ^ b.getByte(mm::channelFlags(m))) & SettingFlags) == 0;
}

bool sameChannel(const cmcEeprom& a, const cmcEeprom& b, int n) {
    return sameSettings(a, n, b, n) &&
           a.getByte(mm::channelFlags(n)) == b.getByte(mm::channelFlags(n)) &&
           a.getByte(mm::channelFlags(n) + 1) == b.getByte(mm::channelFlags(n) + 1);
}

datCh channel(const cmcEeprom& image, int n) {
    // Loading reads the image only.
    datCh record(const_cast<cmcEeprom*>(&image));
    record.load(datCh::KindMemory, n);
    return record;
}

void copyChannel(const cmcEeprom& from, cmcEeprom& to, int n) {
    to.writeBlock(mm::memoryChannel(n), from.bytes() + mm::memoryChannel(n), mm::RecordSize);
    to.writeBlock(mm::channelFlags(n), from.bytes() + mm::channelFlags(n), 2);
}

// A channel that may carry an imported bank row: one in no bank that the import left alone,
// or the one that held the row's position before the import emptied the bank.
bool takesRow(const cmcEeprom& before, const cmcEeprom& after, int m, const datCh& row) {
    const datCh candidate = channel(before, m);
    if (!candidate.inUse())
        return false;
    if (candidate.bankGroup == datCh::NoBank)
        return sameChannel(before, after, m);
    return candidate.bankGroup == row.bankGroup && candidate.bankPosition == row.bankPosition;
}

QByteArray oneLine(QByteArray text) {
    return text.replace('\n', ' ').simplified();
}

} // namespace

QList<int> cmcCsvAll::pages() {
    QList<int> list;
    for (int page = P::FirstMemoryPage; page <= P::LastBankPage; ++page)
        list.append(page);
    list << P::ScanEdgePage << P::AutoWritePage;
    return list;
}

QString cmcCsvAll::fileName(cmcGTex& table, int pageIndex) {
    if (pageIndex <= P::LastMemoryPage) {
        const int first = firstRecord(pageIndex);
        return QString("memory-%1-%2.csv")
            .arg(first, 3, 10, QChar('0'))
            .arg(first + mm::BankPositions - 1, 3, 10, QChar('0'));
    }
    if (isBank(pageIndex))
        return QString("bank-%1.csv")
            .arg(QChar(cmcBankCaption::letter(table, pageIndex - P::FirstBankPage)));
    return pageIndex == P::ScanEdgePage ? "scanedge.csv" : "autowrite.csv";
}

cmcCsvAll::Report cmcCsvAll::exportAll(cmcPageData& data, const QString& folder) {
    Report report;
    const QDir dir(folder);
    for (const int page : pages()) {
        File file{page, fileName(data.table(), page), cmcCsvFile::Done, {}};
        file.result =
            cmcCsvFile::exportPage(data, page, firstRecord(page), dir.filePath(file.name));
        report.files.push_back(file);
        if (file.result != cmcCsvFile::Done) {
            report.result = file.result;
            break;
        }
    }
    return report;
}

cmcCsvAll::Report cmcCsvAll::importAll(cmcPageData& data, const QString& folder) {
    Report report;
    const cmcPrompt::Answer answer = data.prompt().message(cmcAppMessage::titled(
        data.table().multiLineText("GI_AppMess_CsvAll_Confirm"), cmcPrompt::OkCancel,
        cmcPrompt::AnswerCancel, cmcPrompt::Exclamation));
    if (answer != cmcPrompt::AnswerOk) {
        report.result = cmcCsvFile::Cancelled;
        return report;
    }
    const cmcEeprom before = data.image();
    std::vector<bool> banksRead(mm::Banks, false);
    const QDir dir(folder);
    QList<int> order = pages();
    // The memory pages make the channels that the banks' files then place.
    std::stable_partition(order.begin(), order.end(), [](int page) { return !isBank(page); });
    for (const int page : order) {
        const QString path = dir.filePath(fileName(data.table(), page));
        if (!QFileInfo(path).isFile())
            continue;
        report.files.push_back(isBank(page) ? importBank(data, page, path)
                                            : importFile(data, page, path));
        if (report.files.back().result != cmcCsvFile::Done)
            report.result = cmcCsvFile::Refused;
        else if (isBank(page))
            banksRead[size_t(page - P::FirstBankPage)] = true;
    }
    for (int bank = 0; bank < mm::Banks; ++bank)
        if (!banksRead[size_t(bank)])
            keepBank(before, data.image(), bank);
    data.events().Send(cmcEventId::ChannelsChanged);
    return report;
}

// A page that Export All wrote empty reads back empty: that is no news to report.
cmcCsvAll::File cmcCsvAll::importFile(cmcPageData& data, int pageIndex, const QString& path) {
    cmcCsvFile::Outcome outcome =
        cmcCsvFile::readPage(data, pageIndex, firstRecord(pageIndex), path);
    outcome.notes.removeAll(data.table().multiLineText("GI_Mess_Import_NoData"));
    return {pageIndex, QFileInfo(path).fileName(), outcome.result, outcome.notes};
}

// Imported into a copy first, as Import does it; then every row that Import gave a free
// channel goes to an unbanked channel of the same settings instead, where there is one.
cmcCsvAll::File cmcCsvAll::importBank(cmcPageData& data, int pageIndex, const QString& path) {
    cmcScratchData scratch(data, data.image());
    File file = importFile(scratch, pageIndex, path);
    if (file.result != cmcCsvFile::Done)
        return file;
    placeOnChannels(data.image(), scratch.image(), pageIndex - P::FirstBankPage);
    data.image() = scratch.image();
    data.events().Send(cmcEventId::ChannelsChanged);
    return file;
}

void cmcCsvAll::placeOnChannels(cmcEeprom& before, cmcEeprom& after, int bank) {
    std::vector<bool> taken(mm::MemoryChannels, false);
    for (int n = 0; n < mm::MemoryChannels; ++n) {
        const datCh added = channel(after, n);
        // Only a row that Import put on a free channel looks for its own.
        if (channel(before, n).inUse() || !added.inUse() || added.bankGroup != bank)
            continue;
        for (int m = 0; m < mm::MemoryChannels; ++m) {
            // The byte comparison first: it rules out nearly every channel at once.
            if (taken[size_t(m)] || m == n || !sameSettings(before, m, after, n) ||
                !takesRow(before, after, m, added))
                continue;
            taken[size_t(m)] = true;
            copyChannel(before, after, m);
            setBank(after, m, bank, added.bankPosition);
            // The free channel Import took goes back to what it was.
            copyChannel(before, after, n);
            break;
        }
    }
    after.rebuildBankIndex();
}

void cmcCsvAll::keepBank(const cmcEeprom& before, cmcEeprom& after, int bank) {
    for (int n = 0; n < mm::MemoryChannels; ++n) {
        const datCh was = channel(before, n);
        if (!was.inUse() || was.bankGroup != bank)
            continue;
        const datCh now = channel(after, n);
        if (now.inUse() && now.bankGroup == datCh::NoBank && sameSettings(before, n, after, n))
            setBank(after, n, bank, was.bankPosition);
    }
    after.rebuildBankIndex();
}

void cmcCsvAll::setBank(cmcEeprom& image, int n, int bank, int position) {
    const int flags = mm::channelFlags(n);
    image.setByte(flags, uint8_t((image.getByte(flags) & ~BankBits) | bank));
    image.setByte(flags + 1, uint8_t(position));
}

QByteArray cmcCsvAll::text(cmcGTex& table, const Report& report, Direction direction) {
    const char* doneKey =
        direction == Exported ? "GI_AppMess_CsvAll_Written" : "GI_AppMess_CsvAll_Imported";
    QByteArray out;
    for (const File& file : report.files) {
        const bool done = file.result == cmcCsvFile::Done;
        QByteArray notes;
        for (const QByteArray& note : file.notes)
            notes += (notes.isEmpty() ? "" : " ") + oneLine(note);
        out += cmcGTex::formatted(table.GetText(done ? doneKey : "GI_AppMess_CsvAll_Refused"),
                                  file.name.toUtf8().constData(), notes.constData())
                   .trimmed() +
               '\n';
    }
    return out;
}
