// One repaint of the own push button: face by Style, then caption, then icon.
#pragma once

#include "controls/button_face.h"

#include <QFont>
#include <QIcon>
#include <QImage>
#include <QSize>
#include <QString>

class QWidget;

namespace qiv {

// Everything a repaint reads; the button fills it from its properties.
struct ButtonPaintInput {
    QSize size;
    int style = 0;
    ButtonState state = ButtonState::Normal; // as the button's events left it
    bool enabled = true;
    int buttonType = 0;
    bool value = false;
    bool focused = false;
    bool useCustomColors = false;
    bool showFocus = false;
    QColor backColor;
    QColor highlightColor;
    QColor fontColor;
    QColor fontHighlightColor;
    SystemColors system;
    QString caption;
    int captionAlign = 0;
    QFont font;
    QIcon icon;
    int iconAlign = 0;
    int iconSize = 16;
    QColor background; // the surface's background before this paint
    const QWidget *themeWidget = nullptr; // whose style draws the themed face
};

struct ButtonPaintResult {
    QImage image;
    QColor background; // the background the next paint starts from
    bool themeFailed = false; // Style 6 could not draw: the button falls back
};

// The state a face is drawn in: a checked check button is pressed, a
// disabled button disabled, whatever the pointer and keys did.
ButtonState paintedState(const ButtonPaintInput &in);

// The caption's colour in the painted state.
QColor captionColor(const ButtonPaintInput &in, ButtonState painted);

// Where the icon goes, before the press shift, for an icon of side size and
// the given margin.
QPoint iconPosition(int iconAlign, int width, int height, int size, int margin);

// The room the caption is drawn in: the face less four pixels on each side.
QRect captionBox(QSize size);

ButtonPaintResult RefreshButton(const ButtonPaintInput &in);

} // namespace qiv
