// Style 5, the framed look: a light shaded face in a dark frame with softened corners.
#include "controls/button_looks.h"

#include "controls/look_notation.h"

namespace qiv {

using namespace look;

namespace {

// The frame of the fixed colours and of the pressed face: row 0, column 0,
// column W-1 and row H-1, each stopping one pixel short of the corners.
void frameShortOfCorners(QImage &image, int w, int h, const QColor &color)
{
    // With the inclusive helpers, a 20-pixel-wide face gets row 0 from column 1 to 18, which
    // leaves columns 0 and 19 of that row free for the corner pixels.
    row(image, 0, 1, w - 2, color);
    column(image, 0, 1, h - 2, color);
    column(image, w - 1, 1, h - 2, color);
    row(image, h - 1, 1, w - 2, color);
}

void fixedCorners(QImage &image, int w, int h)
{
    const QColor inner = rgbHex(0x486E90);
    // The four inner diagonal pixels, one step in from each corner, complete the frame's rounded
    // outline.
    pixel(image, 1, 1, inner);
    pixel(image, 1, h - 2, inner);
    pixel(image, w - 2, 1, inner);
    pixel(image, w - 2, h - 2, inner);
    const QColor outer = rgbHex(0x6A8BA2);
    // These eight pixels are the frame's own end pixels, for example (1, 0) and (0, 1) at the top
    // left, recoloured lighter. The extreme corner (0, 0) is not painted, so it keeps whatever the
    // canvas held.
    for (const auto &[x, y] : { std::pair { 0, 1 }, { 1, 0 }, { 1, h - 1 }, { 0, h - 2 }, { w - 1, h - 2 },
             { w - 2, h - 1 }, { w - 2, 0 }, { w - 1, 1 } })
        pixel(image, x, y, outer);
    const QColor soft = rgbHex(0xBFC7CA);
    // These eight pixels sit just inside each inner corner pixel, for example (1, 2) and (2, 1)
    // beside (1, 1), and blend the frame into the body.
    for (const auto &[x, y] : { std::pair { 1, 2 }, { 2, 1 }, { 2, h - 2 }, { 1, h - 3 }, { w - 2, h - 3 },
             { w - 3, h - 2 }, { w - 3, 1 }, { w - 2, 2 } })
        pixel(image, x, y, soft);
}

// The twelve pixels that soften the corners of the disabled face.
void disabledCorners(QImage &image, int w, int h, const QColor &color)
{
    // Each corner gets three pixels: the frame row's end, the inner diagonal and the frame
    // column's end, for example (0, 1), (1, 1) and (1, 0). The extreme corner pixel is not
    // touched.
    for (const auto &[x, y] : { std::pair { 0, 1 }, { 1, 1 }, { 1, 0 }, { 0, h - 2 }, { 1, h - 2 }, { 1, h - 1 },
             { w - 1, 1 }, { w - 2, 1 }, { w - 2, 0 }, { w - 1, h - 2 }, { w - 2, h - 2 }, { w - 2, h - 1 } })
        pixel(image, x, y, color);
}

// The ring of the hot or focused face: top rows light, bottom rows dark and
// a gradient down both sides.
void ring(QImage &image, int w, int h, const QColor &row1, const QColor &row2, const QColor &rowH3, const QColor &rowH2)
{
    // Two rows at the top and two at the bottom span columns 2 to w - 3. The side gradients cover
    // columns 1–2 and w - 3 to w - 2, running from the row2 colour to the rowH3 colour. They
    // therefore meet the inner top and bottom rows in matching colours.
    row(image, 1, 2, w - 3, row1);
    row(image, 2, 2, w - 3, row2);
    row(image, h - 3, 2, w - 3, rowH3);
    row(image, h - 2, 2, w - 3, rowH2);
    vgradient(image, row2, rowH3, 2, h - 3, 1, 2);
    vgradient(image, row2, rowH3, 2, h - 3, w - 3, w - 2);
}

} // namespace

void DrawStyleA(FaceCanvas &canvas, const FaceInput &in)
{
    QImage &im = canvas.image;
    const int w = in.width;
    const int h = in.height;
    // Clearing to the system face first gives the four extreme corner pixels, which no later step
    // paints, the window's button colour.
    canvas.clearTo(in.system.buttonFace);
    switch (in.state) {
    case ButtonState::Normal:
    case ButtonState::Hot:
        // The three body bands meet at rows 4 and h - 4. Because they are drawn in order, the
        // later band lies on top where they meet.
        vgradient(im, rgbHex(0xFCFCFB), rgbHex(0xF0F0F0), 1, 5, 1, w - 3);
        vgradient(im, rgbHex(0xFAFAF9), rgbHex(0xF0F0EA), 4, h - 4, 1, w - 3);
        vgradient(im, rgbHex(0xEBEBE6), rgbHex(0xD6D0C5), h - 4, h - 1, 1, w - 3);
        // Columns w - 3 and w - 2 get their own darker gradients, which shade the right edge of
        // the body.
        vgradient(im, rgbHex(0xFBFBFA), rgbHex(0xE4E2DA), 3, h - 2, w - 3, w - 3);
        vgradient(im, rgbHex(0xF5F4F2), rgbHex(0xDBD7CD), 3, h - 2, w - 2, w - 2);
        // The frame comes after the body so that it covers rows 0 and h - 1, which the body's
        // bottom band reaches. fixedCorners follows so that it can recolour the frame's end
        // pixels.
        frameShortOfCorners(im, w, h, rgbHex(0x003C74));
        fixedCorners(im, w, h);
        // Hot takes one fixed ring, and a resting focused face takes another. The showFocus flag
        // is not consulted in this function.
        if (in.state == ButtonState::Hot)
            ring(im, w, h, rgbHex(0xFFF0CF), rgbHex(0xFDD889), rgbHex(0xF8B330), rgbHex(0xE59710));
        else if (in.focused)
            ring(im, w, h, rgbHex(0xCEE7FF), rgbHex(0xBCD4F6), rgbHex(0x89ADE4), rgbHex(0x6982EE));
        break;
    case ButtonState::Pressed:
        // The pressed body is shifted one column right (columns 2 to w - 2) and darkest at the
        // top. No ring is drawn even when the button is focused.
        vgradient(im, rgbHex(0xD1CCC1), rgbHex(0xE4E3DC), 1, 5, 2, w - 2);
        vgradient(im, rgbHex(0xE4E3DC), rgbHex(0xE3E2DB), 4, h - 4, 2, w - 2);
        vgradient(im, rgbHex(0xE3E2DB), rgbHex(0xF2F1EE), h - 4, h - 1, 3, w - 2);
        vgradient(im, rgbHex(0xDAD8CE), rgbHex(0xE3E2DB), 3, h - 2, 1, 1);
        vgradient(im, rgbHex(0xDAD8CE), rgbHex(0xE3E2DB), 4, h - 3, 2, 2);
        frameShortOfCorners(im, w, h, rgbHex(0x003C74));
        fixedCorners(im, w, h);
        break;
    case ButtonState::Disabled:
        // Clearing again here replaces the system face with a fixed colour before the box is
        // drawn.
        canvas.clearTo(rgbHex(0xF5F4EA));
        DrawBox(im, 0, 0, w - 1, h - 1, rgbHex(0xC9C7BA));
        disabledCorners(im, w, h, rgbHex(0xD8D5C7));
        break;
    }
}

// The shapes follow DrawStyleA, but every colour is an offset of the back colour as a Tone. For
// example, the frame is b - 128, the corner ends b - 21 and the lit top row b + 5.
void DrawStyleACustom(FaceCanvas &canvas, const FaceInput &in)
{
    QImage &im = canvas.image;
    const int w = in.width;
    const int h = in.height;
    const Tone b = in.backColor;
    switch (in.state) {
    case ButtonState::Normal:
    case ButtonState::Hot: {
        canvas.clearTo(b);
        vgradient(im, b, b - 15, 1, h - 2, 1, w - 3);
        vgradient(im, b + 21, b - 21, 2, h - 3, 1, 1);
        vgradient(im, b - 5, b - 32, 2, h - 3, w - 2, w - 2);
        row(im, 1, 2, w - 3, b + 5);
        row(im, 2, 1, w - 2, b + 2);
        row(im, h - 4, 2, w - 3, b - 16);
        row(im, h - 3, 2, w - 3, b - 24);
        row(im, h - 2, 2, w - 3, b - 37);
        // The frame is drawn by hand: row 0, row h - 1 and column 0 start at index 2, while the
        // right column runs the full height from 0 to h - 1.
        row(im, 0, 2, w - 3, b - 128);
        column(im, 0, 2, h - 3, b - 128);
        row(im, h - 1, 2, w - 3, b - 128);
        column(im, w - 1, 0, h - 1, b - 128);
        for (const auto &[x, y] : { std::pair { 1, 1 }, { 1, h - 2 }, { w - 2, 1 }, { w - 2, h - 2 } })
            pixel(im, x, y, b - 128);
        for (const auto &[x, y] : { std::pair { 1, 0 }, { w - 2, 0 }, { 0, 1 }, { 0, h - 2 }, { 1, h - 1 },
                 { w - 2, h - 1 }, { w - 1, 1 }, { w - 1, h - 2 } })
            pixel(im, x, y, b - 21);
        const bool hot = in.state == ButtonState::Hot;
        // Unlike DrawStyleA, a focused resting face gets its ring only when showFocus is also set.
        // The hot ring is built from the custom highlight, and the focus ring from the system
        // highlight.
        if (hot || (in.focused && in.showFocus)) {
            const Tone r = hot ? in.highlightColor : in.system.highlight;
            ring(im, w, h, r + 85, r + 69, r + 16, r);
        }
        break;
    }
    case ButtonState::Pressed:
        // This branch never clears the canvas. The extreme corner pixels and column 1 above row 3
        // are not painted here and keep the canvas's previous content.
        vgradient(im, b - 37, b - 21, 1, 5, 2, w - 2);
        vgradient(im, b - 21, b - 5, 4, h - 4, 2, w - 2);
        vgradient(im, b - 5, b + 5, h - 4, h - 1, 3, w - 2);
        vgradient(im, b - 32, b - 22, 3, h - 2, 1, 1);
        vgradient(im, b - 24, b - 15, 4, h - 3, 2, 2);
        pixel(im, 1, 2, b - 48);
        pixel(im, 2, 1, b - 48);
        pixel(im, 2, h - 2, b - 5);
        pixel(im, 1, h - 3, b - 16);
        pixel(im, w - 2, h - 3, b + 18);
        pixel(im, w - 3, h - 2, b + 8);
        pixel(im, w - 3, 1, b - 48);
        pixel(im, w - 2, 2, b - 37);
        // The shared frame helper is used here, so the right column stops short of the corners,
        // unlike in the resting face.
        frameShortOfCorners(im, w, h, b - 128);
        for (const auto &[x, y] : { std::pair { 1, 1 }, { 1, h - 2 }, { w - 2, 1 }, { w - 2, h - 2 } })
            pixel(im, x, y, b - 96);
        break;
    case ButtonState::Disabled:
        canvas.clearTo(b);
        DrawBox(im, 0, 0, w - 1, h - 1, b - 64);
        disabledCorners(im, w, h, b - 53);
        break;
    }
}

} // namespace qiv
