// Style 6, the themed look: the desktop style's own push-button bevel.
#include "controls/button_looks.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

namespace qiv {

namespace {

bool &availableFlag()
{
    // There is one flag for the whole program. It starts true and is shared by the getter and the
    // setter below.
    static bool available = true;
    return available;
}

} // namespace

bool visualStylesAvailable()
{
    return availableFlag();
}

void setVisualStylesAvailable(bool available)
{
    availableFlag() = available;
}

bool DrawThemeFace(QImage &image, const QRect &face, int themeState, const QWidget *widget)
{
    // Nothing is drawn, and false is returned, when the flag is off, the widget is null, or
    // themeState is outside 1 to 5.
    if (!visualStylesAvailable() || !widget)
        return false;
    QStyleOptionButton option;
    option.initFrom(widget);
    option.rect = face;
    // The widget's own enabled, hover, pressed and focus bits are cleared, so only themeState
    // decides them. For example, 4 leaves Enabled off and draws the disabled bevel.
    option.state &= ~(QStyle::State_Enabled | QStyle::State_MouseOver | QStyle::State_Sunken | QStyle::State_On
        | QStyle::State_HasFocus);
    option.state |= QStyle::State_Raised;
    option.features = QStyleOptionButton::None;
    switch (themeState) {
    case 1:
        option.state |= QStyle::State_Enabled;
        break;
    case 2:
        option.state |= QStyle::State_Enabled | QStyle::State_MouseOver;
        break;
    case 3:
        option.state |= QStyle::State_Enabled | QStyle::State_Sunken;
        option.state &= ~QStyle::State_Raised;
        break;
    case 4:
        break;
    case 5:
        option.state |= QStyle::State_Enabled | QStyle::State_HasFocus;
        option.features |= QStyleOptionButton::DefaultButton;
        break;
    default:
        return false;
    }
    QPainter painter(&image);
    // The clip keeps the style's bevel inside face even if the style paints beyond its rectangle.
    painter.setClipRect(face);
    widget->style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, widget);
    return true;
}

} // namespace qiv
