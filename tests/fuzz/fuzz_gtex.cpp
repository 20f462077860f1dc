// SPDX-License-Identifier: GPL-3.0-or-later
#include "cmcCellObj.h"
#include "cmcFatal.h"
#include "cmcFont.h"
#include "cmcGTex.h"

#include <QByteArray>
#include <QList>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A defect of built-in data (an unknown cell name, a missing key) ends the program by design.
// Here the handler throws instead, so that the input counts as refused and the run goes on; the
// parsers hold nothing that unwinding would leave half-made.
struct FatalDefect {};

[[noreturn]] void refuse(const QByteArray&) {
    throw FatalDefect{};
}

// Every key line of the table is looked up, and every line of its values is parsed as a line of
// cells with loop variables and as a font.
void readTable(cmcGTex& table, const std::vector<std::string>& lines) {
    cmcCellObj::LoopVariables loops{};
    for (const std::string& line : lines) {
        if (line.size() > 1 && line[0] == '#') {
            const QList<QByteArray> values = table.listLines(line.c_str() + 1);
            if (table.GetText(line.c_str() + 1, int(values.size())).size() > 1 << 20)
                std::abort();
            continue;
        }
        const QByteArrayView text(line.data(), qsizetype(line.size()));
        const std::vector<cmcCellObj> cells = cmcCellObj::parseLine(text, &loops, nullptr);
        if (int(cells.size()) != cmcCellObj::countCells(text))
            std::abort();
        cmcFont font;
        font.apply(text);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    cmcFatal::setHandler(refuse);
    return 0;
}

// Any bytes as a definition table: the reader indexes and finds its keys, and the cell language
// parses its lines.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> lines(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == '\n')
            lines.emplace_back();
        else if (data[i] != '\0')
            lines.back() += char(data[i]);
    }
    std::vector<const char*> pointers;
    for (const std::string& line : lines)
        pointers.push_back(line.c_str());
    pointers.push_back(nullptr);
    cmcGTex table;
    if (!table.setSource(pointers.data()))
        std::abort();
    try {
        readTable(table, lines);
    } catch (const FatalDefect&) {
    }
    return 0;
}
