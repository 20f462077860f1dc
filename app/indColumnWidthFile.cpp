// SPDX-License-Identifier: GPL-3.0-or-later
#include "indColumnWidthFile.h"

#include <QSettings>

// The sheet name is taken as Latin-1 bytes, so the sheet "chan" maps to the group
// "Display/chan/colwidth".
QString indColumnWidthFile::group(const QByteArray& name) {
    return QStringLiteral("Display/%1/colwidth").arg(QString::fromLatin1(name));
}

QMap<int, int> indColumnWidthFile::load(const QByteArray& name) {
    QMap<int, int> widths;
    QSettings store(path, QSettings::IniFormat);
    store.beginGroup(group(name));
    // A key that is not a whole number, a value that is not an integer, and a negative column or
    // width are all skipped, so a hand-edited file never yields a negative width.
    for (const QString& key : store.childKeys()) {
        bool columnOk = false;
        bool widthOk = false;
        const int column = key.toInt(&columnOk);
        const int width = store.value(key).toInt(&widthOk);
        if (columnOk && widthOk && column >= 0 && width >= 0)
            widths.insert(column, width);
    }
    return widths;
}

void indColumnWidthFile::save(const QByteArray& name, const QMap<int, int>& widths) {
    QSettings store(path, QSettings::IniFormat);
    store.beginGroup(group(name));
    // Only the columns in the map are added or overwritten; columns already stored but absent from
    // the map stay in the file.
    for (auto it = widths.begin(); it != widths.end(); ++it)
        store.setValue(QString::number(it.key()), it.value());
    store.endGroup();
    store.sync();
}

void indColumnWidthFile::forget(const QByteArray& name) {
    QSettings store(path, QSettings::IniFormat);
    // Removing the group drops every stored column of that sheet at once.
    store.remove(group(name));
    store.sync();
}
