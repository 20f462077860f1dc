// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractTableModel>
#include <QByteArray>

class cmcEeprom;
class cmcGTex;

// The image as lines of 16 bytes: the address, each byte in hexadecimal, the bytes as text and
// the region of the memory map. A byte that differs from the saved copy is highlighted.
class cuiMemoryImageModel : public QAbstractTableModel {
public:
    static constexpr int BytesPerLine = 16;
    enum Column { Address = 0, FirstByte = 1, Text = FirstByte + BytesPerLine, Region, Columns };

    cuiMemoryImageModel(cmcGTex& table, const cmcEeprom& image, const cmcEeprom& saved,
                        QObject* owner);

    // The lines whose bytes or marks changed since the last look are shown again.
    void refresh();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    bool changed(int address) const;
    QString text(int line) const;

    cmcGTex& table;
    const cmcEeprom& image;
    const cmcEeprom& saved;
    QByteArray seenImage;
    QByteArray seenSaved;
};
