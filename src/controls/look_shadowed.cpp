// Style 8, the shadowed look: a raised gradient face with a soft shadow below and to the right.
#include "controls/button_looks.h"

#include "controls/look_notation.h"

namespace qiv {

using namespace look;

namespace {

// Frame, its four inner corners and the shadow outside it, which rounds off
// the bottom-right corner along two 45-degree lines.
void frameAndShadow(QImage &image, int w, int h, const Tone &frameColor)
{
    row(image, 0, 2, w - 4, frameColor);
    column(image, 0, 2, h - 4, frameColor);
    row(image, h - 2, 2, w - 4, frameColor);
    column(image, w - 2, 2, h - 4, frameColor);
    for (const auto &[x, y] : { std::pair { 1, 1 }, { 1, h - 3 }, { w - 3, 1 }, { w - 3, h - 3 } })
        pixel(image, x, y, frameColor);

    const Tone shadow = frameColor + 21;
    row(image, h - 1, 3, w - 5, shadow);
    column(image, w - 1, 3, h - 5, shadow);
    DrawLine(image, w - 4, h - 1, w, h - 5, shadow);
    DrawLine(image, w - 3, h - 1, w, h - 4, shadow + 15);
}

} // namespace

void DrawStyleD(FaceCanvas &canvas, const FaceInput &in)
{
    QImage &im = canvas.image;
    const int w = in.width;
    const int h = in.height;
    const Tone n = in.useCustomColors ? in.backColor : in.system.buttonFace;
    const Tone l = in.useCustomColors ? Tone(in.highlightColor) : Tone(in.system.buttonFace) + 15;
    const Tone f = in.state == ButtonState::Normal ? n : l;

    canvas.clearTo(f);
    if (in.state == ButtonState::Pressed) {
        vgradient(im, f - 15, f + 15, 2, h - 4, 2, w - 4);
        row(im, 1, 2, w - 4, f);
        column(im, 1, 2, h - 4, f);
        row(im, h - 3, 2, w - 3, f + 96);
        frameAndShadow(im, w, h, n - 48);
        return;
    }
    const Tone e = in.focused ? f - 96 : f - 48;
    vgradient(im, f + 15, f - 15, 2, h - 4, 2, w - 4);
    row(im, 1, 2, w - 4, f + 96);
    column(im, 1, 2, h - 4, f + 96);
    row(im, h - 3, 2, w - 3, f);
    frameAndShadow(im, w, h, e);
}

} // namespace qiv
