// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MemPageData.h"
#include "cmcCellNames.h"
#include "cmcCellObj.h"
#include "cmcMemFields.h"
#include "datCellReq.h"
#include "datCh.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>

namespace memfields {

using N = cmcCellNames;
using Sent = std::vector<std::pair<cmcEventId, int>>;
constexpr uint32_t MHz = 1000000;
// grey() counts a drawn cell as greyed only when the family has set its text colour to exactly
// this value, replacing the clWindowText that request() starts with.
constexpr quint32 Silver = 0x00C0C0C0;
// use() asserts that memory channel 500 is unused in the loaded template, so tests can rely on it
// as an empty channel.
constexpr int Empty = 500;
// use() stores an FM channel here before each test, so every test starts with at least this one
// used channel.
constexpr int Used = 510;

// The program-wide handler: answers what the memory family passes on.
class Fallback : public cmcCellHandler {
public:
    QByteArray shownText(datCellReq&) override { return "fallback"; }
    // Records the link of each cell the family hands on and answers Repaint, so tests can check
    // both which links fell through and in what order.
    int act(datCellReq& request) override {
        acted.push_back(request.cell->link());
        return Repaint;
    }
    // Counts refreshes only; the cell passed is ignored.
    void refresh(cmcCellObj&) override { ++refreshes; }

    std::vector<int> acted;
    int refreshes = 0;
};

class MemFields : public testing::Test {
protected:
    void SetUp() override { use(1); }

    void use(int destination, bool expansionOn = false) {
        // The family is built over *data, so it is destroyed first and never outlives the data it
        // points into.
        page.reset();
        data = std::make_unique<MemPageData>(destination, expansionOn);
        page = std::make_unique<cmcMemFields>(*data, fallback);
        // An ASSERT in a void helper returns from use() at once, so a template with channel 500 in
        // use stops the set-up before put() runs.
        ASSERT_FALSE(channel(Empty).inUse());
        put(Used, [](datCh&) {});
        // Drops the events caused by storing channel 510, so data->sent holds only what the test
        // itself provokes.
        data->sent.clear();
    }

    const cmcCellObj& cell(const QByteArray& link, int index, const QByteArray& category) {
        // Cells live in a deque because emplace_back there keeps earlier elements in place, so
        // requests still pointing at earlier cells stay valid.
        cells.emplace_back();
        const QByteArray text =
            "{(%" + category + "." + link + "[" + QByteArray::number(index) + "])}";
        cells.back().parse(text, nullptr, nullptr);
        return cells.back();
    }
    datCellReq request(int link, int number, const QByteArray& category = "CT_Conv") {
        datCellReq r;
        r.cell = &cell(N::linkName(link), number, category);
        r.textColour = N::clWindowText;
        return r;
    }
    datCellReq drawn(int link, int number) {
        datCellReq r = request(link, number);
        r.editorText = page->shownText(r);
        return r;
    }
    QByteArray shown(int link, int number) { return drawn(link, number).editorText; }
    bool grey(int link, int number) { return drawn(link, number).textColour == Silver; }

    // When answer is given it receives the request after act(), so the test can read what the
    // family wrote back into it.
    int press(int link, int number, int key, datCellReq* answer = nullptr) {
        datCellReq r = request(link, number);
        r.key = key;
        const int result = page->act(r);
        if (answer)
            *answer = r;
        return result;
    }
    int edit(int link, int number, const QByteArray& text) {
        datCellReq r = request(link, number);
        r.hasInput = true;
        r.input = text;
        return page->act(r);
    }
    // A choice made in the drop-down list of the cell.
    int choose(int link, int number, int choice, const QByteArray& chosenLink = "Flex0") {
        // The owner is a local, so r.owner is valid only during this act() call; the chosen cell
        // has an empty category and carries the choice as its index.
        const datCellReq owner = request(link, number);
        datCellReq r = owner;
        r.owner = &owner;
        r.mode = datCellReq::ListChoice;
        r.cell = &cell(chosenLink, choice, "");
        return page->act(r);
    }

    datCh channel(int number) {
        datCh c(&data->image());
        c.load(datCh::KindMemory, number);
        return c;
    }
    // A used FM channel at 146.01 MHz with blank name, then whatever the test sets.
    void put(int number, const std::function<void(datCh&)>& set) {
        datCh c(&data->image());
        c.reset();
        c.frequency = 146010000;
        // set() runs after these defaults, so a test can override any of them; the bank index is
        // rebuilt afterwards because the stored channel may change bank membership.
        c.trainFrequency = 2280;
        set(c);
        c.store(datCh::KindMemory, number);
        data->image().rebuildBankIndex();
    }

    Fallback fallback;
    std::unique_ptr<MemPageData> data;
    std::unique_ptr<cmcMemFields> page;
    std::deque<cmcCellObj> cells;
};

} // namespace memfields
