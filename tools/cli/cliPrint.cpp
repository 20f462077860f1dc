// SPDX-License-Identifier: GPL-3.0-or-later
#include "cliCommands.h"
#include "cliExit.h"
#include "cmcEeprom.h"
#include "cmcEvMan.h"
#include "cmcGTex.h"
#include "cmcKcfDocument.h"
#include "cmcPageCall.h"
#include "cmcPageData.h"
#include "cmcPageIndex.h"
#include "cmcPrintChoices.h"
#include "cmcPrompt.h"
#include "cmcTreePages.h"
#include "cuiPdfPrint.h"
#include "indDestination.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <optional>

namespace {

// Exit statuses of this command besides success, usage and file errors.
constexpr int OutputNotWritten = 32;
constexpr int NothingToPrint = 33;

// The opened document as the pages see it; messages go to standard error.
class CliPageData : public cmcPageData {
public:
    // The template is loaded for the file's destination; printPages fills document after
    // construction.
    explicit CliPageData(int destination) : plan(destination) { templ.loadTemplate(destination); }
    cmcEeprom& image() override { return document; }
    cmcEeprom& templateImage() override { return templ; }
    indDestination bandPlan() const override { return plan; }
    cmcEvMan& events() override { return bus; }
    // Unlike cliCsv, prompts go to the application-wide prompt.
    cmcPrompt& prompt() override { return cmcPrompt::app(); }
    cmcGTex& table() override { return cmcGTex::app(); }

    cmcEeprom document;

private:
    indDestination plan;
    cmcEeprom templ;
    cmcEvMan bus;
};

// pages keeps the --page names in the order given; points is filled from the text table by parse
// before any --font-points.
struct PrintArguments {
    QString input;
    QString output;
    QStringList pages;
    bool memory = false;
    bool banks = false;
    int points = 0;
    cmcPrintOptions options{cmcPrintOptions::Portrait};
};

// The switches for the paper; false for any other argument.
bool paperSwitch(const QString& argument, cmcPrintOptions& options) {
    // Each switch sets one option, so repeating a switch changes nothing.
    if (argument == "--landscape")
        options.orientation = cmcPrintOptions::Landscape;
    else if (argument == "--used-only")
        options.rows = cmcPrintOptions::UsedRows;
    else if (argument == "--fit-width")
        options.width = cmcPrintOptions::FitWidth;
    else
        return false;
    return true;
}

// out is written even when the value is out of range, so only the return value tells whether it
// may be used; "13" with 8..12 sets out to 13 and gives false.
bool number(const QString& text, int lowest, int highest, int& out) {
    bool ok = false;
    out = text.toInt(&ok);
    return ok && out >= lowest && out <= highest;
}

std::optional<PrintArguments> parse(const QStringList& arguments) {
    PrintArguments parsed;
    // A missing or non-numeric default gives 0 points.
    parsed.points = cmcGTex::app().GetText("GI_Sys_Printer_FontPoints").trimmed().toInt();
    QStringList positional;
    bool pointsGiven = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (paperSwitch(argument, parsed.options))
            continue;
        const bool valued = argument == "--page" || argument == "--font-points";
        // --page and --font-points take the next argument, so either one as the last argument is
        // an error.
        if (valued && i + 1 >= arguments.size())
            return std::nullopt;
        if (argument == "--page") {
            parsed.pages << arguments[++i];
        } else if (argument == "--font-points") {
            // --font-points may appear only once and must be from 8 to 12.
            if (pointsGiven || !number(arguments[++i], 8, 12, parsed.points))
                return std::nullopt;
            pointsGiven = true;
        } else if (argument == "--memory") {
            parsed.memory = true;
        } else if (argument == "--banks") {
            parsed.banks = true;
        } else if (argument.startsWith("--")) {
            return std::nullopt;
        } else {
            positional << argument;
        }
    }
    if (positional.size() != 2)
        return std::nullopt;
    parsed.input = positional[0];
    parsed.output = positional[1];
    return parsed;
}

