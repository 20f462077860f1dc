// SPDX-License-Identifier: GPL-3.0-or-later
#include "indDocument.h"

#include "MemoryMap.h"
#include "cmcCloneInfoFlag.h"
#include "cmcEvMan.h"
#include "cmcGTex.h"
#include "cmcKcfDocument.h"
#include "cmcScriptPrompt.h"
#include "indEnviron.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The window's side of the controller, reduced to what a test can observe.
class ObservedWindow : public indDocumentWindow {
public:
    QByteArray title;
    int clipboardClears = 0;
    int treeRebuilds = 0;
    bool visible = true;
    std::vector<bool> enabled;

    bool mainWindowVisible() const override { return visible; }
    void setMainWindowEnabled(bool value) override { enabled.push_back(value); }
    void showTitle(const QByteArray& text) override { title = text; }
    void clearClipboard() override { ++clipboardClears; }
    void rebuildTree() override { ++treeRebuilds; }
};

// A document shown in the observed window.
class ObservedDocument : public ObservedWindow, public indDocument {
public:
    ObservedDocument(indEnviron& settings, cmcEvMan& events, cmcPrompt& prompt)
        : indDocument(settings, events, prompt, this) {}
};

// Reads a message from the application's text table, for tests whose expected wording comes from
// that table.
QByteArray gtex(const char* key) {
    return cmcGTex::app().multiLineText(key);
}

class indDocumentTest : public testing::Test {
protected:
    QTemporaryDir folder;
    std::unique_ptr<indEnviron> settings;
    cmcEvMan events;
    cmcScriptPrompt prompt;
    std::unique_ptr<ObservedDocument> doc;
    std::vector<cmcEventId> seen;

    // Destination 6 and the temporary folder as the current directory are set before the document
    // starts. The SaveAs test compares the dialog's directory with this folder.
    void SetUp() override {
        settings = std::make_unique<indEnviron>(
            indEnviron::Places{"document test lock", folder.path() + "/run",
                               folder.path() + "/user.conf", folder.path() + "/machine.conf"},
            QStringList{}, QSize(1024, 768));
        settings->destination = 6;
        settings->currentDirectory = folder.path();
        doc = std::make_unique<ObservedDocument>(*settings, events, prompt);
        doc->start();
        // The listener is added after start, so seen holds only the events caused by the test
        // itself, in order.
        events.AddListener(
            [](void* context, cmcEvent& e) {
                static_cast<indDocumentTest*>(context)->seen.push_back(e.id());
            },
            this);
    }

    QString path(const char* name) const { return folder.path() + '/' + name; }

    // A clone file of the destination's default image with a recognisable comment.
    QString cloneFile(const char* name, int destination) {
        cmcEeprom image;
        // The file holds the destination's template image with "FROM FILE" written over the
        // comment. A test that reads back 'F' at mm::Comment knows the contents came from the
        // file.
        image.loadTemplate(destination);
        image.writeBlock(mm::Comment, reinterpret_cast<const uint8_t*>("FROM FILE"), 9);
        // A return of 0 means the write succeeded.
        EXPECT_EQ(cmcKcfDocument::write(path(name), image, destination), 0);
        return path(name);
    }

    void edit() {
        // Writing 'E' over the comment's first byte and noting the edit makes the document
        // modified and recognisable.
        doc->document().setByte(mm::Comment, 'E');
        doc->noteEdit();
    }

    // Captures the document and every setting an operation could change, so one comparison shows
    // that a cancelled or failed operation changed nothing. The recent list is compared by count.
    struct Snapshot {
        cmcEeprom document;
        QString fileName;
        bool modified;
        int destination;
        QString directory;
        int recent;
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot snapshot() const {
        return {doc->document(),
                doc->fileName(),
                doc->isModified(),
                settings->destination,
                settings->currentDirectory,
                settings->recent.Count()};
    }

