// SPDX-License-Identifier: GPL-3.0-or-later
#include "cuiMemoryImageModel.h"

#include "cmcEeprom.h"
#include "cmcGTex.h"
#include "cmcMemoryRegions.h"

#include <QBrush>
#include <QPalette>

namespace {

// Copies the image's bytes into an array of the image's size; the model keeps such snapshots so
// that refresh can compare them with what the view was last told about.
QByteArray bytesOf(const cmcEeprom& image) {
    return QByteArray(reinterpret_cast<const char*>(image.bytes()), image.size());
}

} // namespace

// Both snapshots are taken here, so the first refresh reports only lines that changed after the
// model was made.
cuiMemoryImageModel::cuiMemoryImageModel(cmcGTex& table, const cmcEeprom& image,
                                         const cmcEeprom& saved, QObject* owner)
    : QAbstractTableModel(owner), table(table), image(image), saved(saved),
      seenImage(bytesOf(image)), seenSaved(bytesOf(saved)) {}

void cuiMemoryImageModel::refresh() {
    const QByteArray nowImage = bytesOf(image);
    const QByteArray nowSaved = bytesOf(saved);
    // A size change in either image can change the number of lines, so the whole model is reset
    // instead of reporting single rows.
    if (nowImage.size() != seenImage.size() || nowSaved.size() != seenSaved.size()) {
        beginResetModel();
        seenImage = nowImage;
        seenSaved = nowSaved;
        endResetModel();
        return;
    }
    // Each line is compared as a 16-byte slice of both images; a change in the image or in the
    // saved copy re-shows the whole row, so its text, colours and marks follow too.
    for (int line = 0; line < rowCount(); ++line) {
        const int at = line * BytesPerLine;
        const qsizetype count = std::min<qsizetype>(BytesPerLine, nowImage.size() - at);
        if (nowImage.mid(at, count) != seenImage.mid(at, count) ||
            nowSaved.mid(at, count) != seenSaved.mid(at, count))
            emit dataChanged(index(line, 0), index(line, Columns - 1));
    }
    // The snapshots advance only after the changed rows were reported, so the next refresh
    // compares against what the view now shows.
    seenImage = nowImage;
    seenSaved = nowSaved;
}

int cuiMemoryImageModel::rowCount(const QModelIndex& parent) const {
    // Rounds up to whole lines: 40 bytes give (40 + 15) / 16 = 3 lines, the last one partly
    // filled.
    return parent.isValid() ? 0 : (image.size() + BytesPerLine - 1) / BytesPerLine;
}

int cuiMemoryImageModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Columns;
}

bool cuiMemoryImageModel::changed(int address) const {
    // An address outside the saved copy does not count as changed.
    return saved.isValidAddress(address) && image.getByte(address) != saved.getByte(address);
}

QString cuiMemoryImageModel::text(int line) const {
    QString out;
    // Stops at the end of the image, so a short last line gives fewer characters; bytes outside
    // 32..126 show as '.'.
    for (int i = 0; i < BytesPerLine && image.isValidAddress(line * BytesPerLine + i); ++i) {
        const uint8_t byte = image.getByte(line * BytesPerLine + i);
        out += byte >= ' ' && byte <= '~' ? QChar(byte) : QChar('.');
    }
    return out;
}

QVariant cuiMemoryImageModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const int line = index.row();
    const int address = line * BytesPerLine + index.column() - FirstByte;
    const bool isByte = index.column() >= FirstByte && index.column() < Text;
    // Not the selection's colours, so that the current byte and a changed one differ.
    if (role == Qt::BackgroundRole)
        return isByte && changed(address) ? QVariant(QPalette().brush(QPalette::ToolTipBase))
                                          : QVariant();
    if (role == Qt::ForegroundRole)
        return isByte && changed(address) ? QVariant(QPalette().brush(QPalette::ToolTipText))
                                          : QVariant();
    // Any other role gets no value.
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return {};
    switch (index.column()) {
    case Address:
        return QString("%1").arg(line * BytesPerLine, 4, 16, QChar('0')).toUpper();
    case Text:
        return text(line);
    case Region:
        // The region is looked up by the line's first address only.
        return table.display(cmcMemoryRegions::label(table, line * BytesPerLine));
    default:
        // Byte columns past the end of a short last line stay empty.
        if (!image.isValidAddress(address))
            return {};
        // Two upper-case hex digits; a screen reader also hears the changed mark, since it does
        // not hear the highlight colours.
        return QString("%1").arg(image.getByte(address), 2, 16, QChar('0')).toUpper() +
               (role == Qt::AccessibleTextRole && changed(address)
                    ? ' ' + table.display(table.GetText("GI_AppInd_MemoryImage_Changed"))
                    : QString());
    }
}

QVariant cuiMemoryImageModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return {};
    // Byte columns are titled with their offset in hex, so column 11 shows "A".
    if (section >= FirstByte && section < Text)
        return QString::number(section - FirstByte, 16).toUpper();
    // The other three titles are the lines of one text in the order Address, Text, Region; a
    // missing line gives an empty title.
    const QStringList titles =
        table.display(table.multiLineText("GI_AppInd_MemoryImage_Columns")).split('\n');
    return titles.value(section == Address ? 0 : section == Text ? 1 : 2);
}
