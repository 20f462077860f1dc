// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrintPageData.h"
#include "ScriptedDialogs.h"
#include "cmcEventId.h"
#include "cuiPreview.h"
#include "cuiPrintJob.h"
#include "cuiPrintRun.h"
#include "cuiPrinter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Page calls as the printer takes them; the tests below count the sheets and read the text that
// each of them gives.
const QByteArray FirstMemoryPage = "[St_ColCut]GI_Sheet_MemoryCH,0,0";
const QByteArray FirstBankPage = "[St_CCBank]GI_Sheet_BankCH,13";
const QByteArray FirstLinkPage = "[St_PLink]GI_Sheet_ScanLink,36,0";
const QByteArray LinkNamePage = "[St_ColCut]GI_Sheet_ScanLink_Name,48";

using Options = cmcPrintOptions;

// Runs pdftotext with -layout so that the cells of one sheet row stay on one text line, and reads
// the text from standard output ("-"). It waits up to 60 seconds, and if the tool does not finish
// it returns whatever it has read after a failed expectation.
QString pdfText(const QString& path) {
    QProcess process;
    process.start("pdftotext", {"-layout", path, "-"});
    EXPECT_TRUE(process.waitForFinished(60000));
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Copies exactly mm::NameSize bytes from name, whatever its length, so the literal must hold at
// least that many bytes, counting its closing zero.
void writeName(cmcEeprom& image, int address, const char* name) {
    for (int i = 0; i < mm::NameSize; ++i)
        image.setByte(address + i, uint8_t(name[i]));
}

// The printer is declared last because members are built in declaration order, and it takes the
// window, data, table, point size and dialogs declared above it.
class Choices : public testing::Test {
protected:
    // The scripted dialogs answer a save request with out.pdf in the scratch directory, so output
    // that goes through the dialogs lands where the tests read it.
    Choices() { dialogs.pdf = dir.filePath("out.pdf"); }

    // The 65 used channels of a well-filled memory page: 0 to 64.
    void fillFirstPage() {
        // Channel n gets 145 MHz plus n times 25 kHz; for example, channel 64 gets 146600000.
        for (int number = 0; number < 65; ++number)
            data.put(number, 145000000 + 25000 * uint32_t(number));
    }
    // Returns the number of printed sheets, or 0 when the result is not Written, so NothingToPrint
    // and a failure both count as no sheets.
    int sheets(const Options& options, const QList<QByteArray>& calls = {FirstMemoryPage}) {
        printer.setOptions(options);
        const cuiPdfPrint::Result result =
            printer.printToPdf(calls, {true, true}, dir.filePath("sheets.pdf"));
        return result == cuiPdfPrint::Written ? int(printer.printedPages().size()) : 0;
    }

    // Runs a job of one page to its end.
    void printPage(const QByteArray& call = FirstMemoryPage) {
        // The spy is attached before printCurrent so that a finished signal sent during the call
        // itself is caught. The test waits only when it has not yet seen one, and a failed ASSERT
        // here leaves only this helper.
        QSignalSpy ended(&printer, &cuiPrinter::finished);
        printer.printCurrent(call);
        if (ended.isEmpty()) {
            ASSERT_TRUE(ended.wait(120000));
        }
    }

    QTemporaryDir dir;
    PrintPageData data;
    // The starting font size in points, which the preview later reports as "9.0 pt".
    int points = 9;
    QWidget window;
    ScriptedDialogs dialogs;
    cuiPrinter printer{&window, data, data.table(), points, &dialogs};
};

TEST_F(Choices, SheetsOfAWellFilledMemoryPage) {
    fillFirstPage();
    struct Case {
        Options options;
        int sheets;
    };
    const Options portrait{Options::Portrait};
    const Options landscape{Options::Landscape};
    const Options usedOnly{Options::Portrait, Options::UsedRows};
    const Options fitWidth{Options::Portrait, Options::AllRows, Options::FitWidth};
    // Options are braced as orientation, rows and width, the same order the failure message prints
    // them in.
    const Options all{Options::Landscape, Options::UsedRows, Options::FitWidth};
    // Two sheets across and two down in portrait; the 65 used rows alone still take two
    // sheets down, and eight points are not small enough for the columns to fit across.
    for (const Case& test : {Case{portrait, 4}, Case{landscape, 3}, Case{usedOnly, 4},
                             Case{fitWidth, 4}, Case{all, 2}})
        EXPECT_EQ(sheets(test.options), test.sheets)
            << test.options.orientation << test.options.rows << test.options.width;
}

// The job keeps the options that makeJob gives it, with only the rows changed, so orient picks the
// side itself from the shape of the sheets.
TEST_F(Choices, NeverChosenGoesLandscapeWhenThePageIsWiderThanTall) {
    for (int number = 0; number < 10; ++number)
        data.put(number, 145000000 + 25000 * uint32_t(number));
    QPdfWriter pdf(dir.filePath("turn.pdf"));
    pdf.setResolution(600);
    pdf.setPageMargins(QMarginsF());
    // A job is built directly on this writer so that orient can be called on its own, without a
    // preview or printer dialog.
    auto job = cuiPrintRun::makeJob(data, data.table(), pdf, {true, true}, points);
    // Ten used rows take two sheets across and one down; all 100 rows two down.
    job->options.rows = Options::UsedRows;
    // With used rows only, two sheets across and one down is wider than tall, so the paper turns
    // to landscape.
    EXPECT_EQ(cuiPrintRun::orient(*job, {FirstMemoryPage}), cuiPrintRun::Oriented);
    EXPECT_GT(job->paper.width(), job->paper.height());
    job->options.rows = Options::AllRows;
    // With all rows, two down makes the layout tall, so the same job turns back to portrait.
    EXPECT_EQ(cuiPrintRun::orient(*job, {FirstMemoryPage}), cuiPrintRun::Oriented);
    EXPECT_LT(job->paper.width(), job->paper.height());
}

// A printer that cannot turn its paper.
class PortraitOnlyPdf : public QPdfWriter {
public:
    using QPdfWriter::QPdfWriter;
    // Returns false for landscape without touching the writer, so its paper stays portrait;
    // portrait still goes through to the base writer.
    bool setPageOrientation(QPageLayout::Orientation orientation) override {
        return orientation == QPageLayout::Portrait && QPdfWriter::setPageOrientation(orientation);
    }
};

TEST_F(Choices, APrinterRefusingLandscapePrintsPortrait) {
    fillFirstPage();
    PortraitOnlyPdf pdf(dir.filePath("refused.pdf"));
    pdf.setResolution(600);
    auto job = cuiPrintRun::makeJob(data, data.table(), pdf, {true, true}, points);
    job->options.orientation = Options::Landscape;
    // The landscape choice is refused, and orient reports LandscapeRefused while leaving the paper
    // portrait.
    EXPECT_EQ(cuiPrintRun::orient(*job, {FirstMemoryPage}), cuiPrintRun::LandscapeRefused);
    EXPECT_LT(job->paper.width(), job->paper.height());
}

TEST_F(Choices, UsedOnlyKeepsTheRealChannelNumbers) {
    for (const int number : {3, 17, 42})
        data.put(number, 145000000 + 1000000 * uint32_t(number));
    printer.setOptions({Options::Landscape, Options::UsedRows, Options::FitWidth});
    ASSERT_EQ(printer.printToPdf({FirstMemoryPage}, {true, true}, dialogs.pdf),
              cuiPdfPrint::Written);
    ASSERT_EQ(printer.printedPages().size(), 1);
    // The five header rows, then the rows of channels 3, 17 and 42.
    EXPECT_EQ(printer.printedPages().front().rows, (QList<int>{0, 1, 2, 3, 4, 8, 22, 47}));
    const QStringList lines = pdfText(dialogs.pdf).split('\n');
    QStringList numbered;
    for (const QString& line : lines) {
        const QStringList words = line.simplified().split(' ');
        // A frequency cell starts with "1" and has a decimal point, so the word before it on the
        // same line is the printed channel number.
        if (words.size() > 1 && words[1].startsWith("1") && words[1].contains('.'))
            numbered << words[0];
    }
    EXPECT_EQ(numbered, (QStringList{"3", "17", "42"}));
}

TEST_F(Choices, EveryPageSaysWhatItIs) {
    fillFirstPage();
    // Channel 70 is inside the 0-99 page but beyond the 65 filled channels, and is still printed
    // under the same header.
    data.put(70, 146000000, 0, 0);
    writeName(data.image(), mm::bankName(0), "AIRBND");
    writeName(data.image(), mm::scanLinkName(0), "HAMLNK");
    datCh entry(&data.image());
    // Scan link 1 is loaded, marked in use and stored back, so the image holds the change before
    // printing.
    entry.load(datCh::KindScanLink, 1);
    entry.setInUse(true);
    entry.store(datCh::KindScanLink, 1);
    printer.setOptions({Options::Portrait});
    ASSERT_EQ(printer.printToPdf({FirstMemoryPage, FirstBankPage, FirstLinkPage}, {true, true},
                                 dialogs.pdf),
              cuiPdfPrint::Written);
    const int total = int(printer.printedPages().size());
    const QString text = pdfText(dialogs.pdf);
    EXPECT_EQ(text.count("Memory CH 0-99"), 4) << text.toStdString();
    EXPECT_TRUE(text.contains("Bank CH A: AIRBND"));
    EXPECT_TRUE(text.contains("P LINK 0 HAMLNK"));
    // Page numbers run across all three calls, so each footer counts against the total of the
    // whole job.
    for (int page = 1; page <= total; ++page)
        EXPECT_TRUE(text.contains(QString("page %1 of %2").arg(page).arg(total))) << page;
}

TEST_F(Choices, UsedOnlyOnAnEmptyImagePrintsNothing) {
    // The link names page prints its blank rows, and nothing with used rows only.
    const QList<QByteArray> calls = {FirstMemoryPage, FirstBankPage, LinkNamePage};
    // On an empty image the three calls give one sheet in all, and the comment above puts it on
    // the link names page.
    EXPECT_EQ(sheets({Options::Portrait}, calls), 1);
    printer.setOptions({Options::Portrait, Options::UsedRows});
    EXPECT_EQ(printer.printToPdf(calls, {true, true}, dialogs.pdf), cuiPdfPrint::NothingToPrint);
    // When nothing is printed, no file is created either.
    EXPECT_FALSE(QFile::exists(dialogs.pdf));
}

TEST_F(Choices, ThePreviewSwitchesAndRemembersTheChoices) {
    fillFirstPage();
    // Every set of options that the printer reports as chosen is collected, so the test can check
    // that the last choice is the one kept.
    QList<cmcPrintOptions> remembered;
    QObject::connect(&printer, &cuiPrinter::optionsChosen,
                     [&](const cmcPrintOptions& options) { remembered << options; });
    dialogs.print = false;
    QList<int> pages;
    QString fontSize;
    QString landscapeSize;
    dialogs.inPreview = [&](cuiPreview& preview) {
        auto* orientation = preview.findChild<QComboBox*>("Orientation");
        // Index 0 is portrait here, since the options start empty, and index 1 is landscape.
        EXPECT_EQ(orientation->currentIndex(), 0);
        pages << preview.pageCount();
        preview.findChild<QCheckBox*>("FitWidth")->click();
        pages << preview.pageCount();
        fontSize = preview.findChild<QLabel*>("FontSize")->text();
        orientation->setCurrentIndex(1);
        pages << preview.pageCount();
        landscapeSize = preview.findChild<QLabel*>("FontSize")->text();
        preview.findChild<QCheckBox*>("UsedOnly")->click();
        pages << preview.pageCount();
    };
    printPage();
    // The counts match the first test: portrait 4, still 4 with fit width, 3 in landscape, and 2
    // with used rows only.
    EXPECT_EQ(pages, (QList<int>{4, 4, 3, 2}));
    // Portrait needs the smallest size and still does not fit; landscape fits at 9 points.
    EXPECT_EQ(fontSize, "Font size: 8.0 pt");
    EXPECT_EQ(landscapeSize, "Font size: 9.0 pt");
    // Three choices were changed in the preview: fit width, orientation and used only.
    ASSERT_EQ(remembered.size(), 3);
    EXPECT_EQ(remembered.back(),
              (Options{Options::Landscape, Options::UsedRows, Options::FitWidth}));
    // The printer keeps the last choice after the preview closes.
    EXPECT_EQ(printer.options(), remembered.back());
}

// The job starts in portrait, where it would take four sheets, and is turned to landscape in the
// preview, which takes three.
TEST_F(Choices, TheFooterCountsThePagesOfTheLastChoice) {
    fillFirstPage();
    printer.setOptions({Options::Portrait});
    dialogs.inPreview = [&](cuiPreview& preview) {
        preview.findChild<QComboBox*>("Orientation")->setCurrentIndex(1);
    };
    printPage();
    ASSERT_EQ(printer.printedPages().size(), 3);
    const QString text = pdfText(dialogs.pdf);
    // Every footer must say "of 3", the landscape count, not the four of the starting portrait
    // choice.
    for (const char* footer : {"page 1 of 3", "page 2 of 3", "page 3 of 3"})
        EXPECT_TRUE(text.contains(footer)) << footer;
}

TEST_F(Choices, ChoicesThatLeaveNothingSaySoAndPrintNothing) {
    // On an empty image the link names page gives one sheet of blank rows with all rows, and none
    // with used rows only.
    printer.setOptions({Options::Portrait});
    dialogs.print = true;
    QString status;
    bool printable = true;
    dialogs.inPreview = [&](cuiPreview& preview) {
        EXPECT_EQ(preview.pageCount(), 1);
        preview.findChild<QCheckBox*>("UsedOnly")->click();
        EXPECT_EQ(preview.pageCount(), 0);
        status = preview.findChild<QLabel*>("Status")->text();
        // With nothing to print, the Print button is disabled, even though the scripted dialogs
        // would press Print.
        printable = preview.findChild<QPushButton*>("Print")->isEnabled();
    };
    printPage(LinkNamePage);
    EXPECT_EQ(status, "Nothing to print with these choices.");
    EXPECT_FALSE(printable);
    EXPECT_TRUE(printer.printedPages().isEmpty());
    EXPECT_FALSE(QFile::exists(dialogs.pdf));
}

TEST_F(Choices, LandscapeRefusedIsPrintedPortraitAndSaid) {
    fillFirstPage();
    QByteArray said;
    // The listener gets &said back as its context and keeps only the text of the last StatusText
    // event.
    data.events().AddListener(
        [](void* context, cmcEvent& event) {
            if (event.id() == cmcEventId::StatusText)
                *static_cast<QByteArray*>(context) = event.text();
        },
        &said);
    dialogs.portraitOnly = true;
    printer.setOptions({Options::Landscape});
    printPage();
    EXPECT_EQ(said, "The printer does not print landscape; the pages are printed in portrait.");
    ASSERT_FALSE(printer.printedPages().isEmpty());
    // Four sheets is the portrait count of this page from the first test.
    EXPECT_EQ(printer.printedPages().size(), 4);
}

// Counts the pixels of the one print grey on the first paper page of the preview.
int greyPixels(const cuiPreview& preview) {
    // The page picture is drawn at a quarter of its size, so picture coordinates up to 4960 by
    // 7016 fall on this 1240 by 1754 canvas.
    QImage canvas(1240, 1754, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    painter.scale(0.25, 0.25);
    painter.drawPicture(0, 0, preview.page(0).picture);
    painter.end();
    int grey = 0;
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x)
            grey += (canvas.pixel(x, y) & 0xFFFFFF) == 0x606060 ? 1 : 0;
    }
    return grey;
}

