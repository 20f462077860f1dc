// SPDX-License-Identifier: GPL-3.0-or-later
// Text stays readable on every palette: the contrast ratio, and the colour it turns a fixed
// colour into where that would not read.
#include "cuiLook.h"

#include <QPalette>
#include <gtest/gtest.h>

namespace {

QPalette dark() {
    QPalette colours;
    colours.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    colours.setColor(QPalette::Text, QColor(0xe0, 0xe0, 0xe0));
    colours.setColor(QPalette::Window, QColor(0x2d, 0x2d, 0x2d));
    colours.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
    colours.setColor(QPalette::Disabled, QPalette::Text, QColor(0x70, 0x70, 0x70));
    return colours;
}

QPalette highContrast() {
    QPalette colours(Qt::white, Qt::black);
    colours.setColor(QPalette::Base, Qt::black);
    colours.setColor(QPalette::Text, Qt::white);
    colours.setColor(QPalette::Disabled, QPalette::Text, QColor(0x40, 0x40, 0x40));
    return colours;
}

TEST(CuiLook, ContrastRatioFollowsTheGuidelines) {
    struct Case {
        QColor first;
        QColor second;
        double ratio;
    };
    for (const Case& c :
         {Case{Qt::black, Qt::white, 21.0}, Case{Qt::white, Qt::black, 21.0},
          Case{Qt::white, Qt::white, 1.0}, Case{QColor(0x76, 0x76, 0x76), Qt::white, 4.54},
          Case{QColor(0xc0, 0xc0, 0xc0), Qt::white, 1.81}}) {
        EXPECT_NEAR(cuiLook::contrastRatio(c.first, c.second), c.ratio, 0.01)
            << c.first.name().toStdString() << " on " << c.second.name().toStdString();
    }
}

// Every definition colour a text may have, on every background a cell may have, on a light, a
// dark and a high-contrast palette.
TEST(CuiLook, EveryTextReadsOnEveryPalette) {
    const quint32 colours[] = {
        cuiLook::clWindowText, cuiLook::clGrayText,  cuiLook::clSilver, cuiLook::clBtnFace,
        cuiLook::clWindow,     cuiLook::clHighlight, cuiLook::clWhite,  0x0000FFFF /*yellow*/,
        0x00800000 /*navy*/,   0x00008000 /*green*/, 0x00008080 /*olive*/};
    for (const QPalette& palette : {QPalette(), dark(), highContrast()}) {
        for (const quint32 text : colours) {
            for (const quint32 back : colours) {
                const QColor background = cuiLook::colour(back, palette);
                const QColor shown = cuiLook::readable(cuiLook::colour(text, palette), background);
                EXPECT_GE(cuiLook::contrastRatio(shown, background), cuiLook::MinimumContrast)
                    << std::hex << text << " on " << back;
            }
        }
    }
}

// A colour that reads is kept; one that does not changes as little as reading needs, so faint
// text stays a grey.
TEST(CuiLook, ReadableChangesOnlyWhatDoesNotRead) {
    EXPECT_EQ(cuiLook::readable(Qt::black, Qt::white), QColor(Qt::black));
    EXPECT_EQ(cuiLook::readable(QColor(0xc0, 0xc0, 0xc0), dark().color(QPalette::Base)),
              QColor(0xc0, 0xc0, 0xc0));
    const QColor faint = cuiLook::readable(QColor(0xc0, 0xc0, 0xc0), Qt::white);
    EXPECT_EQ(faint.red(), faint.green());
    EXPECT_EQ(faint.green(), faint.blue());
    EXPECT_GE(cuiLook::contrastRatio(faint, Qt::white), cuiLook::MinimumContrast);
    EXPECT_LT(cuiLook::contrastRatio(faint, Qt::white), 4.8);
}

} // namespace
