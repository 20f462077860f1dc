// SPDX-License-Identifier: GPL-3.0-or-later
#include "ListPagesFixture.h"
#include "cmcBankCells.h"
#include "cmcBankTitle.h"
#include "cmcRecordRules.h"

#include <algorithm>

namespace {

using namespace listpages;

constexpr int PageA = 13;
const QByteArray Bank = "CT_BankCh";

class BankPage : public ListPage {
protected:
    void SetUp() override { open(PageA); }

    // shown returns only the editor text the page draws for a cell, so "" stands for an empty
    // position or a value drawn blank.
    QByteArray shown(int link, int position) { return drawn(Bank, link, position).editorText; }
    int select(int position, const QByteArray& text) {
        return edit(Bank, N::CL_Mch_Select_ChNo, position, text);
    }
    int typeFrequency(int position, const QByteArray& text) {
        return edit(Bank, N::CL_Mch_Freq, position, text);
    }
    // Where a memory channel sits: its bank group and position.
    std::pair<int, int> seat(int channel) {
        // seat reads the channel record's own bank group and position; other tests read the bank's
        // entries with image().bankEntry, so both sides get checked.
        const datCh c = load(datCh::KindMemory, channel);
        return {c.bankGroup, c.bankPosition};
    }
    // True when any event queued in data->sent has this id, whatever indices it carries.
    bool sent(cmcEventId id) {
        return std::any_of(data->sent.begin(), data->sent.end(),
                           [id](const ListPageData::Seen& s) { return s.id == id; });
    }
};

TEST_F(BankPage, BankSixteenIsQOnPageTwentyNine) {
    // Pages map to banks as page minus 13 (29 gives 16, 31 gives 18), which makes PageA the page
    // of bank 0; pages 12 and 35 lie outside the banks and give NoBank.
    EXPECT_EQ(cmcBankCells::bankOf(29), 16);
    EXPECT_EQ(cmcBankCells::bankOf(31), 18);
    EXPECT_EQ(cmcBankCells::bankOf(12), datCh::NoBank);
    EXPECT_EQ(cmcBankCells::bankOf(35), datCh::NoBank);
    // A title is the bank letter, a colon and the name bytes with blanks; NoBank gives an empty
    // title.
    EXPECT_EQ(cmcBankTitle::title(data->image(), data->table(), 16), " Q:       ");
    EXPECT_EQ(cmcBankTitle::title(data->image(), data->table(), 18), " T:       ");
    EXPECT_EQ(cmcBankTitle::title(data->image(), data->table(), datCh::NoBank), "");

    // On page 29, channel 40 at bank 16 position 0 is what row 0 shows; its frequency is the one
    // putChannel sets by default, drawn in MHz with six decimals.
    open(29);
    putChannel(40, [](datCh& c) {
        c.bankGroup = 16;
        c.bankPosition = 0;
    });
    EXPECT_EQ(shown(N::CL_Mch_Select_ChNo, 0), "40");
    EXPECT_EQ(shown(N::CL_Mch_Freq, 0), "146.010000");
}

TEST_F(BankPage, APositionShowsTheChannelTheBankIndexPlacesThere) {
    putChannel(9, [](datCh& c) {
        c.bankGroup = 0;
        c.bankPosition = 3;
        // 145500000 Hz draws as "145.500000", the value divided by a million with six decimals.
        c.frequency = 145500000;
        c.name = {'R', 'E', 'P', ' ', ' ', ' '};
    });
    EXPECT_EQ(shown(N::CL_Mch_Select_ChNo, 3), "9");
    EXPECT_EQ(shown(N::CL_Mch_Freq, 3), "145.500000");
    EXPECT_EQ(shown(N::CL_Mch_Name, 3), "REP   ");
    // Position 4 holds no channel, so every column of it draws empty.
    EXPECT_EQ(shown(N::CL_Mch_Select_ChNo, 4), "");
    EXPECT_EQ(shown(N::CL_Mch_Freq, 4), "");
    EXPECT_EQ(shown(N::CL_Mch_Mode, 4), "");

    // An edit of a position changes its memory channel and redraws that row.
    EXPECT_EQ(choose(Bank, N::CL_Mch_Mode, 3, datCh::ModeAM), cmcCellHandler::Repaint);
    EXPECT_EQ(load(datCh::KindMemory, 9).mode, datCh::ModeAM);
    // The redraw event carries the position, 3, not the channel number, 9.
    EXPECT_NE(std::find(data->sent.begin(), data->sent.end(),
                        ListPageData::Seen{cmcEventId::RedrawRecord, 3, {}}),
              data->sent.end());
}

TEST_F(BankPage, ADigitInAnEmptyPositionOpensItsFrequencyEditor) {
    datCellReq answer;
    // A digit on the name cell of an empty position asks to move to the frequency cell of the same
    // position and opens its editor with the digit as text.
    EXPECT_EQ(press(Bank, N::CL_Mch_Name, 6, '4', &answer), cmcCellHandler::OpenEditor);
    EXPECT_TRUE(answer.moveRequested);
    EXPECT_EQ(answer.moveLink, N::CL_Mch_Freq);
    EXPECT_EQ(answer.moveIndex, 6);
    EXPECT_EQ(answer.editorText, "4");
}

TEST_F(BankPage, AFrequencyIntoAnEmptyPositionCreatesTheLowestEmptyChannelThere) {
    // With channel 2 taken the test expects the new channel at 3; the assertion first checks that
    // 3 is free.
    putChannel(2);
    ASSERT_FALSE(load(datCh::KindMemory, 3).inUse());
    // Clearing sent lets sent() below see only the events of the edit.
    data->sent.clear();
    EXPECT_EQ(typeFrequency(7, "145.0"), cmcCellHandler::Repaint);
    const datCh created = load(datCh::KindMemory, 3);
    // The expected step and mode come from the band default record that the band plan picks for
    // 145000000 Hz, read from the template image.
    datCh band(&data->templateImage());
    band.load(datCh::KindBandDefault, data->bandPlan().bandOf(145000000));
    EXPECT_TRUE(created.inUse());
    EXPECT_EQ(created.frequency, 145000000u);
    EXPECT_EQ(created.step, band.step);
    EXPECT_EQ(created.mode, band.mode);
    // The new channel is placed at the edited position, bank 0 position 7.
    EXPECT_EQ(seat(3), std::make_pair(0, 7));
    EXPECT_TRUE(sent(cmcEventId::ChannelsChanged));
    EXPECT_EQ(shown(N::CL_Mch_Select_ChNo, 7), "3");
    EXPECT_EQ(shown(N::CL_Mch_Freq, 7), "145.000000");
    // No question is asked while a free channel exists.
    EXPECT_TRUE(data->questions.messages().isEmpty());
}

TEST_F(BankPage, WithEveryChannelUsedAFrequencyIntoAnEmptyPositionChangesNothing) {
    // useChannels(mm::MemoryChannels) fills every memory channel, so none is left to create.
    useChannels(mm::MemoryChannels);
    const cmcEeprom before = data->image();
    data->sent.clear();
    EXPECT_EQ(typeFrequency(7, "145.0"), cmcCellHandler::Nothing);
    // An equal image shows nothing was written, neither channel nor bank entry.
    EXPECT_EQ(data->image(), before);
    const auto messages = data->questions.messages();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].text, "The number of channels exceeds.");
    EXPECT_EQ(messages[0].icon, cmcPrompt::Stop);
    EXPECT_EQ(messages[0].buttons, cmcPrompt::Ok);
    // Delivering the queue reports the box as two MessageBoxShown events, first with 1 and then
    // with 0, and nothing else.
    data->events().deliverQueue();
    const std::vector<ListPageData::Seen> blocking{{cmcEventId::MessageBoxShown, 1, {}},
                                                   {cmcEventId::MessageBoxShown, 0, {}}};
    EXPECT_EQ(data->sent, blocking);

    // What is not a frequency asks nothing.
    EXPECT_EQ(typeFrequency(7, "fm"), cmcCellHandler::Nothing);
    // Still one message: the text that is not a frequency raised none.
    EXPECT_EQ(data->questions.messages().size(), 1);
}