// A page of the tree by its command-line name, or by its page index; -1 when unknown.
int pageIndex(const QString& name) {
    // "memory:3" gives kind "memory" and value "3"; a name without a colon gives the whole name as
    // kind and an empty value.
    const QString kind = name.section(':', 0, 0);
    const QString value = name.section(':', 1);
    int index = -1;
    if (kind == "memory" && number(value, 0, cmcPageIndex::LastMemoryPage, index))
        return index;
    if (kind == "link" &&
        number(value, 0, cmcPageIndex::LastLinkPage - cmcPageIndex::FirstLinkPage, index))
        return cmcPageIndex::FirstLinkPage + index;
    // The letter is uppercased, so "bank:a" and "bank:A" are the same; a value of two or more
    // letters falls through and ends as -1.
    if (kind == "bank" && value.size() == 1) {
        const QByteArray banks = cmcGTex::app().GetText("GI_Sys_UsableBank");
        const qsizetype at = banks.indexOf(value.toUpper().toLatin1());
        return at < 0 ? -1 : cmcPageIndex::FirstBankPage + int(at);
    }
    const QList<std::pair<const char*, int>> named = {{"scanedge", cmcPageIndex::ScanEdgePage},
                                                      {"autowrite", cmcPageIndex::AutoWritePage},
                                                      {"links", cmcPageIndex::LinkNamePage},
                                                      {"common", cmcPageIndex::CommonPage}};
    for (const auto& [word, page] : named) {
        if (name == word)
            return page;
    }
    // The last form is a plain page index from 0 to LastPage.
    return number(name, 0, cmcPageIndex::LastPage, index) ? index : -1;
}

// "banknames" is found by its sheet key, every other name by the page index of a call that has a
// page class; the first match in tree order wins, and an empty result means no page.
QByteArray callOf(const QString& name, const QList<QByteArray>& tree) {
    const int index = pageIndex(name);
    for (const QByteArray& call : tree) {
        const cmcPageCall page = cmcPageCall::split(call);
        if (name == "banknames" ? page.sheetKey == "GI_Sheet_BankName"
                                : index >= 0 && page.hasPageClass() && page.pageIndex == index)
            return call;
    }
    return {};
}

int printPages(const PrintArguments& arguments) {
    int destination = 0;
    cmcEeprom document;
    const int code =
        cmcKcfDocument::open(arguments.input, document, destination, cliExit::fileMessages());
    if (code != 0)
        return cliExit::fromFileError(code);
    // The page data is built for the destination read from the file, and the opened image is
    // copied into it.
    CliPageData data(destination);
    data.document = document;
    const QList<QByteArray> tree = cmcTreePages::calls(data.table());
    QList<QByteArray> calls;
    // Each --page name must resolve, or the command ends with the usage text; the pages print in
    // the order given.
    for (const QString& name : arguments.pages) {
        const QByteArray call = callOf(name, tree);
        if (call.isEmpty())
            return cliExit::usage();
        calls << call;
    }
    cmcPrintChoices choices{true, true};
    // Without --page the whole tree prints, with the --memory and --banks choices if either was
    // given and the image's initial choices otherwise; explicit pages always print with both
    // choices on.
    if (calls.isEmpty()) {
        calls = tree;
        choices = arguments.memory || arguments.banks
                      ? cmcPrintChoices{arguments.memory, arguments.banks}
                      : cmcPrintChoices::initial(data.image());
    }
    QList<dst_Preview> printed;
    // Written and NothingToPrint return at once; NotWritten, or any other result, reaches the
    // failure message below.
    switch (cuiPdfPrint::write(data, data.table(), calls, choices, arguments.options,
                               arguments.points, arguments.output, {}, printed)) {
    case cuiPdfPrint::Written:
        return cliExit::Success;
    case cuiPdfPrint::NothingToPrint:
        cliExit::printMessage(nullptr, data.table().multiLineText("GI_Sys_Printer_Nothing"));
        return NothingToPrint;
    case cuiPdfPrint::NotWritten:
        break;
    }
    cliExit::printMessage(nullptr, data.table().multiLineText("GI_Sys_Printer_Failed"));
    return OutputNotWritten;
}

// A graphical application asks for the user's runtime folder as it starts (Qt looks there for
// signs of a sandbox) and warns without one. A user who has none is lent an empty private one
// for the run, so that standard error carries only the command's own messages.
std::optional<QTemporaryDir> lentRuntimeFolder() {
    // Only an unset or empty XDG_RUNTIME_DIR is replaced.
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return std::nullopt;
    // The folder exists while the returned object lives; cliPrint keeps it for the whole run, and
    // QTemporaryDir removes it when it goes.
    std::optional<QTemporaryDir> folder(std::in_place);
    qputenv("XDG_RUNTIME_DIR", folder->path().toLocal8Bit());
    return folder;
}

} // namespace

// Lays pages out as printing does, into a PDF file, with no display.
int cliPrint(const QStringList& arguments) {
    const std::optional<PrintArguments> parsed = parse(arguments);
    if (!parsed)
        return cliExit::usage();
    // The platform must be chosen before the application object is created, so that no display is
    // needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::optional<QTemporaryDir> runtime = lentRuntimeFolder();
    // Static, so argc and argv outlive the application that keeps references to them.
    static int argc = 1;
    static char name[] = "mavik-cli";
    static char* argv[] = {name, nullptr};
    QGuiApplication application(argc, argv);
    return printPages(*parsed);
}
