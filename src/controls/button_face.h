// What a button face painter reads and the surface it paints on.
#pragma once

#include "controls/system_colors.h"

#include <QColor>
#include <QImage>

namespace qiv {

// The visual states of the own push button, numbered as its looks number them.
enum class ButtonState { Normal = 1, Hot = 2, Pressed = 3, Disabled = 4 };

// The inputs of a face, read from the button at each paint.
struct FaceInput {
    int width = 0;
    int height = 0;
    ButtonState state = ButtonState::Normal;
    bool focused = false;
    bool useCustomColors = false;
    bool showFocus = false;
    QColor backColor;
    QColor highlightColor;
    SystemColors system;
};

// The button's drawing surface and its background colour. The background
// outlives a paint: the next paint starts by clearing to it, so a face that
// does not clear first shows the previous face where it draws nothing.
struct FaceCanvas {
    QImage image;
    QColor background;

    // Sets the background colour, which clears the whole surface to it.
    void clearTo(const QColor &color)
    {
        background = color;
        image.fill(color);
    }
};

} // namespace qiv