// Channel 9 sits at bank A position 3 and channel 5 at bank 2 position 1; selecting 5 for A3 must
// move 5 there and push 9 out.
TEST_F(BankPage, ChannelFiveSelectedForA3WhileNineSitsThere) {
    putChannel(9, [](datCh& c) {
        c.bankGroup = 0;
        c.bankPosition = 3;
    });
    putChannel(5, [](datCh& c) {
        c.bankGroup = 2;
        c.bankPosition = 1;
    });
    data->sent.clear();
    EXPECT_EQ(select(3, "5"), cmcCellHandler::Repaint);
    // 9 keeps its data and stays used but leaves the bank, its seat reset to NoBank and position
    // 0.
    EXPECT_EQ(seat(9), std::make_pair(int(datCh::NoBank), 0));
    EXPECT_EQ(seat(5), std::make_pair(0, 3));
    EXPECT_TRUE(load(datCh::KindMemory, 9).inUse());
    EXPECT_TRUE(sent(cmcEventId::ChannelsChanged));
    // The old place of 5 in bank 2 is freed, so 5 is not entered in two places.
    EXPECT_EQ(data->image().bankEntry(2, 1), mm::BankEntryFree);
    EXPECT_EQ(shown(N::CL_Mch_Select_ChNo, 3), "5");
}

