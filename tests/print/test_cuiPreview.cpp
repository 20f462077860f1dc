// SPDX-License-Identifier: GPL-3.0-or-later
#include "../app/TabReach.h"
#include "cmcGTex.h"
#include "cuiPreview.h"
#include "cuiPreviewCanvas.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPicture>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Three blank A4 pages at 600 dpi are laid out and the window shown before each test.
class Preview : public testing::Test {
protected:
    Preview() {
        preview.setPaper(QSize(4960, 7016), 600);
        for (int i = 0; i < 3; ++i)
            preview.addPage(dst_Preview());
        preview.pagesLaidOut();
        preview.show();
    }
    QPushButton* button(const char* name) { return preview.findChild<QPushButton*>(name); }
    QString label(const char* name) { return preview.findChild<QLabel*>(name)->text(); }
    QLineEdit* pageBox() { return preview.findChild<QLineEdit*>("PageBox"); }
    // Keys go to the canvas, where paging and scrolling are handled.
    void key(Qt::Key pressed) { QTest::keyClick(preview.findChild<cuiPreviewCanvas*>(), pressed); }
    // Top, Previous, Next, Last.
    QList<bool> enabled() {
        return {button("TopPage")->isEnabled(), button("PreviousPage")->isEnabled(),
                button("NextPage")->isEnabled(), button("LastPage")->isEnabled()};
    }

    // The member is built before the constructor body runs, so the paper and pages are added to a
    // finished preview.
    cuiPreview preview{cmcGTex::app(), 9};
};

TEST_F(Preview, TabReachesEveryControl) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
    // unreachedByTab names each control that Tab never reaches. The joined list is empty when all
    // are reached and names the missing ones otherwise.
    EXPECT_EQ(unreachedByTab(preview).join(", ").toStdString(), "");
}

TEST_F(Preview, ButtonsStopAtTheFirstAndLastPage) {
    EXPECT_EQ(preview.currentPage(), 0);
    // On the first page Top and Previous are off and Next and Last are on. Page numbers shown are
    // one-based.
    EXPECT_EQ(enabled(), (QList<bool>{false, false, true, true}));
    EXPECT_EQ(label("PageTotal"), " / 3");
    EXPECT_EQ(label("Status"), " 1 / 3");
    EXPECT_EQ(pageBox()->text(), "1");
    button("NextPage")->click();
    EXPECT_EQ(preview.currentPage(), 1);
    EXPECT_EQ(enabled(), (QList<bool>{true, true, true, true}));
    button("LastPage")->click();
    EXPECT_EQ(preview.currentPage(), 2);
    EXPECT_EQ(enabled(), (QList<bool>{true, true, false, false}));
    EXPECT_EQ(label("Status"), " 3 / 3");
    button("PreviousPage")->click();
    button("TopPage")->click();
    EXPECT_EQ(preview.currentPage(), 0);
    preview.showPage(9);
    // showPage clamps, so 9 goes to the last page, index 2, and -4 goes to page 0.
    EXPECT_EQ(preview.currentPage(), 2);
    preview.showPage(-4);
    EXPECT_EQ(preview.currentPage(), 0);
}

TEST_F(Preview, PageBoxTakesDigitsOnlyAndJumpsWithinLimits) {
    pageBox()->clear();
    QTest::keyClicks(pageBox(), "a2x");
    // Letters are dropped as they are typed, so "a2x" leaves "2".
    EXPECT_EQ(pageBox()->text(), "2");
    QTest::keyClick(pageBox(), Qt::Key_Backspace);
    EXPECT_EQ(pageBox()->text(), "");
    QTest::keyClicks(pageBox(), "3");
    QTest::keyClick(pageBox(), Qt::Key_Return);
    EXPECT_EQ(preview.currentPage(), 2);
    pageBox()->setText("");
    QTest::keyClicks(pageBox(), "99");
    QTest::keyClick(pageBox(), Qt::Key_Return);
    // 99 is past the last page: the preview goes to page index 2 and writes "3" back into the box.
    EXPECT_EQ(preview.currentPage(), 2);
    EXPECT_EQ(pageBox()->text(), "3");
}

TEST_F(Preview, KeysPageUnlessZoomedThenScroll) {
    key(Qt::Key_PageDown);
    EXPECT_EQ(preview.currentPage(), 1);
    key(Qt::Key_Down);
    EXPECT_EQ(preview.currentPage(), 2);
    key(Qt::Key_Down);
    // Down on the last page stays there, and Right never turns a page when unzoomed.
    EXPECT_EQ(preview.currentPage(), 2);
    key(Qt::Key_Up);
    key(Qt::Key_PageUp);
    EXPECT_EQ(preview.currentPage(), 0);
    key(Qt::Key_Right);
    EXPECT_EQ(preview.currentPage(), 0);

    button("Zoom")->click();
    ASSERT_TRUE(preview.zoomed());
    key(Qt::Key_Down);
    key(Qt::Key_Right);
    // Zoomed, the arrow keys scroll within the page, while PageDown still turns it.
    EXPECT_EQ(preview.currentPage(), 0);
    key(Qt::Key_PageDown);
    EXPECT_EQ(preview.currentPage(), 1);
    button("Zoom")->click();
    EXPECT_FALSE(preview.zoomed());
}

TEST_F(Preview, OnlyPrintAnswersYes) {
    button("Print")->click();
    // Print closes the preview accepted, and that is the only way to get Accepted.
    EXPECT_EQ(preview.result(), QDialog::Accepted);
    // Shown again because Print closed the window, so reject() acts on an open dialog.
    preview.show();
    preview.reject();
    EXPECT_EQ(preview.result(), QDialog::Rejected);
}

// A recorded page starts with the picture's own black pen, which the recording leaves out; the
// canvas must not lend it the window's text colour, light on a dark desktop.
TEST(PreviewCanvas, InkStaysBlackOnADarkDesktop) {
    // A large black "MMMM" is recorded into a picture. The canvas then shows it under a palette
    // whose window text is white.
    QPicture page;
    QPainter recorder(&page);
    recorder.setPen(Qt::black);
    recorder.setFont(QFont("DejaVu Sans", 400));
    recorder.drawText(QRect(0, 0, 4960, 1200), Qt::AlignCenter, "MMMM");
    recorder.end();
    // The bounding rect is set to the whole paper, so the canvas scales the full page and not just
    // the text's box.
    page.setBoundingRect(QRect(0, 0, 4960, 7016));
    cuiPreviewCanvas canvas;
    QPalette dark = canvas.palette();
    dark.setColor(QPalette::WindowText, Qt::white);
    canvas.setPalette(dark);
    canvas.setPaper(QSize(4960, 7016), 600);
    canvas.setPicture(page);
    canvas.resize(496, 702);
    const QImage shown = canvas.grab().toImage();
    int ink = 0;
    // Counts pixels darker than grey 64. More than 100 means the text was drawn dark and not in
    // the palette's white.
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x)
            ink += qGray(shown.pixel(x, y)) < 64 ? 1 : 0;
    }
    EXPECT_GT(ink, 100);
}

} // namespace
