// SPDX-License-Identifier: GPL-3.0-or-later
#include "cmcCsvImport.h"

#include "MemoryMap.h"
#include "cmcAutoWriteOrder.h"
#include "cmcCellNames.h"
#include "cmcCsvLine.h"
#include "cmcEeprom.h"
#include "cmcEvMan.h"
#include "cmcLoadFile.h"
#include "cmcMemInput.h"
#include "cmcPageData.h"
#include "cmcTextEntry.h"
#include "datCh.h"
#include "datMemField.h"

namespace {

using N = cmcCellNames;

constexpr int CancellerDestination = 0;
// Stands in for a first field that is not a decimal, so that rowOf's range check turns it away.
constexpr int NotARow = 65535;
// Tone frequencies outside these bounds (hundredths of Hz) are no tone at all.
constexpr int64_t LowestTone = 6000;
constexpr int64_t HighestTone = 30000;

// A frequency in MHz to the nearest Hz; none for text that is no number.
std::optional<int64_t> hertz(const QByteArray& text) {
    // Seven decimals of MHz are tenths of Hz. Adding 5 away from zero before dividing rounds half
    // away from zero: "145.0000005" gives 1450000005 tenths, then 1450000010 / 10 = 145000001 Hz.
    const std::optional<int64_t> tenths = cmcMemInput::number(text, 7);
    if (!tenths)
        return std::nullopt;
    return (*tenths + (*tenths < 0 ? -5 : 5)) / 10;
}

QByteArray megahertz(int64_t hz) {
    // The clamp keeps negative or oversized values from wrapping in the cast, so -5 Hz is written
    // as 0.
    return cmcMemInput::megahertz(static_cast<uint32_t>(std::clamp<int64_t>(hz, 0, UINT32_MAX)));
}

} // namespace

cmcCsvImport::cmcCsvImport(cmcPageData& data, const cmcCsvPage& page)
    : data(data), page(page), plan(data.bandPlan()),
      layout(page.layout(), plan.destination() == CancellerDestination), codes(data.table()),
      separator(cmcCsvLine::Separator) {}

bool cmcCsvImport::readTitles(QByteArrayView titleLine) {
    // The separator found in the title line is used for every data line. `columns` holds, for each
    // layout column, its index among the line's fields, or Missing.
    separator = cmcCsvLine::separatorOf(titleLine);
    columns = layout.find(cmcCsvLine::fields(titleLine, separator));
    return layout.hasRequired(columns);
}

cmcCsvImport::Counts cmcCsvImport::run(cmcLoadFile& lines) {
    // The page is cleared and ChannelsChanged is sent before any line is read, and the counts are
    // reset for this run. Reading stops at the first Overflow, but finish() runs either way.
    page.clear(data.image());
    data.events().Send(cmcEventId::ChannelsChanged);
    counts = {};
    while (lines.next())
        if (importLine(lines.currentLine()) == Overflow)
            break;
    finish();
    return counts;
}

void cmcCsvImport::finish() {
    // On auto-write pages the used slots are listed again once every row has been stored.
    if (page.kind() == datCh::KindAutoWrite)
        cmcAutoWriteOrder::listUsedSlots(data.image());
    cmcEvMan& events = data.events();
    events.Send(cmcEventId::ChannelsChanged);
    events.Send(cmcEventId::PageShown);
    events.Post(cmcEventId::RedrawAll);
}

QByteArray cmcCsvImport::fieldOf(const QList<QByteArray>& fields, size_t column) const {
    const int at = columns[column];
    // A line shorter than the title line yields empty text through QList::value's default, the
    // same as a missing column.
    return at == cmcCsvLayout::Missing ? QByteArray() : fields.value(at).trimmed();
}

std::optional<int> cmcCsvImport::rowOf(const QList<QByteArray>& fields) const {
    // The row comes from the first layout column. A row that is not a decimal, is negative, or is
    // not below rowCount skips the whole line.
    const qint64 row = cmcTextEntry::decimal(fieldOf(fields, 0)).value_or(NotARow);
    if (row < 0 || row >= page.rowCount())
        return std::nullopt;
    return int(row);
}

