// The main window's pictures, from the icon theme with drawn stand-ins of our own.
#include "shell/main_images.h"

#include <QDir>
#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace qiv::mainimages {

namespace {

// Theme names are tried in order. The letter and colour are used only when the theme has none of
// them.
struct Picture {
    QStringList themeNames;
    QChar letter;
    QColor colour;
};

// A tile with a letter, for a picture the icon theme does not have.
QIcon drawnIcon(QChar letter, const QColor &colour)
{
    // A 32×32 transparent canvas, so only the rounded tile is painted.
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(colour);
    // The border is the fill colour darkened by a factor of 1.4, which keeps it visible against
    // its own fill.
    painter.setPen(colour.darker(140));
    // The half-pixel offset puts the antialiased one-pixel border on pixel centres. The 27-pixel
    // square then spans 2.5 to 29.5, leaving a margin inside the 32-pixel canvas.
    painter.drawRoundedRect(QRectF(2.5, 2.5, 27, 27), 6, 6);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(18);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, QString(letter));
    painter.end();
    return QIcon(pixmap);
}

QIcon themedOrDrawn(const Picture &picture)
{
    // The first name the current theme provides wins. If it provides none, a tile is drawn.
    for (const QString &name : picture.themeNames) {
        if (QIcon::hasThemeIcon(name))
            return QIcon::fromTheme(name);
    }
    return drawnIcon(picture.letter, picture.colour);
}

const QHash<QString, Picture> &buttonPictures()
{
    // Keyed by the buttons' object names.
    static const QHash<QString, Picture> table {
        { u"cmdNew"_s, { { u"document-new"_s, u"document-new-symbolic"_s }, u'N', QColor(40, 110, 180) } },
        { u"cmdOpenDat"_s, { { u"folder-open"_s, u"document-open-symbolic"_s }, u'O', QColor(200, 150, 40) } },
        { u"cmdSubmit"_s, { { u"document-send"_s, u"document-send-symbolic"_s }, u'S', QColor(60, 140, 70) } },
        { u"cmdPre"_s,
            { { u"preferences-system"_s, u"preferences-system-symbolic"_s, u"emblem-system-symbolic"_s }, u'P',
                QColor(110, 110, 120) } },
        { u"cmdWork"_s,
            { { u"x-office-document"_s, u"accessories-text-editor-symbolic"_s }, u'R', QColor(150, 70, 150) } },
        { u"cmdInfo"_s,
            { { u"document-properties"_s, u"document-properties-symbolic"_s }, u'i', QColor(40, 130, 160) } },
        { u"cmdSearch"_s, { { u"edit-find"_s, u"edit-find-symbolic"_s }, u'F', QColor(40, 110, 180) } },
        { u"cmdDeep"_s,
            { { u"system-search"_s, u"system-search-symbolic"_s, u"edit-find-replace-symbolic"_s }, u'D',
                QColor(30, 80, 140) } },
        { u"cmdOpen"_s, { { u"document-open"_s, u"document-open-symbolic"_s }, u'O', QColor(200, 150, 40) } },
    };
    return table;
}

