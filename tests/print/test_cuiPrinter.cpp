// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrintPageData.h"
#include "ScriptedDialogs.h"
#include "cuiPreview.h"
#include "cuiPrinter.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

const QByteArray FirstMemoryPage = "[St_ColCut]GI_Sheet_MemoryCH,0,0";
const QByteArray SecondMemoryPage = "[St_ColCut]GI_Sheet_MemoryCH,1,100";

// The printer is declared last so that window, data, points and dialogs exist before it is built.
// Points is given so that the preview's font setting writes back into it.
class Printing : public testing::Test {
protected:
    // Every job's printer dialog writes to out.pdf in the temporary folder.
    Printing() { dialogs.pdf = dir.filePath("out.pdf"); }

    // Runs a job to its end, however many ticks it takes.
    void waitForEnd(const std::function<void()>& start) {
        // The spy is made before start(), so a finish signalled during start() itself is caught.
        // The test waits only if none has come yet.
        QSignalSpy ended(&printer, &cuiPrinter::finished);
        start();
        if (ended.isEmpty()) {
            ASSERT_TRUE(ended.wait(120000));
        }
        EXPECT_FALSE(printer.busy());
    }
    // The set of page calls that ended up on paper, with duplicates from split pages merged.
    QSet<QByteArray> printedCalls() const {
        QSet<QByteArray> calls;
        for (const dst_Preview& paper : printer.printedPages())
            calls.insert(paper.call);
        return calls;
    }

    QTemporaryDir dir;
    PrintPageData data;
    int points = 9;
    QWidget window;
    ScriptedDialogs dialogs;
    cuiPrinter printer{&window, data, data.table(), points, &dialogs};
};

TEST_F(Printing, EmptyMemoryPagePrintsNothing) {
    // Channel 150 is in the second memory group, so the first memory page has no used row.
    data.put(150, 145500000);
    waitForEnd([&] { printer.printCurrent(FirstMemoryPage); });
    EXPECT_EQ(dialogs.previews, 0);
    EXPECT_TRUE(printer.printedPages().isEmpty());
    EXPECT_FALSE(QFile::exists(dialogs.pdf));
    EXPECT_TRUE(window.isEnabled());

    // A direct PDF of both pages keeps only the page with a used channel.
    ASSERT_EQ(cuiPdfPrint::Written, printer.printToPdf({FirstMemoryPage, SecondMemoryPage},
                                                       {true, true}, dir.filePath("direct.pdf")));
    EXPECT_EQ(printedCalls(), QSet<QByteArray>{SecondMemoryPage});
}

TEST_F(Printing, PrintAllWithBankChOnlyPrintsBankPagesWithContent) {
    // Channels in banks 0 and 2 give content to bank pages 13 and 15; bank 1, page 14, stays
    // empty.
    data.put(5, 145500000, 0, 0);
    data.put(6, 145600000, 2, 1);
    data.put(250, 433000000);
    // The test's choices replace the offered ones, so memory pages are left out.
    dialogs.chosen = cmcPrintChoices{false, true};
    waitForEnd([&] { printer.printAll(); });
    ASSERT_TRUE(dialogs.offered);
    EXPECT_TRUE(dialogs.offered->bankChannels);
    EXPECT_FALSE(dialogs.offered->memoryChannels);
    const QSet<QByteArray> calls = printedCalls();
    EXPECT_TRUE(calls.contains("[St_CCBank]GI_Sheet_BankCH,13"));
    EXPECT_TRUE(calls.contains("[St_CCBank]GI_Sheet_BankCH,15"));
    EXPECT_FALSE(calls.contains("[St_CCBank]GI_Sheet_BankCH,14"));
    for (const QByteArray& call : calls)
        EXPECT_FALSE(call.contains("GI_Sheet_MemoryCH")) << call.constData();
    EXPECT_TRUE(QFile::exists(dialogs.pdf));
    EXPECT_TRUE(window.isEnabled());
}