TEST_F(BankPage, AnEmptyChannelSelectedIsUsedWithAFrequencyNoReceiverTakes) {
    ASSERT_FALSE(load(datCh::KindMemory, 700).inUse());
    select(4, "700");
    const datCh chosen = load(datCh::KindMemory, 700);
    EXPECT_TRUE(chosen.inUse());
    // Selecting an unused channel makes it used with indDestination::UpperLimit as its frequency,
    // which draws as an empty frequency with an error mark.
    EXPECT_EQ(chosen.frequency, indDestination::UpperLimit);
    EXPECT_EQ(seat(700), std::make_pair(0, 4));
    const datCellReq frequency = drawn(Bank, N::CL_Mch_Freq, 4);
    EXPECT_EQ(frequency.editorText, "");
    EXPECT_TRUE(frequency.errorMark);
    EXPECT_EQ(shown(N::CL_Mch_Mode, 4), "");
    EXPECT_EQ(shown(N::CL_Mch_Select_ChNo, 4), "700");
    // The record rules also report the Error bit for memory group 7.
    EXPECT_TRUE(cmcRecordRules(data->bandPlan()).memoryGroup(data->image(), 7) &
                cmcRecordRules::Error);

    // Its frequency makes it a channel with its band's defaults, at the same place.
    EXPECT_EQ(typeFrequency(4, "146.5"), cmcCellHandler::Repaint);
    // Typing 146.5 turns 700 into a regular channel at 146500000 Hz without moving it, and the
    // error mark goes.
    EXPECT_EQ(load(datCh::KindMemory, 700).frequency, 146500000u);
    EXPECT_EQ(seat(700), std::make_pair(0, 4));
    EXPECT_FALSE(drawn(Bank, N::CL_Mch_Freq, 4).errorMark);
}