cmcCsvImport::Outcome cmcCsvImport::importLine(const QByteArray& line) {
    const QList<QByteArray> fields = cmcCsvLine::fields(line, separator);
    const std::optional<int> row = rowOf(fields);
    if (!row)
        return Skipped;
    // Each line starts from a reset record, not in use, that carries the page's kind and the
    // number of its row. Bank rows also carry the bank and the row as position.
    datCh record(&data.image());
    record.reset();
    record.setInUse(false);
    record.kind = page.kind();
    record.number = page.number(*row);
    if (page.kind() == datCh::KindBank) {
        record.bankGroup = page.bank();
        record.bankPosition = *row;
    }
    int corrected = 0;
    const Outcome frequencies = readFrequencies(fields, record, corrected);
    // A Blank or Discarded row returns before store(), so that row stays as the clear left it.
    if (frequencies != Stored)
        return frequencies;
    const auto& all = layout.columns();
    for (size_t i = 0; i < all.size(); ++i) {
        const datMemField* field = layout.field(all[i]);
        const QByteArray text = fieldOf(fields, i);
        // Required columns are skipped here because readFrequencies has already read them. An
        // empty field keeps the reset default.
        if (field && !all[i].required && !text.isEmpty())
            corrected += readField(record, all[i], *field, text);
    }
    const Outcome outcome = store(record, *row);
    // Corrections count only for stored rows, so a row lost to overflow adds none.
    if (outcome == Stored)
        counts.corrected += corrected;
    return outcome;
}

// The required fields with a page field are the frequencies: without one the row stays blank,
// with one the receiver cannot take it is discarded.
cmcCsvImport::Outcome cmcCsvImport::readFrequencies(const QList<QByteArray>& fields, datCh& record,
                                                    int& corrected) {
    // Every required value is collected first, so an empty one makes the row Blank before any
    // check can discard it. Text that is not a number becomes 0 Hz and still has to pass
    // validFrequency. One bad frequency discards the row once. Fields are edited only after all
    // frequencies pass. A frequency counts as corrected when the field's text after the edit
    // differs from the text that was typed.
    const auto& all = layout.columns();
    std::vector<std::pair<const datMemField*, int64_t>> read;
    for (size_t i = 0; i < all.size(); ++i) {
        const datMemField* field = layout.field(all[i]);
        if (!field || !all[i].required)
            continue;
        const QByteArray text = fieldOf(fields, i);
        if (text.isEmpty())
            return Blank;
        read.emplace_back(field, hertz(numberText(text)).value_or(0));
    }
    for (const auto& [field, hz] : read) {
        if (hz < 0 || hz > UINT32_MAX || !indDestination::validFrequency(uint32_t(hz))) {
            ++counts.discarded;
            return Discarded;
        }
    }
    for (const auto& [field, hz] : read) {
        edit(record, *field, megahertz(hz));
        corrected += field->text(record) != megahertz(hz);
    }
    return Stored;
}

int cmcCsvImport::readField(datCh& record, const datCsvColumn& column, const datMemField& field,
                            QByteArray text) {
    // Name text keeps its commas. Number text has its comma turned into a decimal point in
    // semicolon files.
    const bool number = !cmcCsvLayout::isName(column);
    if (number)
        text = numberText(text);
    // Each path returns 1 when the value was corrected or refused, else 0. Tone lists go to
    // readTone, other lists to readCode, and the name to edit. Every other number goes through
    // readEntry.
    if (field.isList() && column.link == N::CL_Mch_TSQL_Freq)
        return readTone(record, column, field, text);
    if (field.isList())
        return readCode(record, column, field, text);
    if (!number)
        return edit(record, field, text) ? 0 : 1;
    return readEntry(record, field, text);
}

