// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cmcPrintOptions.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class cmcGTex;

// The preview's row of choices for the paper: portrait or landscape, used rows only, fit to
// width and light headers, with the font size the current paper page came out at.
class cuiPreviewChoices : public QWidget {
    Q_OBJECT
public:
    cuiPreviewChoices(cmcGTex& table, QWidget* parent);

    // `landscape` is what the job turned to, which an automatic orientation shows.
    void setOptions(const cmcPrintOptions& options, bool landscape);
    const cmcPrintOptions& options() const { return chosen; }
    // A font height in definition pixels; 0 shows no size.
    void showFontHeight(int height);

signals:
    // The user changed a choice; the orientation is then chosen, no longer automatic.
    void changed(const cmcPrintOptions& options);

private:
    QCheckBox* addCheck(int line, const char* name);
    void take();

    cmcGTex& table;
    cmcPrintOptions chosen;
    QComboBox* orientation = nullptr;
    QCheckBox* usedOnly = nullptr;
    QCheckBox* fitWidth = nullptr;
    QCheckBox* lightHeaders = nullptr;
    QLabel* fontSize = nullptr;
    bool filling = false;
};