TEST_F(BankPage, ChSelectOpensItsEditorOnTheChannelNumber) {
    putChannel(9, [](datCh& c) {
        c.bankGroup = 0;
        c.bankPosition = 3;
    });
    // Each case gives the position, the key, and the editor text and selection start and length
    // expected.
    const struct {
        int position;
        int key;
        const char* text;
        int start;
        int length;
    } cases[] = {
        {3, datCellReq::KeyEnter, "9", 0, 1},
        {3, ' ', "9", 0, 1},
        {3, 8, "9", 0, 1},
        {4, datCellReq::KeyEnter, "", 0, 0},
        {4, ' ', "", 0, 0},
        {4, 8, "", 0, 0},
        {3, '4', "4", 1, 0},
        {4, '4', "4", 1, 0},
    };
    // Enter, blank and backspace (8) open the editor on the current channel number fully selected,
    // or empty at an empty position; a digit replaces the text with itself, caret after it, used
    // position or not.
    for (const auto& c : cases) {
        datCellReq answer;
        EXPECT_EQ(press(Bank, N::CL_Mch_Select_ChNo, c.position, c.key, &answer),
                  cmcCellHandler::OpenEditor)
            << c.position << " " << c.key;
        EXPECT_EQ(answer.editorText, c.text) << c.position << " " << c.key;
        EXPECT_EQ(answer.selectionStart, c.start);
        EXPECT_EQ(answer.selectionLength, c.length);
    }
}

TEST_F(BankPage, ChSelectTakesNumbersWithinTheChannelsAndIgnoresOtherText) {
    // Numbers out of range go to the nearer end, 5000 to 1299 and -3 to 0; blanks around a number
    // are dropped; letters and decimals change nothing.
    const struct {
        const char* typed;
        int channel; // -1: the position stays as it was
    } cases[] = {{"5000", 1299}, {"-3", 0}, {" 12 ", 12}, {"abc", -1}, {"12.5", -1}};
    for (const auto& c : cases) {
        open(PageA);
        // The image is taken per case so a rejected entry can be compared with it.
        const cmcEeprom before = data->image();
        select(8, c.typed);
        if (c.channel < 0) {
            EXPECT_EQ(data->image(), before) << c.typed;
        } else {
            EXPECT_EQ(seat(c.channel), std::make_pair(0, 8)) << c.typed;
            // The bank entry is checked as well as the channel's seat, so both sides must agree.
            EXPECT_EQ(data->image().bankEntry(0, 8), c.channel) << c.typed;
        }
    }
}

TEST_F(BankPage, AnEmptyEntryTakesThePositionsChannelOutOfTheBank) {
    putChannel(9, [](datCh& c) {
        c.bankGroup = 0;
        c.bankPosition = 3;
    });
    // An empty entry takes 9 out of bank A but keeps it as a used channel.
    EXPECT_EQ(select(3, ""), cmcCellHandler::Repaint);
    EXPECT_EQ(seat(9), std::make_pair(int(datCh::NoBank), 0));
    EXPECT_TRUE(load(datCh::KindMemory, 9).inUse());
    EXPECT_EQ(shown(N::CL_Mch_Select_ChNo, 3), "");
    data->sent.clear();
    // Emptying an already empty position returns Nothing and sends no event.
    EXPECT_EQ(select(3, ""), cmcCellHandler::Nothing);
    EXPECT_TRUE(data->sent.empty());
}

TEST_F(BankPage, TheTitleLabelCountsTheFreeChannels) {
    // All but 123 memory channels are used, so freeChannels counts 123.
    useChannels(mm::MemoryChannels - 123);
    ASSERT_EQ(cmcBankTitle::freeChannels(data->image()), 123);
    // Writes the six name bytes of bank 0 straight into the image.
    for (int i = 0; i < 6; ++i)
        data->image().setByte(mm::bankName(0) + i, static_cast<uint8_t>("AIR  1"[i]));
    const int free = cmcBankTitle::freeChannels(data->image());
    // The label adds the free count to the bank's letter and name: " A: AIR  1" padded with
    // blanks, then "(Remain  123 CH)".
    EXPECT_EQ(cmcBankTitle::label(data->image(), data->table(), 0, free),
              " A: AIR  1      (Remain  123 CH)");

    // Channels created from any page count at once.
    typeFrequency(0, "145.0");
    // Typing a frequency into empty position 0 of bank A created one channel, so the count drops
    // to 122.
    EXPECT_EQ(cmcBankTitle::freeChannels(data->image()), 122);
    EXPECT_EQ(cmcBankTitle::label(data->image(), data->table(), 0, 122),
              " A: AIR  1      (Remain  122 CH)");
}