TEST_F(Choices, LightHeadersPrintNoFill) {
    // One used channel is enough for the sheet to carry its header rows.
    data.put(3, 145500000);
    printer.setOptions({Options::Portrait});
    dialogs.print = false;
    QList<int> grey;
    dialogs.inPreview = [&](cuiPreview& preview) {
        grey << greyPixels(preview);
        preview.findChild<QCheckBox*>("LightHeaders")->click();
        grey << greyPixels(preview);
    };
    printPage();
    ASSERT_EQ(grey.size(), 2);
    // What stays is the odd smoothed edge of a letter.
    EXPECT_GT(grey[0], 10000);
    EXPECT_LT(grey[1], 100);
    // The light headers choice made in the preview is kept in the printer's options.
    EXPECT_EQ(printer.options().headers, Options::LightHeaders);
}

TEST_F(Choices, EveryChoiceIsReachedWithTabAndNamed) {
    cuiPreview preview(data.table(), points);
    preview.show();
    for (const char* name : {"Orientation", "UsedOnly", "FitWidth", "LightHeaders"}) {
        auto* control = preview.findChild<QWidget*>(name);
        ASSERT_TRUE(control) << name;
        EXPECT_TRUE(control->focusPolicy() & Qt::TabFocus) << name;
        QString named;
        // A buddy label found below replaces a check box's own text as the name; either is enough.
        if (auto* box = qobject_cast<QCheckBox*>(control))
            named = box->text();
        for (QLabel* label : preview.findChildren<QLabel*>()) {
            if (label->buddy() == control)
                named = label->text();
        }
        EXPECT_FALSE(named.isEmpty()) << name;
    }
}

} // namespace
