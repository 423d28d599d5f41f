// Style 7, the soft-bevel look: a gentle gradient, lit left and shaded right, in a dark frame.
#include "controls/button_looks.h"

#include "controls/look_notation.h"

namespace qiv {

using namespace look;

namespace {

// The frame: the right line runs the whole height, the others stop short of
// the corners, and the four inner corner pixels close it.
void frame(QImage &image, int w, int h, const QColor &color)
{
    row(image, 0, 2, w - 3, color);
    column(image, 0, 2, h - 3, color);
    row(image, h - 1, 2, w - 3, color);
    column(image, w - 1, 0, h - 1, color);
    for (const auto &[x, y] : { std::pair { 1, 1 }, { 1, h - 2 }, { w - 2, 1 }, { w - 2, h - 2 } })
        pixel(image, x, y, color);
}

void softCorners(QImage &image, int w, int h, const QColor &color)
{
    for (const auto &[x, y] : { std::pair { 1, 0 }, { w - 2, 0 }, { 0, 1 }, { 0, h - 2 }, { 1, h - 1 },
             { w - 2, h - 1 }, { w - 1, 1 }, { w - 1, h - 2 } })
        pixel(image, x, y, color);
}

} // namespace

void DrawStyleC(FaceCanvas &canvas, const FaceInput &in)
{
    QImage &im = canvas.image;
    const int w = in.width;
    const int h = in.height;
    const Tone b = in.useCustomColors ? in.backColor : in.system.buttonFace;
    const Tone r = in.useCustomColors ? in.highlightColor : in.system.highlight;

    if (in.state == ButtonState::Pressed) {
        // Drawn over the previous face: what no step covers lies outside the region.
        const Tone f = b - 9;
        vgradient(im, f - 15, f, 1, h - 1, 1, w - 3);
        vgradient(im, f - 21, f + 21, 2, h - 3, w - 2, w - 2);
        vgradient(im, f - 32, f - 5, 2, h - 3, 1, 1);
        frame(im, w, h, f - 96);
        softCorners(im, w, h, b - 21);
        row(im, h - 2, 2, w - 3, b + 8);
        row(im, 1, 2, w - 3, b - 21);
        return;
    }

    const bool hot = in.state == ButtonState::Hot;
    const bool disabled = in.state == ButtonState::Disabled;
    const Tone f = hot ? b + 24 : disabled ? b + 18 : b + 8;
    canvas.clearTo(f);
    if (hot)
        vgradient(im, f + 16, f - 16, 1, h - 2, 1, w - 3);
    else
        vgradient(im, f + 15, f - 15, 1, h - 2, 1, w - 3);
    vgradient(im, f + 21, f - 21, 2, h - 3, 1, 1);
    vgradient(im, f - 5, f - 32, 2, h - 3, w - 2, w - 2);
    frame(im, w, h, f - 96);
    softCorners(im, w, h, disabled ? b + 5 : b - 21);
    if (!hot) {
        row(im, 1, 2, w - 3, b + 21);
        row(im, h - 2, 2, w - 3, b - 37);
    }
    if (hot || (in.state == ButtonState::Normal && in.focused)) {
        row(im, 1, 2, w - 3, r + 21);
        row(im, 2, 1, w - 2, r + 21);
        row(im, h - 3, 1, w - 2, r - 5);
        row(im, h - 2, 2, w - 3, r - 21);
    }
}

} // namespace qiv