TEST_F(Printing, WideSheetRepeatsFixedPartsAndKeepsGroupsWhole) {
    data.put(3, 145500000);
    ASSERT_EQ(cuiPdfPrint::Written,
              printer.printToPdf({FirstMemoryPage}, {true, true}, dialogs.pdf));
    const QList<dst_Preview>& papers = printer.printedPages();
    QSet<QList<int>> columnBlocks;
    for (const dst_Preview& paper : papers) {
        ASSERT_GE(paper.columns.size(), 3);
        // Every paper repeats the three fixed columns and the first five header rows.
        EXPECT_EQ(paper.columns.mid(0, 3), (QList<int>{0, 1, 2}));
        EXPECT_EQ(paper.rows.mid(0, 5), (QList<int>{0, 1, 2, 3, 4}));
        columnBlocks.insert(paper.columns);
        // The header groups "Frequency", "TSQL/DTCS", "Canceller" (shown on destination 0)
        // and "Bank"; the fixed columns are a margin, "CH" and a spacer.
        for (const QList<int>& group :
             {QList<int>{3, 4, 5}, {12, 13, 14, 15}, {16, 17}, {19, 20}}) {
            qsizetype present = 0;
            for (const int column : group)
                present += paper.columns.contains(column) ? 1 : 0;
            // A header group is either wholly on a paper or wholly absent, never split.
            EXPECT_TRUE(present == 0 || present == group.size())
                << "group from " << group.front() << " cut";
        }
    }
    EXPECT_GE(columnBlocks.size(), 2);
    // Every column of the sheet is on paper.
    QSet<int> all;
    for (const dst_Preview& paper : papers)
        all.unite(QSet<int>(paper.columns.begin(), paper.columns.end()));
    // Across all papers each of the sheet's 21 columns appears.
    EXPECT_EQ(all.size(), 21);
}

TEST_F(Printing, GroupWiderThanThePaperPrintsAtASmallerFont) {
    data.put(3, 145500000);
    ASSERT_EQ(cuiPdfPrint::Written, printer.printToPdf({FirstMemoryPage}, {true, true}, dialogs.pdf,
                                                       600, QPageSize(QPageSize::A7)));
    const QList<dst_Preview>& papers = printer.printedPages();
    ASSERT_FALSE(papers.isEmpty());
    // The "Frequency" group alone is wider than A7 at 9 points.
    EXPECT_GT(papers.front().fontHeight, -12);
    for (const dst_Preview& paper : papers)
        EXPECT_EQ(paper.columns.mid(0, 3), (QList<int>{0, 1, 2}));
}

// Scaled down to the screen as the preview shows it, smoothed, a page's hairline rules stay
// faint: none turns into a heavy line across the table.
TEST_F(Printing, ThePreviewDrawsHairlinesFaint) {
    data.put(3, 145500000);
    // The preview closes without printing, so the job ends after inPreview has run.
    dialogs.print = false;
    int heavyLines = -1;
    dialogs.inPreview = [&](cuiPreview& preview) {
        ASSERT_GT(preview.pageCount(), 0);
        // 794 x 1123 is A4 at 96 dpi, drawn antialiased as the screen preview would.
        QImage canvas(794, 1123, QImage::Format_RGB32);
        canvas.fill(Qt::white);
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(canvas.width() / double(preview.page(0).picture.boundingRect().width()),
                      canvas.height() / double(preview.page(0).picture.boundingRect().height()));
        painter.drawPicture(0, 0, preview.page(0).picture);
        painter.end();
        heavyLines = 0;
        // The empty rows in the middle of the table, across a few of its columns.
        for (int y = canvas.height() * 2 / 5; y < canvas.height() * 4 / 5; ++y) {
            int dark = 0;
            for (int x = canvas.width() * 3 / 10; x < canvas.width() * 5 / 10; ++x)
                dark += qGray(canvas.pixel(x, y)) < 100 ? 1 : 0;
            // The band checked is 158 pixels wide. A row counts as heavy when more than 79 of them
            // are darker than grey 100.
            heavyLines += dark > canvas.width() / 10 ? 1 : 0;
        }
    };
    waitForEnd([&] { printer.printCurrent(FirstMemoryPage); });
    EXPECT_EQ(heavyLines, 0);
}

TEST_F(Printing, GreyCellsPrintOnTheOneGrey) {
    data.put(3, 145500000);
    bool grey = false;
    bool colourless = true;
    dialogs.print = false;
    dialogs.inPreview = [&](cuiPreview& preview) {
        ASSERT_GT(preview.pageCount(), 0);
        QImage canvas(1240, 1754, QImage::Format_RGB32);
        canvas.fill(Qt::white);
        QPainter painter(&canvas);
        // A quarter of 4960 x 7016 is 1240 x 1754. No antialiasing is set, so fills keep their
        // exact colour.
        painter.scale(0.25, 0.25);
        painter.drawPicture(0, 0, preview.page(0).picture);
        painter.end();
        for (int y = 0; y < canvas.height(); ++y) {
            for (int x = 0; x < canvas.width(); ++x) {
                const QRgb pixel = canvas.pixel(x, y);
                // Some pixel must be exactly grey 0x606060, and every pixel must have equal red,
                // green and blue.
                grey = grey || (pixel & 0xFFFFFF) == 0x606060;
                colourless =
                    colourless && qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel);
            }
        }
    };
    waitForEnd([&] { printer.printCurrent(FirstMemoryPage); });
    EXPECT_TRUE(grey);
    EXPECT_TRUE(colourless);
    EXPECT_TRUE(printer.printedPages().isEmpty());
}

