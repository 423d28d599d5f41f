// A control's Left, Top, Width and Height in twips, kept exact across small moves.
#pragma once

#include <QRect>

class QWidget;

namespace qiv {

// Windows laid out by numbers move controls by a few twips at a time (25,
// 50); a pixel geometry alone would lose those steps to rounding. The twips
// last set are kept with the widget and used while its pixel geometry is
// still the one they give; otherwise the pixels are taken at 15 twips each.
QRect twipsRect(const QWidget *widget);
void setTwipsRect(QWidget *widget, const QRect &twips);

inline int twipsLeft(const QWidget *widget)
{
    return twipsRect(widget).x();
}
inline int twipsTop(const QWidget *widget)
{
    return twipsRect(widget).y();
}
inline int twipsWidth(const QWidget *widget)
{
    return twipsRect(widget).width();
}
inline int twipsHeight(const QWidget *widget)
{
    return twipsRect(widget).height();
}
void setTwipsLeft(QWidget *widget, int left);
void setTwipsTop(QWidget *widget, int top);
void setTwipsWidth(QWidget *widget, int width);
void setTwipsHeight(QWidget *widget, int height);

} // namespace qiv
