// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>

class cmcGTex;

// The pages of the program's tree: the page call text of every node, in tree order, which is
// the order a print-all job goes through them.
class cmcTreePages {
public:
    static QList<QByteArray> calls(cmcGTex& table);
};