    // Checks the message at index: caption, text, buttons, default answer, and that the icon is
    // always Exclamation.
    void expectAsked(int index, const QByteArray& text, cmcPrompt::Buttons buttons,
                     cmcPrompt::Answer defaultAnswer) {
        const QList<cmcPrompt::Message> messages = prompt.messages();
        ASSERT_GT(messages.size(), index);
        const cmcPrompt::Message& m = messages[index];
        EXPECT_EQ(m.caption, "Mavik");
        EXPECT_EQ(m.text, text);
        EXPECT_EQ(m.buttons, buttons);
        EXPECT_EQ(m.defaultAnswer, defaultAnswer);
        EXPECT_EQ(m.icon, cmcPrompt::Exclamation);
    }
};

TEST_F(indDocumentTest, StartsUntitledAndUnmodifiedFromTheTemplate) {
    EXPECT_EQ(doc->document(), doc->templateImage());
    EXPECT_FALSE(doc->isModified());
    EXPECT_EQ(doc->title, "Untitled - Mavik");
    EXPECT_EQ(doc->modelCode(), 0x3250u);
    EXPECT_EQ(doc->document().size(), 0x9130);
}

TEST_F(indDocumentTest, NewOnAModifiedUntitledDocumentCancelledChangesNothing) {
    edit();
    ASSERT_TRUE(doc->isModified());
    const Snapshot before = snapshot();
    prompt.answer(cmcPrompt::AnswerCancel);
    EXPECT_FALSE(doc->New());
    // Cancel at the save question makes New return false after exactly one question.
    EXPECT_EQ(prompt.asked().size(), 1);
    expectAsked(0, "Save changes to Untitled?", cmcPrompt::YesNoCancel, cmcPrompt::AnswerYes);
    EXPECT_EQ(snapshot(), before);
}

TEST_F(indDocumentTest, NewAnsweredNoStartsAFreshUntitledDocument) {
    edit();
    prompt.answer(cmcPrompt::AnswerNo);
    EXPECT_TRUE(doc->New());
    EXPECT_EQ(doc->document(), doc->templateImage());
    EXPECT_FALSE(doc->isModified());
    // A fresh document announces itself with a DocumentChanged event.
    EXPECT_NE(std::find(seen.begin(), seen.end(), cmcEventId::DocumentChanged), seen.end());
}

TEST_F(indDocumentTest, OpenOfAnotherDestinationAnsweredNoGivesAnUntitledModifiedDocument) {
    const QString file = cloneFile("other.kcf", 3);
    prompt.answer(cmcPrompt::AnswerNo);
    // Answering No keeps destination 6 but still loads the file's contents. The document becomes
    // untitled and modified, the file goes into the recent list, and the clipboard is kept.
    ASSERT_TRUE(doc->Open(file));
    expectAsked(0, gtex("GI_AppMess_ChangeModel_KCF"), cmcPrompt::YesNoCancel, cmcPrompt::AnswerNo);
    EXPECT_EQ(settings->destination, 6);
    EXPECT_TRUE(doc->fileName().isEmpty());
    EXPECT_TRUE(doc->isModified());
    EXPECT_EQ(doc->title, "Untitled - Mavik");
    EXPECT_EQ(doc->document().getByte(mm::Comment), 'F');
    EXPECT_EQ(settings->recent.at(0), file);
    EXPECT_EQ(doc->clipboardClears, 0);
}

TEST_F(indDocumentTest, OpenOfAnotherDestinationAnsweredYesTakesTheFilesDestination) {
    const QString file = cloneFile("other.kcf", 3);
    // Yes switches to destination 3, loads its template, and names the document after the file,
    // unmodified. The clipboard is cleared once.
    prompt.answer(cmcPrompt::AnswerYes);
    ASSERT_TRUE(doc->Open(file));
    cmcEeprom expectedTemplate;
    expectedTemplate.loadTemplate(3);
    EXPECT_EQ(settings->destination, 3);
    EXPECT_EQ(doc->templateImage(), expectedTemplate);
    EXPECT_EQ(doc->fileName(), file);
    EXPECT_FALSE(doc->isModified());
    EXPECT_EQ(doc->title, "other.kcf - Mavik");
    EXPECT_EQ(doc->clipboardClears, 1);
}

TEST_F(indDocumentTest, OpenCancelledAtTheDestinationQuestionOrFailingChangesNothing) {
    const QString other = cloneFile("other.kcf", 3);
    QFile broken(path("broken.kcf"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("32500001\nnot a clone file\n");
    broken.close();
    edit();
    const Snapshot before = snapshot();
    // Opening the other file asks to save (No), then about the destination (Cancel): messages 0
    // and 1.
    prompt.answer(cmcPrompt::AnswerNo);
    prompt.answer(cmcPrompt::AnswerCancel);
    EXPECT_FALSE(doc->Open(other));
    // The broken file gets No to the save question, then an error with an Ok button: messages 2
    // and 3.
    prompt.answer(cmcPrompt::AnswerNo);
    EXPECT_FALSE(doc->Open(broken.fileName()));
    // The missing file gets No to the save question, then the file error: messages 4 and 5, six in
    // all.
    prompt.answer(cmcPrompt::AnswerNo);
    EXPECT_FALSE(doc->Open(path("missing.kcf")));
    EXPECT_EQ(snapshot(), before);
    ASSERT_EQ(prompt.messages().size(), 6);
    EXPECT_EQ(prompt.messages()[3].buttons, cmcPrompt::Ok);
    EXPECT_EQ(prompt.messages()[5].text, "File error.\n\nCannot open the file.");
}

TEST_F(indDocumentTest, SavingAnUntitledDocumentGoesThroughSaveAsAndCancelKeepsItUntitled) {
    edit();
    // An empty choice stands for a cancelled file dialog, so the save fails and the document stays
    // untitled and modified.
    prompt.choose({});
    EXPECT_FALSE(doc->SaveCommand());
    ASSERT_EQ(prompt.asked().size(), 1);
    const auto* dialog = std::get_if<cmcPrompt::FileDialog>(&prompt.asked()[0]);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->kind, cmcPrompt::FileDialog::Save);
    EXPECT_EQ(dialog->fileName, "Untitled");
    EXPECT_EQ(dialog->directory, folder.path());
    EXPECT_EQ(dialog->defaultSuffix, "kcf");
    EXPECT_TRUE(dialog->confirmOverwrite);
    EXPECT_TRUE(doc->fileName().isEmpty());
    EXPECT_TRUE(doc->isModified());
}

TEST_F(indDocumentTest, SaveAsNamesTheDocumentAndOpeningItGivesItBack) {
    edit();
    QDir().mkpath(path("sub"));
    const QString file = path("sub/mine.kcf");
    // The file is in a subfolder, so the save also moves the current directory there.
    prompt.choose(file);
    ASSERT_TRUE(doc->SaveCommand());
    EXPECT_EQ(doc->fileName(), file);
    EXPECT_FALSE(doc->isModified());
    EXPECT_EQ(doc->title, "mine.kcf - Mavik");
    EXPECT_EQ(settings->currentDirectory, path("sub"));
    // The recent caption is the bare name because the file lies in the current directory.
    EXPECT_EQ(settings->recent.Caption(0, settings->currentDirectory), "mine.kcf");
    const cmcEeprom written = doc->document();
    // The saved document is unmodified, so New asks nothing; reopening must give back the written
    // image.
    ASSERT_TRUE(doc->New());
    ASSERT_TRUE(doc->Open(file));
    EXPECT_EQ(doc->document(), written);
}

TEST_F(indDocumentTest, FailedSaveChangesNothing) {
    edit();
    const Snapshot before = snapshot();
    // The folder does not exist, so the save fails with one "File error." message and the snapshot
    // is unchanged.
    EXPECT_FALSE(doc->Save(path("no such folder/x.kcf")));
    EXPECT_EQ(snapshot(), before);
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_TRUE(prompt.messages()[0].text.startsWith("File error."));
}

TEST_F(indDocumentTest, ReopeningTheDocumentsOwnFileAsksThePlainQuestionAndYesGoesToSaveAs) {
    const QString file = cloneFile("same.kcf", 6);
    ASSERT_TRUE(doc->Open(file));
    edit();
    prompt.answer(cmcPrompt::AnswerYes);
    prompt.choose({});
    // Only the file name's case differs (SAME.KCF), because the folder part is restored. The
    // document still treats it as its own file and asks the plain question without a name.
    EXPECT_FALSE(doc->Open(file.toUpper().replace(folder.path().toUpper(), folder.path())));
    expectAsked(0, "Save changes ?", cmcPrompt::YesNoCancel, cmcPrompt::AnswerYes);
    // Yes leads to the SaveAs dialog, which the empty choice cancels. That makes two prompts in
    // all, and Open fails with the document still modified.
    EXPECT_EQ(prompt.asked().size(), 2);
    EXPECT_TRUE(doc->isModified());
}

TEST_F(indDocumentTest, NamedQuestionAnsweredYesSavesUnderTheFileName) {
    const QString file = cloneFile("named.kcf", 6);
    ASSERT_TRUE(doc->Open(file));
    edit();
    // Yes saves under the document's file name directly, with no file dialog, so only one prompt
    // is asked.
    prompt.answer(cmcPrompt::AnswerYes);
    ASSERT_TRUE(doc->New());
    expectAsked(0, "Save changes to named.kcf?", cmcPrompt::YesNoCancel, cmcPrompt::AnswerYes);
    EXPECT_EQ(prompt.asked().size(), 1);
    ASSERT_TRUE(doc->Open(file));
    EXPECT_EQ(doc->document().getByte(mm::Comment), 'E');
}

TEST_F(indDocumentTest, RecentMenuShowsFourOfTheTenFilesByNameInTheCurrentFolder) {
    // Eleven files, then one more elsewhere: the list holds 10. Newest first, this gives g, f10,
    // f9, f8, and so on.
    for (int i = 0; i < 11; ++i)
        settings->recent.AddFirst(path("f%1.kcf").arg(i));
    settings->recent.AddFirst("/elsewhere/g.kcf");
    EXPECT_EQ(settings->recent.Count(), 10);
    // g lies outside the current folder and keeps its full path. Index 3 is f8, and index 4 is
    // empty because the menu shows four entries.
    EXPECT_EQ(doc->recentMenuCaption(0), "&1 /elsewhere/g.kcf");
    EXPECT_EQ(doc->recentMenuCaption(3), "&4 f8.kcf");
    EXPECT_EQ(doc->recentMenuCaption(4), "");
}

TEST_F(indDocumentTest, CloneSessionsDisableOnlyAVisibleMainWindow) {
    // The first session, with a visible window, gives false and then true. The second, with a
    // hidden window, gives only the final true, hence {false, true, true}.
    events.Send(cmcEventId::CloneStarted);
    events.Send(cmcEventId::ProgressClosed);
    events.Send(cmcEventId::CloneEnded, 1);
    doc->visible = false;
    events.Send(cmcEventId::CloneStarted);
    events.Send(cmcEventId::CloneEnded, 0);
    EXPECT_EQ(doc->enabled, (std::vector<bool>{false, true, true}));
}

TEST_F(indDocumentTest, ImageReadFromTheReceiverBecomesAnUntitledModifiedDocument) {
    ASSERT_TRUE(doc->Open(cloneFile("titled.kcf", 6)));
    // Destination 6 matches the document, and the second argument is 1; the test expects
    // optionFlagA to end up 1.
    doc->setReceiverInformation(6, 1, 1);
    cmcEeprom received = doc->templateImage();
    received.setByte(mm::Comment, 'R');
    // A received image replaces the document without a question and leaves it untitled and
    // modified.
    doc->adoptClonedImage(received);
    EXPECT_TRUE(prompt.asked().isEmpty());
    EXPECT_EQ(doc->document().getByte(mm::Comment), 'R');
    EXPECT_TRUE(doc->fileName().isEmpty());
    EXPECT_TRUE(doc->isModified());
    EXPECT_EQ(doc->title, "Untitled - Mavik");
    EXPECT_EQ(settings->optionFlagA, 1);
}

TEST_F(indDocumentTest, TwoChannelsOnOneBankSlotGiveTheConflictValue) {
    // Each channel's flags hold a bank (2) and a slot. Channels 10 and 11 both use slot 5, and 12
    // uses slot 6.
    for (int channel : {10, 11, 12}) {
        doc->document().setByte(mm::channelFlags(channel), 2);
        doc->document().setByte(mm::channelFlags(channel) + 1, channel == 12 ? 6 : 5);
    }
    events.Send(cmcEventId::ChannelsChanged);
    // Bank 2 slot 5 holds two channels and gives the conflict value. Slot 6 holds only channel 12.
    EXPECT_EQ(doc->document().bankEntry(2, 5), mm::BankEntryConflict);
    EXPECT_EQ(doc->document().bankEntry(2, 6), 12);
}

TEST_F(indDocumentTest, ReceiversDestinationIsAskedForAndCancelKeepsTheCurrentOne) {
    edit();
    doc->setReceiverInformation(3, 1, 1);
    // Cancel at the destination question keeps destination 6 and leaves optionFlagA at 0, though
    // the receiver reported 1.
    prompt.answer(cmcPrompt::AnswerCancel);
    events.Send(cmcEventId::ApplyCloneInformation, cmcCloneInfoFlag::Query, 1);
    expectAsked(0, gtex("GI_AppMess_ChangeModel"), cmcPrompt::OkCancel, cmcPrompt::AnswerCancel);
    EXPECT_EQ(settings->destination, 6);
    EXPECT_EQ(settings->optionFlagA, 0);
}

TEST_F(indDocumentTest, ReceiversDestinationAcceptedConvertsTheModifiedDocument) {
    edit();
    doc->setReceiverInformation(3, 1, 0);
    // OK accepts destination 3, and No answers the save question that follows as message 1.
    prompt.answer(cmcPrompt::AnswerOk);
    prompt.answer(cmcPrompt::AnswerNo);
    events.Send(cmcEventId::ApplyCloneInformation, cmcCloneInfoFlag::Query, 1);
    expectAsked(1, "Save changes to Untitled?", cmcPrompt::YesNoCancel, cmcPrompt::AnswerYes);
    EXPECT_EQ(settings->destination, 3);
    EXPECT_EQ(settings->optionFlagA, 1);
    // The edited document is converted, not replaced: it keeps 'E' and stays modified. The tree is
    // rebuilt once.
    EXPECT_TRUE(doc->isModified());
    EXPECT_EQ(doc->document().getByte(mm::Comment), 'E');
    EXPECT_EQ(doc->treeRebuilds, 1);
}

TEST_F(indDocumentTest, ReceiversDestinationWithoutSaveQuestionRenewsAnUntouchedDocument) {
    doc->setReceiverInformation(3, 0, 1);
    prompt.answer(cmcPrompt::AnswerOk);
    // The document is untouched, so only the destination question is asked. It is then renewed to
    // destination 3's template.
    events.Send(cmcEventId::ApplyCloneInformation, cmcCloneInfoFlag::Read, 1);
    EXPECT_EQ(prompt.asked().size(), 1);
    EXPECT_EQ(settings->destination, 3);
    EXPECT_EQ(settings->optionFlagB, 1);
    EXPECT_EQ(doc->document(), doc->templateImage());
}

TEST_F(indDocumentTest, DuringTheInitialSetupTheReceiversDestinationIsStillAskedFor) {
    // No destination and a hidden window stand for the initial setup; the question is still asked.
    settings->destination = indEnviron::NoDestination;
    doc->visible = false;
    doc->setReceiverInformation(3, 0, 1);
    prompt.answer(cmcPrompt::AnswerOk);
    events.Send(cmcEventId::ApplyCloneInformation, cmcCloneInfoFlag::Query, 1);
    ASSERT_EQ(prompt.asked().size(), 1);
    expectAsked(0, gtex("GI_AppMess_ChangeModel"), cmcPrompt::OkCancel, cmcPrompt::AnswerCancel);
    EXPECT_EQ(settings->destination, 3);
    EXPECT_EQ(settings->optionFlagB, 1);
    EXPECT_EQ(doc->document(), doc->templateImage());
    EXPECT_FALSE(doc->isModified());
}

TEST_F(indDocumentTest, PendingDestinationComesBackWithoutConvertingTheDocument) {
    // The current destination 6 is noted before switching to 3 without converting.
    doc->noteDestination();
    doc->changeDestination(3, false);
    edit();
    const cmcEeprom edited = doc->document();
    // The noted destination 6 and its template return, but the edited bytes are kept as they were.
    doc->applyPendingDestination();
    EXPECT_EQ(settings->destination, 6);
    cmcEeprom expectedTemplate;
    expectedTemplate.loadTemplate(6);
    EXPECT_EQ(doc->templateImage(), expectedTemplate);
    EXPECT_EQ(doc->document(), edited);
}

TEST_F(indDocumentTest, DocumentChangePostsTheTreeCaptionsOfBanksAndLinks) {
    // The bank name contains a tab. Its caption shows a space in its place.
    doc->document().writeBlock(mm::bankName(1), reinterpret_cast<const uint8_t*>("AIR\tBD"), 6);
    std::vector<QByteArray> captions;
    events.AddListener(
        [](void* context, cmcEvent& e) {
            if (e.id() == cmcEventId::TreeCaption)
                static_cast<std::vector<QByteArray>*>(context)->push_back(
                    QByteArray::number(e.second) + '=' + e.payload);
        },
        &captions);
    events.Send(cmcEventId::DocumentChanged);
    // Tree captions are queued rather than sent, so the queue must be delivered before they can be
    // counted.
    events.deliverQueue();
    ASSERT_EQ(captions.size(), 32u);
    // The explicit length 13 includes the string's terminating zero in the expected caption, one
    // byte more than the 12 visible characters.
    EXPECT_EQ(captions[1], QByteArray("14=B: AIR BD", 13));
    EXPECT_EQ(captions[22].left(6), "36=0: ");
}

} // namespace
