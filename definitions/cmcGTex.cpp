// SPDX-License-Identifier: GPL-3.0-or-later
#include "cmcGTex.h"

#include "cmcFatal.h"
#include "cmcGTexLists.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <cstring>

namespace {

// Keys moved to the head are those found behind more than this many records.
constexpr int FrontPlaces = 10;
const char EndOfTable[] = "End_Of_Ovl";

} // namespace

bool cmcGTex::setSource(const char* const* lines) {
    // The source can be set only once, and a null list is refused.
    if (list || !lines)
        return false;
    list = lines;
    return true;
}

namespace {

cmcGTex::Edition chosenEdition = cmcGTex::English;
bool editionFixed = false;

} // namespace

bool cmcGTex::chooseEdition(Edition value) {
    // Once app() has run, the edition is fixed, and a later call succeeds only when it asks for
    // that same edition.
    if (editionFixed)
        return value == chosenEdition;
    chosenEdition = value;
    return true;
}

cmcGTex& cmcGTex::app() {
    static cmcGTex reader;
    // The lambda runs only on the first call, so the edition chosen by then decides both the list
    // that is read and the text conversion.
    static const bool ready = [] {
        editionFixed = true;
        reader.setEdition(chosenEdition);
        return reader.setSource(chosenEdition == Japanese ? gtexJapaneseLines : gtexEnglishLines);
    }();
    (void)ready;
    return reader;
}

// Copies the line at the current position into the buffer, cut at the buffer's size, and
// steps past it. An empty buffer with no line end marks the end of the list.
void cmcGTex::readLine() {
    lineBuffer.clear();
    const char* line = list[currentPos];
    lastReadPastEnd = line == nullptr;
    if (!line)
        return;
    // A line is cut to one byte less than the buffer size, and only an uncut line gets its '\n'.
    const size_t length = strnlen(line, LineBufferSize - 1);
    lineBuffer.append(line, static_cast<qsizetype>(length));
    if (length < LineBufferSize - 1)
        lineBuffer.append('\n');
    ++currentPos;
}

// Examines exactly one line for a key; returns true when it added a key record.
bool cmcGTex::scanOneLine() {
    if (!moreToScan)
        return false;
    currentPos = scanPos;
    const bool atEnd = list[currentPos] == nullptr;
    readLine();
    scanPos = currentPos;
    if (atEnd) {
        moreToScan = false;
        return false;
    }
    // A key line is a '#' followed by at least one more character, and the key is the rest of the
    // line without its line end.
    if (lineBuffer.size() < 2 || lineBuffer[0] != '#' || lineBuffer[1] == '\n')
        return false;
    QByteArray key = lineBuffer.mid(1);
    const qsizetype end = key.indexOf('\n');
    if (end >= 0)
        key.truncate(end);
    records.push_back({key, currentPos, nullptr, 0, currentPos});
    KeyRecord* record = &records.back();
    if (tail)
        tail->next = record;
    else
        head = record;
    tail = record;
    ++keyCount;
    // Scanning stops at the end marker, so keys after it are never found.
    if (key == EndOfTable)
        moreToScan = false;
    return true;
}

cmcGTex::KeyRecord* cmcGTex::findInIndex(const char* key) {
    KeyRecord* before = nullptr;
    int passed = 0;
    for (KeyRecord* record = head; record; before = record, record = record->next, ++passed) {
        if (record->key != key)
            continue;
        // A key found behind more than ten records moves to the head, so keys asked for often are
        // found sooner. before is never null here because passed is above zero.
        if (passed > FrontPlaces) {
            before->next = record->next;
            if (tail == record)
                tail = before;
            record->next = head;
            head = record;
        }
        return record;
    }
    return nullptr;
}

cmcGTex::KeyRecord* cmcGTex::find(const char* key) {
    if (KeyRecord* record = findInIndex(key))
        return record;
    // The list is scanned one line at a time only until the key turns up, and keys met on the way
    // stay in the index.
    while (moreToScan) {
        if (scanOneLine() && tail->key == key)
            return tail;
    }
    return nullptr;
}

QByteArray cmcGTex::GetText(const char* key, int line) {
    if (!opened && list) {
        opened = true;
        currentPos = 0;
    }
    KeyRecord* record = opened ? find(key) : nullptr;
    if (!record)
        cmcFatal::stop(QByteArray("GTEX Error !\nThe index '") + key + "' was not found.");
    if (line < 0)
        return {}; // no line precedes line 0; the buffer still holds some other line
    int number = record->cachedLine;
    currentPos = record->cachedPos;
    if (number > line) {
        number = 0;
        currentPos = record->valueStart;
    }
    for (; number <= line; ++number)
        readLine();
    record->cachedLine = line + 1;
    record->cachedPos = currentPos;
    const qsizetype end = lineBuffer.indexOf('\n');
    return end >= 0 ? lineBuffer.left(end) : lineBuffer;
}

QList<QByteArray> cmcGTex::listLines(const char* key) {
    QList<QByteArray> lines;
    for (int line = 0;; ++line) {
        QByteArray piece = GetText(key, line);
        // A value ends at the next line starting with '#' or at the end of the list.
        if (piece.startsWith('#') || lastReadPastEnd)
            return lines;
        lines.append(std::move(piece));
    }
}

QByteArray cmcGTex::multiLineText(const char* key) {
    return listLines(key).join('\n');
}

// Places follow the current index order, which changes as found keys move to the head and covers
// only the keys scanned so far.
QByteArray cmcGTex::indexedKeyAt(int place) const {
    const KeyRecord* record = head;
    for (; record && place > 0; --place)
        record = record->next;
    return record ? record->key : QByteArray();
}

QString cmcGTex::display(QByteArrayView text) const {
    if (editionInUse == Japanese) {
        QStringDecoder decoder("Shift_JIS");
        if (decoder.isValid())
            return decoder(text);
    }
    return QString::fromLatin1(text);
}

QByteArray cmcGTex::stored(const QString& text) const {
    if (editionInUse == Japanese) {
        QStringEncoder encoder("Shift_JIS");
        if (encoder.isValid())
            return encoder(text);
    }
    return text.toLatin1();
}