const QHash<QString, Picture> &listPictures()
{
    // Keys are either numbers written as text (for ImageList1(int)) or words and file extensions.
    // A number with no entry, such as 3, gives a null icon.
    static const QHash<QString, Picture> table {
        { u"1"_s, { { u"folder"_s }, u'C', QColor(200, 150, 40) } },
        { u"2"_s, { { u"folder-open"_s }, u'T', QColor(200, 150, 40) } },
        { u"4"_s, { { u"starred"_s, u"starred-symbolic"_s }, u'R', QColor(220, 170, 30) } },
        { u"7"_s, { { u"text-x-generic"_s }, u'D', QColor(120, 120, 130) } },
        { u"8"_s, { { u"x-office-address-book"_s }, u'S', QColor(60, 140, 70) } },
        { u"category"_s, { { u"folder"_s }, u'C', QColor(200, 150, 40) } },
        { u"size"_s, { { u"drive-harddisk"_s, u"drive-harddisk-symbolic"_s }, u'Z', QColor(110, 110, 120) } },
        { u"date"_s, { { u"x-office-calendar"_s }, u'D', QColor(180, 60, 60) } },
        { u"name"_s, { { u"font-x-generic"_s, u"text-x-generic"_s }, u'A', QColor(40, 110, 180) } },
        { u"txt"_s, { { u"text-x-generic"_s }, u'T', QColor(120, 120, 130) } },
        { u"htm"_s, { { u"text-html"_s }, u'H', QColor(40, 110, 180) } },
        { u"bmp"_s, { { u"image-x-generic"_s }, u'P', QColor(60, 140, 70) } },
        { u"jpg"_s, { { u"image-x-generic"_s }, u'P', QColor(60, 140, 70) } },
        { u"gif"_s, { { u"image-x-generic"_s }, u'P', QColor(60, 140, 70) } },
        { u"wmf"_s, { { u"x-office-drawing"_s, u"image-x-generic"_s }, u'P', QColor(60, 140, 70) } },
        { u"mpg"_s, { { u"video-x-generic"_s }, u'V', QColor(150, 70, 150) } },
        { u"wmv"_s, { { u"video-x-generic"_s }, u'V', QColor(150, 70, 150) } },
        { u"avi"_s, { { u"video-x-generic"_s }, u'V', QColor(150, 70, 150) } },
        { u"mid"_s, { { u"audio-x-generic"_s }, u'M', QColor(180, 100, 40) } },
    };
    return table;
}

QIcon cached(const QHash<QString, Picture> &table, const QString &key)
{
    static QHash<QString, QIcon> made;
    // The table's address is part of the key, so the same key in the button table and the list
    // table gets separate entries. For example, "1" in the list table is stored under the list
    // table's address followed by "/1".
    const QString cacheKey = QString::number(reinterpret_cast<quintptr>(&table)) + u'/' + key;
    if (auto it = made.constFind(cacheKey); it != made.constEnd())
        return *it;
    const auto picture = table.constFind(key);
    // An unknown key is cached as a null icon too. Every key is resolved only once, so a theme set
    // after the first lookup does not change icons already made.
    const QIcon icon = picture == table.constEnd() ? QIcon() : themedOrDrawn(*picture);
    made.insert(cacheKey, icon);
    return icon;
}

} // namespace

void useInstalledIconTheme()
{
    // Acts only when no theme is set or the theme is "hicolor"; any other theme is kept.
    const QString current = QIcon::themeName();
    if (!current.isEmpty() && current != u"hicolor")
        return;
    // Without a desktop the platform looks only in the program's own icons.
    QStringList paths = QIcon::themeSearchPaths();
    // Adds each system "icons" folder the standard data locations hold, skipping ones already
    // listed. The search-path order is kept, so existing paths come first.
    for (const QString &installed :
        QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, u"icons"_s, QStandardPaths::LocateDirectory))
        if (!paths.contains(installed))
            paths.append(installed);
    QIcon::setThemeSearchPaths(paths);
    // Adwaita is chosen when any search path has it. Otherwise the theme name stays as it was,
    // though the search paths remain extended. Calling this before the first buttonIcon or
    // ImageList1 matters, since cached results are not redone.
    for (const QString &path : paths) {
        if (QDir(path + u"/Adwaita"_s).exists()) {
            QIcon::setThemeName(u"Adwaita"_s);
            return;
        }
    }
}

QIcon buttonIcon(const QString &buttonName)
{
    return cached(buttonPictures(), buttonName);
}

QIcon ImageList1(int index)
{
    // The index becomes decimal text, so ImageList1(4) and ImageList1("4") give the same cached
    // icon.
    return cached(listPictures(), QString::number(index));
}

QIcon ImageList1(const QString &key)
{
    return cached(listPictures(), key);
}

QIcon themedIcon(const QStringList &themeNames, QChar letter, const QColor &colour)
{
    // Not cached: each call resolves the theme again and may draw a fresh tile.
    return themedOrDrawn({ themeNames, letter, colour });
}

} // namespace qiv::mainimages