int cmcCsvImport::readCode(datCh& record, const datCsvColumn& column, const datMemField& field,
                           const QByteArray& text) {
    const std::optional<int> code = codes.code(column, field, text);
    // An unknown code, or one the page's list does not offer, leaves the field at its default and
    // counts as corrected.
    if (!code || !codes.offered(field, plan.automaticLists(), *code))
        return 1;
    record.*field.code = *code;
    return 0;
}

// A tone is its text in the file, or a number of Hz near enough to one of the list's tones.
int cmcCsvImport::readTone(datCh& record, const datCsvColumn& column, const datMemField& field,
                           QByteArray text) {
    // The comma becomes the decimal point whatever the separator is. The text is tried first as a
    // code text. If that fails it must end in "hz" in any case: "88.4Hz" reads as 8840 hundredths,
    // is within the bounds, and maps to the nearest tone. When that tone is, say, 8850, the value
    // counts as corrected.
    text.replace(cmcCsvLine::Separator, cmcCsvLine::DecimalPoint);
    if (readCode(record, column, field, text) == 0)
        return 0;
    if (!text.toLower().endsWith("hz"))
        return 1;
    const std::optional<int64_t> hundredths = cmcMemInput::number(text.chopped(2), 2);
    // Both bounds are exclusive: exactly 60.00 or 300.00 Hz is refused.
    if (!hundredths || *hundredths <= LowestTone || *hundredths >= HighestTone)
        return 1;
    int64_t chosen = 0;
    const std::optional<int> tone = codes.nearest(field, *hundredths, chosen);
    if (!tone)
        return 1;
    record.*field.code = *tone;
    return chosen != *hundredths;
}

// Offsets in MHz and the train frequency in Hz; what the field's rule moves counts as
// corrected.
int cmcCsvImport::readEntry(datCh& record, const datMemField& field, const QByteArray& text) {
    // The offset is read as MHz through hertz(); every other field is read as a plain decimal. The
    // value is written back as text and passed through the field's rule. It counts as corrected
    // when the rule changed the text, or when the value was negative: megahertz() clamps a
    // negative offset such as -0.6 to 0.
    const bool megahertzField = field.link == N::CL_Mch_Offset_Freq;
    const std::optional<int64_t> value =
        megahertzField ? hertz(text) : std::optional<int64_t>(cmcTextEntry::decimal(text));
    if (!value)
        return 1;
    const QByteArray typed = megahertzField ? megahertz(*value) : QByteArray::number(*value);
    if (!edit(record, field, typed))
        return 1;
    return field.text(record) != typed || *value < 0;
}

// Where the semicolon separates, the comma is the decimal point.
QByteArray cmcCsvImport::numberText(QByteArray text) const {
    // Semicolon files come from spreadsheets that write the comma as the decimal point.
    if (separator == cmcCsvLine::SpreadsheetSeparator)
        text.replace(cmcCsvLine::Separator, cmcCsvLine::DecimalPoint);
    return text;
}

bool cmcCsvImport::edit(datCh& record, const datMemField& field, const QByteArray& text) {
    // Every value goes through the field's own edit rule, with the band plan and the template
    // image.
    return field.edit(record, text, plan, data.templateImage());
}

cmcCsvImport::Outcome cmcCsvImport::store(datCh& record, int row) {
    // A bank position that already holds a memory channel reuses it. Otherwise the first empty
    // channel from 0 is taken, and when none is left the import stops with overflow. Taking a new
    // channel sends ChannelsChanged. Pages of other kinds store at their row's own number.
    if (page.kind() == datCh::KindBank) {
        cmcEeprom& image = data.image();
        const uint16_t held = image.bankEntry(page.bank(), row);
        const bool reused = held < mm::MemoryChannels;
        const int number = reused ? held : datCh::firstEmptyChannel(image, 0);
        if (number < 0) {
            counts.overflow = true;
            return Overflow;
        }
        record.store(datCh::KindBank, number);
        if (!reused)
            data.events().Send(cmcEventId::ChannelsChanged);
    } else {
        record.store(page.kind(), page.number(row));
    }
    ++counts.stored;
    return Stored;
}
