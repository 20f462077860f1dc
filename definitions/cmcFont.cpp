// SPDX-License-Identifier: GPL-3.0-or-later
#include "cmcFont.h"

#include "cmcCellNames.h"
#include "cmcCellSyntax.h"

#include <QLocale>

#include <iterator>

namespace {

struct Named {
    const char* name;
    int value;
};

const Named styleNames[] = {{"fsBold", cmcFont::fsBold},
                            {"fsItalic", cmcFont::fsItalic},
                            {"fsUnderline", cmcFont::fsUnderline},
                            {"fsStrikeOut", cmcFont::fsStrikeOut}};

const Named pitchNames[] = {{"fpDefault", cmcFont::fpDefault},
                            {"fpVariable", cmcFont::fpVariable},
                            {"fpFixed", cmcFont::fpFixed}};

// Names must match exactly, case included.
const Named* findName(QByteArrayView name, const Named* begin, const Named* end) {
    for (const Named* entry = begin; entry != end; ++entry) {
        if (name == entry->name)
            return entry;
    }
    return nullptr;
}

} // namespace

void cmcFont::apply(QByteArrayView specification) {
    int field = 0;
    // Fields are separated by commas and read in order. "start <= size" lets a trailing empty
    // field count, and fields past the seventh are ignored. For "1,Arial,,-12" the charset and
    // face are set, the colour stays, the height becomes -12, and the later fields are untouched.
    for (qsizetype start = 0; field < 7 && start <= specification.size(); ++field) {
        qsizetype end = specification.indexOf(',', start);
        if (end < 0)
            end = specification.size();
        const QByteArrayView text =
            cmcCellSyntax::blanksTrimmed(specification.sliced(start, end - start));
        start = end + 1;
        switch (field) {
        case 0:
            if (auto value = cmcCellNames::charset(text))
                charset = *value;
            break;
        case 1:
            // An empty face field brings back the default face instead of keeping the old one.
            face = text.isEmpty() ? defaultFace() : text.toByteArray();
            break;
        case 2:
            if (auto value = cmcCellNames::colour(text))
                colour = *value;
            break;
        case 3:
            // Whichever of height and point size a specification gave last decides which one the
            // size uses, and the other value is kept.
            if (scaledSize(text, height))
                sizeInPoints = false;
            break;
        case 4:
            if (scaledSize(text, points))
                sizeInPoints = true;
            break;
        case 5:
            applyStyles(text);
            break;
        case 6:
            if (const Named* pitchName =
                    findName(text, std::begin(pitchNames), std::end(pitchNames)))
                pitch = pitchName->value;
            break;
        }
    }
}

QByteArray cmcFont::defaultFace() {
    if (QLocale().language() == QLocale::Japanese)
        return "\x82\x6c\x82\x72 \x82\x6f\x83\x53\x83\x56\x83\x62\x83\x4e";
    return DefaultFace;
}

// A number replaces the size, "%N" scales it (never to 0); 0 or nothing leaves it.
bool cmcFont::scaledSize(QByteArrayView field, int& size) {
    if (field.startsWith('%')) {
        // The product is taken in 64 bits before dividing. "%150" on a height of -11 gives -16,
        // truncated towards zero, and a result of 0 becomes 1.
        const qint64 scaled = qint64(size) * cmcCellSyntax::decimal(field.sliced(1)) / 100;
        size = scaled ? static_cast<int>(scaled) : 1;
        return true;
    }
    const int value = cmcCellSyntax::decimal(field);
    if (value)
        size = value;
    return value != 0;
}

void cmcFont::applyStyles(QByteArrayView field) {
    bool replaced = false;
    for (qsizetype start = 0; start <= field.size();) {
        qsizetype end = field.indexOf('+', start);
        if (end < 0)
            end = field.size();
        const QByteArrayView name = cmcCellSyntax::blanksTrimmed(field.sliced(start, end - start));
        start = end + 1;
        const Named* style = findName(name, std::begin(styleNames), std::end(styleNames));
        if (!style)
            continue;
        // The first known name clears the old styles, so "fsBold+fsItalic" replaces them rather
        // than adding to them. A field with no known name, or an empty field, leaves the styles as
        // they were.
        if (!replaced)
            styles = 0;
        replaced = true;
        styles |= style->value;
    }
}
