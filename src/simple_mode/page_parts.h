// Controls of the simple-mode windows made at their designed places, in twips, and the pictures they show.
#pragma once

#include <QPixmap>
#include <QString>

class QLabel;
class QWidget;

namespace qiv {
class StyleButton;
}

namespace qiv::simple {

// A label with its text, word-wrapped, in Tahoma of the given size.
QLabel *makeLabel(QWidget *parent, const QString &name, const QRect &twips, const QString &text,
    qreal pointSize = 8, bool bold = false);

// One of the pages' large buttons: its caption and a picture above it.
StyleButton *makePageButton(
    QWidget *parent, const QString &name, const QRect &twips, const QString &caption, const QString &picture = {});

// A picture box holding one of the pictures below, scaled to fit.
QLabel *makePicture(QWidget *parent, const QString &name, const QRect &twips, const QString &picture);

// The pictures of the simple-mode windows, by what they show: "expert",
// "guided", "create", "open", "settings", "exit", "search", "submit",
// "research", "summary", "translate", "back". From the icon theme when it
// has them, else drawn by the program.
QPixmap pagePicture(const QString &picture, int size);

} // namespace qiv::simple
