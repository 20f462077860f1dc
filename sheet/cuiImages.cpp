// SPDX-License-Identifier: GPL-3.0-or-later
#include "cuiImages.h"

#include <QPainter>
#include <QPixmap>
#include <QString>

namespace {

// A theme name and the program's own name for one image; imageOf tries the theme name first.
struct Image {
    const char* themeName; // empty when no theme has an icon of this meaning
    const char* ownName;
};

const Image treeImages[cuiImages::TreeImageCount] = {
    {"", "receiver"}, {"", "group"}, {"", "memory"},
    {"", "bank"},     {"", "scan"},  {"document-properties", "settings"},
};

const Image commandImages[cuiImages::CommandImageCount] = {
    {"document-new", "new"},
    {"document-open", "open"},
    {"document-save", "save"},
    {"document-print", "print"},
    {"", "read"},
    {"", "write"},
    {"help-contents", "help"},
    {"edit-copy", "copy"},
    {"edit-paste", "paste"},
    {"go-up", "up"},
    {"go-down", "down"},
    {"edit-clear", "clear"},
    {"edit-delete", "delete"},
    {"list-add", "insert"},
    {"", "bank-off"},
    {"edit-cut", "cut"},
    {"edit-undo", "undo"},
    {"edit-redo", "redo"},
};

// Indexed by cuiImages::Overlay, so OverlayError (0) picks "error" and OverlayWarning (1) picks
// "warning".
const Image overlayImages[] = {{"", "error"}, {"", "warning"}};

// Sizes the composed tree images are drawn at, to stay sharp on dense screens.
const int overlaidSizes[] = {16, 24, 32, 48, 64};

// Builds the resource path of the program's own SVG, so the name "save" becomes
// :/mavik/icons/save.svg.
QIcon ownIcon(const char* name) {
    return QIcon(QStringLiteral(":/mavik/icons/%1.svg").arg(QLatin1String(name)));
}

// Count is deduced from the array itself, so each list is bounds-checked against its own length;
// -1 or any index past the end gives a null QIcon.
template <int Count> QIcon imageOf(const Image (&list)[Count], int index) {
    if (index < 0 || index >= Count)
        return QIcon();
    const Image& image = list[index];
    if (*image.themeName == '\0')
        return ownIcon(image.ownName);
    // The own icon is the fallback QIcon::fromTheme returns when the desktop theme has no icon of
    // that name.
    return QIcon::fromTheme(QLatin1String(image.themeName), ownIcon(image.ownName));
}

} // namespace

QIcon cuiImages::treeImage(int index) {
    return imageOf(treeImages, index);
}

QIcon cuiImages::commandImage(int index) {
    return imageOf(commandImages, index);
}

QIcon cuiImages::overlayImage(int overlay) {
    return imageOf(overlayImages, overlay);
}

// An overlay number with no badge returns `base` unchanged. Otherwise the base and then the badge
// are painted into one transparent pixmap per entry of overlaidSizes, so the result holds five
// pixmaps and Qt picks the nearest size.
QIcon cuiImages::overlaid(const QIcon& base, int overlay) {
    const QIcon badge = overlayImage(overlay);
    if (badge.isNull())
        return base;
    QIcon result;
    for (int size : overlaidSizes) {
        QPixmap canvas(size, size);
        canvas.fill(Qt::transparent);
        QPainter painter(&canvas);
        base.paint(&painter, canvas.rect());
        badge.paint(&painter, canvas.rect());
        painter.end();
        result.addPixmap(canvas);
    }
    return result;
}