TEST_F(Printing, FontSettingLaysThePreviewOutAgain) {
    data.put(3, 145500000);
    dialogs.print = false;
    int pagesBefore = 0;
    dialogs.inPreview = [&](cuiPreview& preview) {
        pagesBefore = preview.pageCount();
        EXPECT_EQ(preview.page(0).fontHeight, -12);
        // The timer runs once the modal setting dialog's own loop starts: it picks the fifth font
        // entry and accepts.
        QTimer::singleShot(0, [] {
            QWidget* setting = QApplication::activeModalWidget();
            ASSERT_TRUE(setting);
            setting->findChild<QComboBox*>()->setCurrentIndex(4);
            static_cast<QDialog*>(setting)->accept();
        });
        preview.findChild<QPushButton*>("Setting")->click();
        // The preview is laid out again at once: -12 becomes -16, 9 points to 12, and the larger
        // font needs more pages.
        EXPECT_EQ(preview.page(0).fontHeight, -16);
        EXPECT_GT(preview.pageCount(), pagesBefore);
    };
    waitForEnd([&] { printer.printCurrent(FirstMemoryPage); });
    EXPECT_EQ(dialogs.previews, 1);
    EXPECT_GT(pagesBefore, 0);
    // The new font size is written back into the fixture's points.
    EXPECT_EQ(points, 12);
}

TEST_F(Printing, CancelStopsAtTheNextBlock) {
    data.put(3, 145500000);
    // Inside the preview, Cancel is clicked on the visible progress window, so the job stops
    // before any page goes to paper.
    dialogs.inPreview = [](cuiPreview&) {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->objectName() == "PrintProgress" && top->isVisible())
                top->findChild<QPushButton*>("Cancel")->click();
        }
    };
    waitForEnd([&] { printer.printCurrent(FirstMemoryPage); });
    EXPECT_EQ(dialogs.previews, 1);
    EXPECT_TRUE(printer.printedPages().isEmpty());
    EXPECT_TRUE(window.isEnabled());
}

TEST_F(Printing, NoPrinterIsReportedAndNothingRuns) {
    dialogs.present = false;
    // No waitForEnd is needed: with no printer the job never starts and only the message is shown.
    printer.printCurrent("GI_Sheet_TopPage");
    const QList<cmcPrompt::Message> shown = data.questions.messages();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].text, "No Printer is connected.\nConnect a printer.");
    EXPECT_EQ(shown[0].icon, cmcPrompt::Stop);
    EXPECT_EQ(dialogs.printerDialogs, 0);
    EXPECT_FALSE(printer.busy());
}

TEST_F(Printing, PrinterDialogCancelOrPreviewClosedPrintsNothing) {
    data.put(3, 145500000);
    dialogs.printerOk = false;
    // The printer dialog is refused, so no preview follows.
    printer.printCurrent(FirstMemoryPage);
    EXPECT_EQ(dialogs.previews, 0);
    dialogs.printerOk = true;
    dialogs.print = false;
    waitForEnd([&] { printer.printCurrent(FirstMemoryPage); });
    EXPECT_EQ(dialogs.previews, 1);
    EXPECT_FALSE(QFile::exists(dialogs.pdf));
    EXPECT_TRUE(window.isEnabled());
}

TEST_F(Printing, PrintCurrentPrintsWhatThePreviewShowed) {
    data.put(3, 145500000);
    int shown = 0;
    dialogs.inPreview = [&](cuiPreview& preview) { shown = preview.pageCount(); };
    waitForEnd([&] { printer.printCurrent(FirstMemoryPage); });
    EXPECT_GT(shown, 1);
    // Every page shown in the preview is printed, and there is more than one.
    EXPECT_EQ(printer.printedPages().size(), shown);
    EXPECT_TRUE(QFile(dialogs.pdf).size() > 0);
}

} // namespace
