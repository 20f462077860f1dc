// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QTimer>

class QLabel;
class QLineEdit;
class QTableView;
class cmcEeprom;
class cmcGTex;
class cuiMemoryImageModel;

// View > Memory Image: the whole image, read-only, following the document while it is open,
// with Go To an address.
class cuiMemoryImageWindow : public QDialog {
public:
    cuiMemoryImageWindow(QWidget* owner, cmcGTex& table, const cmcEeprom& image,
                         const cmcEeprom& saved);

    // The line of a hexadecimal address becomes current; false for text that is no address of
    // the image.
    bool goTo(const QString& text);

private:
    cmcGTex& table;
    const cmcEeprom& image;
    cuiMemoryImageModel* lines;
    QTableView* view;
    QLineEdit* address;
    QLabel* status;
    QTimer watch;
};
