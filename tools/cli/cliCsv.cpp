// SPDX-License-Identifier: GPL-3.0-or-later
#include "cliCsv.h"

#include "MemoryMap.h"
#include "cliExit.h"
#include "cmcCsvFile.h"
#include "cmcEvent.h"
#include "cmcGTex.h"
#include "cmcKcfDocument.h"
#include "cmcPageIndex.h"
#include "indDestination.h"

namespace {

// QCoreApplication keeps references to the argc and argv it is given, so both live at namespace
// scope and outlast any application the constructor creates.
int argc = 1;
char arg0[] = "mavik-cli";
char* argv[] = {arg0, nullptr};

struct NamedPage {
    const char* name;
    int pageIndex;
};

// The fixed page words, tried before the numbered forms; each word must match the whole argument.
const NamedPage Named[] = {{"scanedge", cmcPageIndex::ScanEdgePage},
                           {"autowrite", cmcPageIndex::AutoWritePage},
                           {"links", cmcPageIndex::LinkNamePage},
                           {"common", cmcPageIndex::CommonPage}};

// Gives the number after the prefix when it parses and lies in 0..highest; for example "memory:7"
// with prefix "memory:" gives 7, while "memory:" alone, "memory:x", "memory:-1" or a different
// prefix give no value.
std::optional<int> numberAfter(const QString& name, const char* prefix, int highest) {
    if (!name.startsWith(prefix))
        return std::nullopt;
    bool ok = false;
    const int n = name.mid(int(qstrlen(prefix))).toInt(&ok);
    return ok && n >= 0 && n <= highest ? std::optional<int>(n) : std::nullopt;
}

} // namespace

// An application is created only when none exists yet, so that a second cliCsv in the same run
// (diff opens two) uses the first one's instance.
cliCsv::cliCsv()
    : application(QCoreApplication::instance() ? nullptr
                                               : std::make_unique<QCoreApplication>(argc, argv)) {
    // Both images are sized before open and loadTemplate write into them.
    for (cmcEeprom* image : {&document, &templ})
        image->resize(mm::ImageSize);
    // Registers heard with this object as its context; the destructor removes it again, so the bus
    // never calls an object that is gone.
    bus.AddListener(heard, this);
}

cliCsv::~cliCsv() {
    bus.RemoveListener(heard, this);
}

// As the main controller does: the bank index follows every change of the channels at once.
void cliCsv::heard(void* context, cmcEvent& event) {
    if (event.id() == cmcEventId::ChannelsChanged)
        static_cast<cliCsv*>(context)->document.rebuildBankIndex();
}

indDestination cliCsv::bandPlan() const {
    return indDestination(destination);
}

cmcGTex& cliCsv::table() {
    return cmcGTex::app();
}

// Tried in order: the fixed words, memory:N (N is the page index itself), link:N (counted from
// FirstLinkPage), bank:L and finally a plain page index from 0 to LastPage.
std::optional<int> cliCsv::pageNamed(const QString& name) {
    for (const NamedPage& named : Named)
        if (name == named.name)
            return named.pageIndex;
    if (const auto group = numberAfter(name, "memory:", cmcPageIndex::LastMemoryPage))
        return group;
    // The upper bound is the number of link pages minus one, so "link:0" maps to FirstLinkPage and
    // the last allowed N to LastLinkPage.
    if (const auto link =
            numberAfter(name, "link:", cmcPageIndex::LastLinkPage - cmcPageIndex::FirstLinkPage))
        return cmcPageIndex::FirstLinkPage + *link;
    const QByteArray letters = cmcGTex::app().GetText("GI_Sys_UsableBank");
    // Size 6 means exactly one letter after "bank:", and the letter is matched as typed; its
    // position in the usable-bank text is the offset, so if that text began "AB", "bank:B" would
    // give FirstBankPage + 1.
    if (name.startsWith("bank:") && name.size() == 6 && letters.contains(name[5].toLatin1()))
        return cmcPageIndex::FirstBankPage + int(letters.indexOf(name[5].toLatin1()));
    bool ok = false;
    const int index = name.toInt(&ok);
    return ok && index >= 0 && index <= cmcPageIndex::LastPage ? std::optional<int>(index)
                                                               : std::nullopt;
}

bool cliCsv::choosePage(const QString& name) {
    const std::optional<int> index = pageNamed(name);
    // An unknown name or a page that has no CSV layout is refused, and page and first keep their
    // previous values.
    if (!index || !cmcCsvFile::available(*index))
        return false;
    page = *index;
    // Memory pages start at page * mm::BankPositions, so memory page 2 starts at record 2 *
    // BankPositions; every other page starts at record 0.
    first = page <= cmcPageIndex::LastMemoryPage ? page * mm::BankPositions : 0;
    return true;
}

int cliCsv::open(const QString& fileName) {
    // A failed open returns 20 + the file error code, before the template or the bank index is
    // touched.
    const int code = cmcKcfDocument::open(fileName, document, destination, cliExit::fileMessages());
    if (code != 0)
        return cliExit::fromFileError(code);
    // The template follows the destination read from the file, so later saves and conversions
    // compare against the defaults of that destination.
    templ.loadTemplate(destination);
    // The bank index is derived from the channels, so it must be rebuilt for the image just read.
    document.rebuildBankIndex();
    return cliExit::Success;
}

int cliCsv::save(const QString& fileName) {
    return cliExit::fromFileError(
        cmcKcfDocument::save(fileName, document, bandPlan(), templ, cliExit::fileMessages()));
}

// The destination and template are taken first, because bandPlan builds its plan from destination
// and convert then rewrites this image for it.
void cliCsv::adopt(const cliCsv& other) {
    destination = other.destination;
    templ = other.templ;
    bandPlan().convert(document, templ);
    // Conversion moves channel data without raising the channel event, so the bank index is
    // rebuilt by hand.
    document.rebuildBankIndex();
}

cmcPrompt::Answer cliCsv::Answers::message(const Message& message) {
    cliExit::printMessage(nullptr, message.text);
    // The text goes to standard error first; questions with Yes and No buttons get Yes, and every
    // other message gets Ok.
    return message.buttons == YesNo || message.buttons == YesNoCancel ? AnswerYes : AnswerOk;
}
