// The nine colour schemes: the button looks each sets and the gradient each paints.
#pragma once

#include <QColor>
#include <QImage>
#include <QSize>

namespace qiv {

struct ColourScheme {
    int style; // StyleButton Style
    int buttonType; // SkinButton ButtonType
    int skinColorScheme; // SkinButton ColorScheme; 0 leaves it as it is
    int red; // the gradient's base colour: step i adds i to each
    int green;
    int blue;
};

// Scheme k (1 to 9), or null.
const ColourScheme *colourScheme(int k);

// The colour of gradient step i of scheme k, each component capped at 255.
// The step after the last is the colour controls on the painted area take.
QColor SchemeStepColour(int k, int step);

// The gradient of `steps` steps on a window's drawing area: step i fills
// the rectangle from (i, top + i) to (outer width - i - right, outer height
// - i - bottom), in twips from the drawing area's top left corner, both
// corners included, so each step lies one twip inside the one before and
// the window gets a band along its edges. The window's outer size is given
// in twips. Pixels no step covers are left as they were.
void PaintSchemeGradient(QImage &image, int k, int steps, const QSize &outerTwips, int right, int bottom, int top);

} // namespace qiv
