// SPDX-License-Identifier: GPL-3.0-or-later
// mavik-shots FOLDER [--dark]: PNG pictures of the real main window, a memory page with channels
// and the print preview, made offscreen on a scratch settings store with every question
// answered by the script prompt, as the window tests build the window. With --dark the window
// takes a dark palette, as a dark desktop theme gives it, and the pictures' names say so.
#include "cmcEvMan.h"
#include "cmcGTex.h"
#include "cmcKcfDocument.h"
#include "cmcScriptPrompt.h"
#include "cuiPrinter.h"
#include "cuiSheet.h"
#include "cuiTree.h"
#include "indDestination.h"
#include "indEnviron.h"
#include "indMain.h"
#include "indPageData.h"
#include "shotChannels.h"
#include "shotDialogs.h"

#include <QApplication>
#include <QDir>
#include <QPalette>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

namespace {

constexpr int Destination = 6;
constexpr int UsageError = 64;
constexpr int ShotError = 1;
const QByteArray MemoryGroup0 = "[St_ColCut]GI_Sheet_MemoryCH,0,0";

// A clone file holding the channels, opened as a user opens one, so that the window shows it
// through its own Open path.
QString channelFile(const QTemporaryDir& scratch) {
    cmcEeprom image;
    image.loadTemplate(Destination);
    shotChannels::fill(image);
    cmcEeprom templateImage;
    templateImage.loadTemplate(Destination);
    const QString path = scratch.filePath("channels.kcf");
    cmcKcfDocument::save(path, image, indDestination(Destination), templateImage);
    return path;
}

// A dark desktop theme's colours.
QPalette darkPalette() {
    QPalette colours;
    colours.setColor(QPalette::Window, QColor(0x2d, 0x2d, 0x30));
    colours.setColor(QPalette::WindowText, QColor(0xe6, 0xe6, 0xe6));
    colours.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    colours.setColor(QPalette::AlternateBase, QColor(0x2a, 0x2a, 0x2a));
    colours.setColor(QPalette::Text, QColor(0xe6, 0xe6, 0xe6));
    colours.setColor(QPalette::Button, QColor(0x3a, 0x3a, 0x3d));
    colours.setColor(QPalette::ButtonText, QColor(0xe6, 0xe6, 0xe6));
    colours.setColor(QPalette::Highlight, QColor(0x3d, 0x7e, 0xd6));
    colours.setColor(QPalette::HighlightedText, Qt::white);
    colours.setColor(QPalette::Disabled, QPalette::Text, QColor(0x80, 0x80, 0x80));
    colours.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x80, 0x80, 0x80));
    return colours;
}

bool save(QWidget& widget, const QString& path) {
    QTest::qWait(100);
    const bool saved = widget.grab().save(path);
    std::printf("%s\n", qPrintable(path));
    return saved;
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const bool dark = argc == 3 && QByteArray(argv[2]) == "--dark";
    if (argc != 2 && !dark)
        return UsageError;
    if (dark)
        QApplication::setPalette(darkPalette());
    const QString suffix = dark ? QStringLiteral("-dark.png") : QStringLiteral(".png");
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    QTemporaryDir scratch;
    indEnviron settings({"shots lock", scratch.filePath("run"), scratch.filePath("user.conf"),
                         scratch.filePath("machine.conf")},
                        {}, QSize(1280, 800));
    settings.destination = Destination;
    settings.setupDone = 1;
    settings.currentDirectory = scratch.path();
    cmcEvMan events;
    cmcScriptPrompt prompt;
    cmcPrompt::install(&prompt);
    indMain window(settings, events, prompt, cmcGTex::app());
    window.startUp();
    window.resize(1000, 700);
    window.showAtStart();
    if (!QTest::qWaitForWindowExposed(&window) ||
        !QTest::qWaitFor([&window] { return window.page() != nullptr; }))
        return ShotError;
    window.openFromDesktop(channelFile(scratch));
    window.openPage(MemoryGroup0);
    window.tree().expandAll();
    bool saved = save(window, folder.filePath("main-window" + suffix));
    // The page alone, wide enough for the tone columns and ending at a column's edge.
    window.resize(1276, 760);
    saved = save(*window.page(), folder.filePath("memory-page" + suffix)) && saved;

    int fontPoints = 9;
    indPageData pages(window.documentController(), events, prompt, cmcGTex::app());
    shotDialogs dialogs(scratch.filePath("preview.pdf"), folder.filePath("print-preview" + suffix));
    cuiPrinter printer(&window, pages, cmcGTex::app(), fontPoints, &dialogs);
    printer.printCurrent(MemoryGroup0);
    saved = QTest::qWaitFor([&printer] { return !printer.busy(); }, 60000) && saved;
    std::printf("%s\n", qPrintable(folder.filePath("print-preview" + suffix)));
    cmcPrompt::install(nullptr);
    return saved && dialogs.grabbed() ? 0 : ShotError;
}
