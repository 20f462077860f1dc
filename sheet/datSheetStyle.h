// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cmcFont.h"

#include <QByteArray>
#include <optional>

// What a sheet's style line says: its title bar, the fixed rows and columns, how cells are
// chosen in blocks, and how the sheet prints.
struct datSheetStyle {
    enum MultiSelect { SelectNone, SelectCell, SelectLine };

    QByteArray title;
    quint32 titleColour = 0xFF000011;
    std::optional<cmcFont> titleFont;
    int fixedColumns = 0;
    int fixedRows = 0;
    int printFontRatio = 100;
    MultiSelect multiSelect = SelectNone;
    bool columnCutMenu = false;
    bool noPrint = false;
    bool columnSizing = false;
    bool colourSelectLine = false;
};
