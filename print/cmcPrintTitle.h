// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

class cmcSheetModel;

// What a paper page says it is in its header: a memory page its channel range, a bank page
// its letter and name, a scan link page its number and name; other pages their own title.
class cmcPrintTitle {
public:
    static QByteArray of(const cmcSheetModel& page);
};
