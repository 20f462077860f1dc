// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cmcFBitsDialog.h"

class QWidget;
class cmcGTex;

// The bank link dialog: one row of bank letters and their on/off cells over OK and Cancel.
class cuiFBitsR : public cmcFBitsDialog {
public:
    explicit cuiFBitsR(cmcGTex& table) : table(table) {}

    // The window the dialog opens over.
    void setOwner(QWidget* window) { owner = window; }

    bool run(cmcFBitsR& bits) override;

private:
    cmcGTex& table;
    QWidget* owner = nullptr;
};
