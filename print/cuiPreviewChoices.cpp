// SPDX-License-Identifier: GPL-3.0-or-later
#include "cuiPreviewChoices.h"

#include "cmcGTex.h"
#include "cmcPrintLayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <cmath>

namespace {

// Lines of GI_AppInd_Preview_Choices.
enum Line {
    OrientationLabel,
    PortraitItem,
    LandscapeItem,
    UsedOnly,
    FitWidth,
    LightHeaders,
    FontSizeText
};

// Definition pixels are at 96 per inch and points at 72, so one pixel is 0.75 points.
constexpr double PointsPerDefinitionPixel = 72.0 / 96.0;

} // namespace

cuiPreviewChoices::cuiPreviewChoices(cmcGTex& definitions, QWidget* parent)
    : QWidget(parent), table(definitions) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(QMargins());
    const auto text = [this](int line) {
        return table.display(table.GetText("GI_AppInd_Preview_Choices", line));
    };
    auto* label = new QLabel(text(OrientationLabel), this);
    orientation = new QComboBox(this);
    orientation->setObjectName("Orientation");
    orientation->addItems({text(PortraitItem), text(LandscapeItem)});
    label->setBuddy(orientation);
    row->addWidget(label);
    row->addWidget(orientation);
    // While setOptions fills the box, the change leaves chosen.orientation as given, which may be
    // automatic; take also returns then. A change by the user sets the orientation explicitly and
    // emits.
    connect(orientation, &QComboBox::currentIndexChanged, this, [this] {
        if (!filling)
            chosen.orientation = orientation->currentIndex() ? cmcPrintOptions::Landscape
                                                             : cmcPrintOptions::Portrait;
        take();
    });
    // Each check box calls take when toggled.
    usedOnly = addCheck(UsedOnly, "UsedOnly");
    fitWidth = addCheck(FitWidth, "FitWidth");
    lightHeaders = addCheck(LightHeaders, "LightHeaders");
    for (QCheckBox* box : {usedOnly, fitWidth, lightHeaders})
        row->addWidget(box);
    fontSize = new QLabel(this);
    fontSize->setObjectName("FontSize");
    row->addWidget(fontSize);
    row->addStretch(1);
}

QCheckBox* cuiPreviewChoices::addCheck(int line, const char* name) {
    auto* box =
        new QCheckBox(table.display(table.GetText("GI_AppInd_Preview_Choices", line)), this);
    box->setObjectName(name);
    connect(box, &QCheckBox::toggled, this, &cuiPreviewChoices::take);
    return box;
}

void cuiPreviewChoices::setOptions(const cmcPrintOptions& options, bool landscape) {
    // Filling keeps the widget changes below from emitting changed; chosen keeps the options'
    // orientation, and `landscape` only moves the box.
    filling = true;
    chosen = options;
    orientation->setCurrentIndex(landscape ? 1 : 0);
    usedOnly->setChecked(options.rows == cmcPrintOptions::UsedRows);
    fitWidth->setChecked(options.width == cmcPrintOptions::FitWidth);
    lightHeaders->setChecked(options.headers == cmcPrintOptions::LightHeaders);
    filling = false;
}

void cuiPreviewChoices::take() {
    if (filling)
        return;
    // All three boxes are read again on every change; the orientation stays as the combo box's
    // handler set it.
    chosen.rows = usedOnly->isChecked() ? cmcPrintOptions::UsedRows : cmcPrintOptions::AllRows;
    chosen.width =
        fitWidth->isChecked() ? cmcPrintOptions::FitWidth : cmcPrintOptions::NaturalWidth;
    chosen.headers =
        lightHeaders->isChecked() ? cmcPrintOptions::LightHeaders : cmcPrintOptions::FilledHeaders;
    emit changed(chosen);
}

// A height that a whole point size gives shows that size, so that 10 points do not read 9.8.
void cuiPreviewChoices::showFontHeight(int height) {
    // The height's sign is dropped; for example, height 16 gives exactly 12 points, while a height
    // whose rounded size does not give back the same height keeps its fraction.
    double points = std::abs(height) * PointsPerDefinitionPixel;
    if (cmcPrintLayout::sheetFontHeight(int(std::lround(points))) == height)
        points = std::round(points);
    // A height of 0 clears the label.
    fontSize->setText(height
                          ? table.display(cmcGTex::formatted(
                                table.GetText("GI_AppInd_Preview_Choices", FontSizeText), points))
                          : QString());
}
