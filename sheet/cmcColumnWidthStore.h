// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QMap>

// Where the column widths that the user set on a sheet are kept between runs, by the sheet's
// store name and column number. The settings store of the running program installs one; until
// then widths are not kept.
class cmcColumnWidthStore {
public:
    virtual ~cmcColumnWidthStore() = default;

    virtual QMap<int, int> load(const QByteArray& name) = 0;
    virtual void save(const QByteArray& name, const QMap<int, int>& widths) = 0;
    virtual void forget(const QByteArray& name) = 0;

    static cmcColumnWidthStore& app();
    static void install(cmcColumnWidthStore* store);
};
