// The main window's pictures: the button icons and the image list of its lists and boxes.
#pragma once

#include <QColor>
#include <QIcon>
#include <QString>
#include <QStringList>

namespace qiv::mainimages {

// Makes the installed freedesktop theme the one icons are looked up in when
// the desktop names none (as under the offscreen platform).
void useInstalledIconTheme();

// The icon of one of the main window's own buttons, by the button's name
// ("cmdNew", "cmdSearch", ...); a null icon for buttons without one.
QIcon buttonIcon(const QString &buttonName);

// ImageList1: pictures by number (1 category node, 2 topic root, 4
// relevance, 7 plain document, 8 source) or by key ("category", "size",
// "date", "name", and the document kinds "txt", "htm", "bmp", "jpg", "gif",
// "wmf", "mpg", "wmv", "avi", "mid"). Every picture exists: one the theme
// lacks is drawn by the program.
QIcon ImageList1(int index);
QIcon ImageList1(const QString &key);

// A picture of the installed theme, by the first of the names it has, else a
// tile with the letter drawn by the program (for other windows' image lists).
QIcon themedIcon(const QStringList &themeNames, QChar letter, const QColor &colour);

} // namespace qiv::mainimages
