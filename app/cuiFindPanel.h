// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cmcChannelFind.h"

#include <QByteArray>
#include <QTimer>
#include <QWidget>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTableView;
class cmcEeprom;
class cmcGTex;
class cuiRowsModel;

// Edit > Find, docked below the page: the keys, the button, and the channels found as a table.
// The results follow the document: a channel that an edit changes drops out of them or comes
// in.
class cuiFindPanel : public QWidget {
    Q_OBJECT
public:
    // Which cell of a found channel the cursor goes to: the key searched by.
    enum Cell { FrequencyCell, NameCell, ModeCell };

    cuiFindPanel(QWidget* owner, cmcGTex& table, cmcEeprom& image);

    // F3 and Shift+F3: the next or previous result, opened; false without results.
    bool step(int by);

    // The keys take the focus.
    void focusKeys();

signals:
    void chosen(const datFindHit& hit, int cell);
    void closing();

private:
    void search();
    void refresh();
    void choose(int row);
    void follow();
    QWidget* buildKeys();

    cmcGTex& table;
    cmcEeprom& image;
    QLineEdit* frequency;
    QLineEdit* name;
    QComboBox* mode;
    QCheckBox* allKinds;
    QLabel* status;
    QTableView* view;
    cuiRowsModel* rows;
    std::vector<datFindHit> hits;
    std::unique_ptr<cmcChannelFind> find;
    int cell = FrequencyCell;
    QByteArray seen;
    QTimer watch;
};
