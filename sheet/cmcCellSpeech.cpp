// SPDX-License-Identifier: GPL-3.0-or-later
#include "cmcCellSpeech.h"

#include "cmcCellNames.h"
#include "cmcGTex.h"
#include "cmcSheetModel.h"

#include <QStringList>

namespace {

// The colours pages give a value that does not apply.
bool faint(quint32 colour) {
    // Looked up once, on the first call; a name the colour table does not resolve compares as 0.
    static const quint32 silver = cmcCellNames::colour("clSilver").value_or(0);
    static const quint32 greyText = cmcCellNames::colour("clGrayText").value_or(0);
    return colour == silver || colour == greyText;
}

// Captions break their lines to fit narrow columns; spoken, they are one line.
QString oneLine(const QString& text) {
    // Newlines become blanks and runs of whitespace collapse, so "Ch\nName" is spoken as "Ch
    // Name".
    return QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified();
}

// Header texts one above the other, each said once.
QString joined(const QStringList& parts) {
    // Empty parts and repeats are dropped in first-seen order: "Group", "", "Group", "Freq" gives
    // "Group, Freq".
    QStringList kept;
    for (const QString& part : parts) {
        if (!part.isEmpty() && !kept.contains(part))
            kept.append(part);
    }
    return kept.join(QStringLiteral(", "));
}

} // namespace

cmcCellSpeech::cmcCellSpeech(const cmcSheetModel& sheetModel) : model(sheetModel) {}

int cmcCellSpeech::spanOwner(int column, int row) const {
    // Steps left over span cells carried on from their left; column 0 is never passed, even when
    // it is a span.
    while (column > 0 && model.cellAt(column, row).span())
        --column;
    return column;
}

QString cmcCellSpeech::spokenText(int column, int row) const {
    // Goes through the model's request and shownText, so the spoken text is what is painted, a
    // handler's answer included.
    datCellReq request = model.request(column, row);
    return oneLine(model.shownText(request));
}

datCellSpeech cmcCellSpeech::cell(int column, int row) const {
    datCellSpeech result;
    // Outside the matrix the result keeps an empty text and no states.
    if (!model.matrix().contains(column, row))
        return result;
    const cmcCellObj& own = model.cellAt(column, row);
    if (own.span())
        return result;
    datCellReq request = model.request(column, row);
    result.text = oneLine(model.shownText(request));
    if (own.selectable())
        result.states |= datCellSpeech::Selectable;
    // Only selectable cells with a link count as editable; selectable plain text does not.
    if (own.selectable() && own.link() != cmcCellNames::LinkNone)
        result.states |= datCellSpeech::Editable;
    // The handler may change textColour while answering shownText, so a cell it greys is reported
    // as greyed here.
    if (faint(request.textColour))
        result.states |= datCellSpeech::Greyed;
    if (request.errorMark)
        result.states |= datCellSpeech::Error;
    if (request.warningMark)
        result.states |= datCellSpeech::Warning;
    result.description = description(result.states);
    return result;
}

QString cmcCellSpeech::description(datCellSpeech::States states) const {
    cmcGTex& table = model.definitions();
    // An error outranks a warning; a cell with neither has no description.
    if (states & datCellSpeech::Error)
        return table.display(table.GetText("GI_Access_CellError"));
    if (states & datCellSpeech::Warning)
        return table.display(table.GetText("GI_Access_CellWarning"));
    return {};
}

QString cmcCellSpeech::columnCaption(int column) const {
    if (column < 0 || column >= model.matrix().columnCount())
        return {};
    QStringList parts;
    // Each header row gives the text of the cell whose span covers this column, so a group caption
    // above comes before the column's own.
    for (int row = 0; row < model.fixedRows(); ++row)
        parts.append(spokenText(spanOwner(column, row), row));
    return joined(parts);
}

QString cmcCellSpeech::rowCaption(int row) const {
    if (row < 0 || row >= model.matrix().rowCount())
        return {};
    QStringList parts;
    for (int column = 0; column < model.fixedColumns(); ++column) {
        // Span cells are skipped rather than traced back to their owner, whose text is gathered at
        // its own column.
        if (!model.cellAt(column, row).span())
            parts.append(spokenText(column, row));
    }
    return joined(parts);
}
