// SPDX-License-Identifier: GPL-3.0-or-later
#include "cmcColumnWidthStore.h"

namespace {

// Used while nothing is installed: loads no widths and ignores saves and forgets.
class NoStore : public cmcColumnWidthStore {
public:
    QMap<int, int> load(const QByteArray&) override { return {}; }
    void save(const QByteArray&, const QMap<int, int>&) override {}
    void forget(const QByteArray&) override {}
};

cmcColumnWidthStore* installed = nullptr;

} // namespace

cmcColumnWidthStore& cmcColumnWidthStore::app() {
    // A function-local static, so app always yields a usable reference, before any install and
    // after install(nullptr).
    static NoStore none;
    return installed ? *installed : none;
}

void cmcColumnWidthStore::install(cmcColumnWidthStore* store) {
    installed = store;
}
