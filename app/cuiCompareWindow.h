// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cmcImageDiff.h"

#include <QDialog>
#include <QString>
#include <vector>

class cmcGTex;

// File > Compare With: the differences between the document and another file, by page and
// record, as they stood when the comparison ran. Activating a row opens its page there.
class cuiCompareWindow : public QDialog {
    Q_OBJECT
public:
    cuiCompareWindow(QWidget* owner, cmcGTex& table, const QString& otherFile, bool converted,
                     std::vector<datDifference> differences);

signals:
    void chosen(const datDifference& difference);

private:
    std::vector<datDifference> found;
};
