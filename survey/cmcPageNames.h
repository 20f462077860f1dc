// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

class cmcGTex;

// How the command line and the lists of results name a page: memory:N, bank:L, scanedge,
// link:N, autowrite, common, links, banknames.
class cmcPageNames {
public:
    // The page without a page index of its own.
    static constexpr int BankNamePage = -1;

    static QByteArray name(cmcGTex& table, int pageIndex);
};
