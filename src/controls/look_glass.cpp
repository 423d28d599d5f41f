// Style 9, the glass look: lit from the top, graded sides split at half height, a dark bottom edge.
#include "controls/button_looks.h"

#include "controls/look_notation.h"
#include "platform/vb.h"

namespace qiv {

using namespace look;

namespace {

// Lengths measured from half the height; H/2 is exact, the sums are rounded
// half to even.
int fromHalf(int h, double offset)
{
    // Example: h = 23 with offset -7 gives 4.5, which rounds to 4. An even h always gives whole
    // numbers.
    return int(vb::CLng(h / 2.0 + offset));
}

} // namespace

GlassLengths glassLengths(int h)
{
    // The offsets are, in order, -7, -4, -2, -5, -3, -1 and 0. For h = 24 this gives 5, 8, 10, 7,
    // 9, 11 and 12; for h = 23 it gives 4, 8, 10, 6, 8, 10 and 12.
    return { fromHalf(h, -7), fromHalf(h, -4), fromHalf(h, -2), fromHalf(h, -5), fromHalf(h, -3), fromHalf(h, -1),
        fromHalf(h, 0) };
}

void DrawStyleE(FaceCanvas &canvas, const FaceInput &in)
{
    QImage &im = canvas.image;
    const int w = in.width;
    const int h = in.height;
    const Tone n = in.useCustomColors ? in.backColor : in.system.buttonFace;
    const Tone m = in.useCustomColors ? in.highlightColor : in.system.buttonFace;
    // Each of the four states overwrites this initial value in the switch below.
    Tone f = n - 15;
    switch (in.state) {
    case ButtonState::Normal:
        f = n - 15;
        break;
    case ButtonState::Hot:
        f = m + 1;
        break;
    case ButtonState::Pressed:
        f = m + 24;
        break;
    case ButtonState::Disabled:
        f = n + 15;
        break;
    }
    const auto [a, b, c, d, e, g, mid] = glassLengths(h);

    // Everything below is an offset of f, so the whole picture brightens or darkens with the state
    // chosen above.
    canvas.clearTo(f);
    vgradient(im, f + 32, f - 32, 2, h - 4, 5, w - 6);
    // Column 0 runs from f + 128 down to f - 128 over rows 0 to h - 4, which forms the outer left
    // edge.
    vgradient(im, f + 128, f - 128, 0, h - 4, 0, 0);

    // Left side, upper then lower half.
    vgradient(im, f, f - 37, 4, 4 + a, 2, 2);
    vgradient(im, f, f - 53, 3, 3 + a, 3, 3);
    vgradient(im, f, f - 37, 2, 2 + a, 4, 4);
    vgradient(im, f + 37, f + 5, 2, 2 + b, 5, 5);
    // The lower half of each side column starts near half height. With h = 24, column 2 runs over
    // rows 10 to 17 and column 3 over rows 9 to 18.
    vgradient(im, f - 37, f - 32, c, c + d, 2, 2);
    vgradient(im, f - 53, f - 32, e, 2 * e, 3, 3);
    vgradient(im, f - 37, f - 32, b, b + g, 4, 4);
    vgradient(im, f + 5, f - 5, b, b + e, 5, 5);

    hgradient(im, f - 53, f - 32, 5, 12, h - 5);
    hgradient(im, f - 56, f - 32, 4, 7, h - 6);
    hgradient(im, f - 37, f - 32, 3, 5, h - 7);

    // Right side: the outer columns, then the upper and lower halves.
    vgradient(im, f + 128, f - 128, 0, h - 4, w - 2, w - 2);
    // The outermost right column is split at mid. It is bright down to half height, then runs from
    // f - 64 to f - 8 over the next b rows.
    vgradient(im, f + 128, f - 48, 0, mid, w - 1, w - 1);
    vgradient(im, f - 64, f - 8, mid, mid + b, w - 1, w - 1);
    vgradient(im, f, f - 37, 4, 4 + d, w - 4, w - 4);
    vgradient(im, f, f - 48, 3, 3 + b, w - 5, w - 5);
    vgradient(im, f, f - 37, 2, 2 + e, w - 6, w - 6);
    vgradient(im, f + 37, f + 5, 2, 2 + b, w - 7, w - 7);
    vgradient(im, f - 37, f - 21, mid, mid + d, w - 4, w - 4);
    vgradient(im, f - 48, f - 37, mid, mid + d, w - 5, w - 5);
    vgradient(im, f - 37, f - 53, mid, mid + b, w - 6, w - 6);
    vgradient(im, f - 5, f - 37, mid, mid + b, w - 7, w - 7);

    hgradient(im, f - 32, f - 53, w - 15, w - 7, h - 4);

    row(im, 0, 3, w - 4, f + 48);
    row(im, 1, 1, w - 2, f + 48);
    row(im, 1, 5, w - 6, f);

    // Sheen near the top-right corner.
    hgradient(im, f + 32, f, w - 11, w - 4, 2);
    hgradient(im, f + 32, f, w - 10, w - 5, 3);
    hgradient(im, f + 32, f, w - 9, w - 6, 4);
    pixel(im, 6, 3, f + 128);

    // The bottom runs from a soft last row and a darkest row h - 2 to a diagonal line that rounds
    // the bottom-right corner.
    row(im, h - 1, 3, w - 4, f - 16);
    row(im, h - 2, 2, w - 4, f - 128);
    row(im, h - 3, 7, w - 8, f);
    pixel(im, 1, h - 3, f - 112);
    pixel(im, w - 3, h - 3, f - 112);
    DrawLine(im, w - 4, h - 1, w - 1, h - 4, f - 21);
}

} // namespace qiv
