// Captions that show whole: a font made small enough for the room its control has.
#pragma once

#include <QFont>
#include <QString>

class QLabel;

namespace qiv {

// The smallest size a caption is made, in points: below it a caption is cut
// rather than made unreadable.
inline constexpr qreal kSmallestCaptionPoints = 6.0;

// The font, its point size lowered by half points until the one-line caption
// ("&" marking a letter) is no wider than `width` pixels, but never below
// kSmallestCaptionPoints; the font itself when the caption fits already (or
// the font is sized in pixels). The layouts are given in twips for a font
// narrower than the one the desktop may put in its place.
QFont fittedFont(const QFont &font, const QString &caption, int width);

// Gives the label the font in which its text shows whole, starting from the
// font it had the first time (kept with it), so that a shorter text later
// gets the designed size back. Call it after setting the text.
void fitLabelText(QLabel *label);

} // namespace qiv