TEST_F(BankPage, TwoChannelsOnOneSlotAreMarkedOnTheMemoryPagesNotOnTheBankLine) {
    // PageA + 1 is the page of bank 1, letter B.
    open(PageA + 1);
    // Channels 10 and 20 both claim bank 1 position 5.
    for (int channel : {10, 20})
        putChannel(channel, [](datCh& c) {
            c.bankGroup = 1;
            c.bankPosition = 5;
        });
    // The bank line shows no number at the shared position but marks it as an error; position 6
    // stays unmarked.
    const datCellReq select5 = drawn(Bank, N::CL_Mch_Select_ChNo, 5);
    EXPECT_TRUE(select5.errorMark);
    EXPECT_EQ(select5.editorText, "");
    EXPECT_FALSE(drawn(Bank, N::CL_Mch_Select_ChNo, 6).errorMark);

    const cmcRecordRules rules(data->bandPlan());
    // The rules report the Error on memory group 0, not on bank 1.
    EXPECT_FALSE(rules.bank(data->image(), 1) & cmcRecordRules::Error);
    EXPECT_TRUE(rules.memoryGroup(data->image(), 0) & cmcRecordRules::Error);
    // The memory page cells, made for page 0, mark the bank group cell of each of the two
    // channels.
    const std::unique_ptr<cmcCellHandler> memory = cmcListPageCells::create(0, *data, fallback);
    for (int channel : {10, 20}) {
        datCellReq group = request("CT_Conv", N::CL_Mch_Bank_Group, channel);
        memory->shownText(group);
        EXPECT_TRUE(group.errorMark) << channel;
    }

    // Nothing can be typed into the position until its channel is chosen; then the other
    // claimant leaves.
    const cmcEeprom before = data->image();
    EXPECT_EQ(typeFrequency(5, "145.0"), cmcCellHandler::Nothing);
    // A letter key on the name cell is refused as well.
    EXPECT_EQ(press(Bank, N::CL_Mch_Name, 5, 'A'), cmcCellHandler::Nothing);
    EXPECT_EQ(data->image(), before);
    // Choosing 20 for the position takes 10 out of the bank and clears the error mark.
    select(5, "20");
    EXPECT_EQ(seat(10), std::make_pair(int(datCh::NoBank), 0));
    EXPECT_EQ(seat(20), std::make_pair(1, 5));
    EXPECT_FALSE(drawn(Bank, N::CL_Mch_Select_ChNo, 5).errorMark);
}

TEST_F(BankPage, OtherLinksCommandsAndFunctionKeysGoToTheFallback) {
    // A link this handler does not know is drawn by the fallback, whose text is "fallback".
    EXPECT_EQ(shown(N::CL_Misc_ChNo_0Base, 3), "fallback");
    for (int link : {N::CL_Mch_Select_ChNo, N::CL_Mch_Freq, N::CL_Mch_Mode}) {
        fallback.acted.clear();
        // A menu command, here Copy, set on a bank cell and a function key press both go to the
        // fallback, which records the link once for each.
        datCellReq command = request(Bank, link, 3);
        command.commandLink = N::CL_PMenu_Copy;
        EXPECT_EQ(page->act(command), cmcCellHandler::Repaint);
        EXPECT_EQ(press(Bank, link, 3, datCellReq::KeyF1 + 0x100), cmcCellHandler::Repaint);
        EXPECT_EQ(fallback.acted, std::vector<int>({link, link}));
    }
}

} // namespace
