// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cmcChannelSort.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class cmcGTex;

// Edit > Sort: by which field, which way, and whether only the selected rows of the page or
// the whole page of memory channels.
class cuiSortDialog : public QDialog {
public:
    // `selectedFirst` .. `selectedLast`: the selected channels, or -1 without a selection.
    cuiSortDialog(QWidget* owner, cmcGTex& table, int selectedFirst, int selectedLast);

    cmcChannelSort::Key key() const;
    cmcChannelSort::Order order() const;
    bool selectedOnly() const;

private:
    QComboBox* keys;
    QComboBox* orders;
    QCheckBox* selected;
};
