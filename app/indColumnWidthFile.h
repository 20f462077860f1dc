// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cmcColumnWidthStore.h"

#include <QString>

// The column widths kept in the user's settings file, one group per sheet
// ("Display/<name>/colwidth") with one integer per column number. Written at once, so that a
// width survives even a program that does not end cleanly.
class indColumnWidthFile : public cmcColumnWidthStore {
public:
    explicit indColumnWidthFile(const QString& path) : path(path) {}

    QMap<int, int> load(const QByteArray& name) override;
    void save(const QByteArray& name, const QMap<int, int>& widths) override;
    void forget(const QByteArray& name) override;

private:
    static QString group(const QByteArray& name);

    QString path;
};
