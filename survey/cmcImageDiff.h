// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cmcCsvCodes.h"

#include <QByteArray>
#include <vector>

class cmcCsvLayout;
class cmcEeprom;
class cmcPageData;
class datCh;
struct datCsvColumn;
struct datMemField;

// One difference between two documents: the page and record that show it, the field and its
// text in each.
struct datDifference {
    int pageIndex = 0;
    int record = 0;
    QByteArray field;
    QByteArray a;
    QByteArray b;

    bool operator==(const datDifference&) const = default;
};

// File > Compare With and `mavik-cli diff`: the differences between two documents of one
// destination, page by page in the tree's order. Channels and scan edges are compared as
// their CSV columns, so values read as a file writes them; bank membership, bank and link
// names, link members and each common setting by its caption complete them.
class cmcImageDiff {
public:
    cmcImageDiff(cmcPageData& a, cmcPageData& b);

    std::vector<datDifference> run();

private:
    void memoryChannels();
    void listPage(int pageIndex, int first, const cmcCsvLayout& layout);
    void columns(int pageIndex, int record, const cmcCsvLayout& layout, const datCh& x,
                 const datCh& y);
    QByteArray value(const datCsvColumn& column, const datMemField& field, const datCh& record);
    void bankNames();
    void scanLinks();
    void commonSettings();
    void add(int pageIndex, int record, const QByteArray& field, const QByteArray& a,
             const QByteArray& b);
    QByteArray bankText(const cmcEeprom& image, int channel);

    cmcPageData& a;
    cmcPageData& b;
    cmcCsvCodes codes;
    std::vector<datDifference> found;
};
