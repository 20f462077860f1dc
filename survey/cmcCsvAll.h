// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cmcCsvFile.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <vector>

class cmcEeprom;
class cmcGTex;
class cmcPageData;

// File > Export All and Import All: every page with a CSV layout (13 memory pages, 22 banks,
// the program scan edges, the auto-write channels) as one file each in a folder, written and
// read exactly as Export and Import do the page.
class cmcCsvAll {
public:
    // What became of one page's file.
    struct File {
        int pageIndex = 0;
        QString name;
        cmcCsvFile::Result result = cmcCsvFile::Done;
        // The messages Import would have shown for the file, or the reason it was refused.
        QList<QByteArray> notes;
    };
    struct Report {
        // Cancelled when the user declined the import's confirmation.
        cmcCsvFile::Result result = cmcCsvFile::Done;
        std::vector<File> files;
    };

    // The pages with a file, in the tree's order.
    static QList<int> pages();
    // "memory-000-099.csv", "bank-A.csv", "scanedge.csv", "autowrite.csv".
    static QString fileName(cmcGTex& table, int pageIndex);

    // Writes every page's file. A file replaces its old one only once it is whole; the first
    // file that cannot be written shows its file error and ends the export.
    static Report exportAll(cmcPageData& data, const QString& folder);
    // Asks once, then reads back every page's file the folder holds, as Import does, and
    // shows nothing: a refused file leaves its page as it was and the others still import.
    // A bank's file places its rows on the memory channels that hold the same settings and
    // are in no bank yet, so a folder written by Export All gives the image it came from;
    // a row without such a channel takes a free one, as Import does. A bank without a file,
    // or whose file was refused, keeps the channels that come back unchanged from their
    // memory page's file.
    static Report importAll(cmcPageData& data, const QString& folder);

    enum Direction { Exported, Imported };
    // One line per file: its name and what became of it.
    static QByteArray text(cmcGTex& table, const Report& report, Direction direction);

private:
    static File importFile(cmcPageData& data, int pageIndex, const QString& path);
    static File importBank(cmcPageData& data, int pageIndex, const QString& path);
    static void placeOnChannels(cmcEeprom& before, cmcEeprom& after, int bank);
    static void keepBank(const cmcEeprom& before, cmcEeprom& after, int bank);
    static void setBank(cmcEeprom& image, int n, int bank, int position);
};
