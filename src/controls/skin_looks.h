// The surface the second button's looks draw on, in the coordinates their descriptions use.
#pragma once

#include "controls/draw_primitives.h"
#include "controls/skin_button_painter.h"

namespace qiv::skin {

// Frames and fills take (x, y, width, height) and cover x..x+width-1 by
// y..y+height-1; lines leave out their end point.
struct Canvas {
    QImage &image;
    const SkinPaintInput &in;
    const SkinColors &c;
    int W;
    int H;

    bool focusShown() const { return in.focused && in.showFocusRect; }

    void line(int x1, int y1, int x2, int y2, const QColor &color) { DrawLine(image, x1, y1, x2, y2, color); }
    void frame(int x, int y, int w, int h, const QColor &color) { FrameRect(image, x, y, x + w, y + h, color); }
    void fill(int x, int y, int w, int h, const QColor &color) { FillBox(image, x, y, w, h, color); }
    void pixel(int x, int y, const QColor &color) { SetPixel(image, x, y, color); }

    // The caption, one line centred in the button, or one pixel further right
    // and down when moved (the pressed face).
    void caption(const QColor &color, bool moved = false, bool bold = false);
    // The disabled caption: lit one pixel down and right, shaded in place.
    void embossed()
    {
        caption(c.highlight, true);
        caption(c.shadow);
    }
    // The dotted focus frame in the text colour, while the focus is shown.
    void focus()
    {
        if (focusShown())
            DrawFocusRect(image, 4, 4, W - 4, H - 4, c.text);
    }
};

void DrawClassic(Canvas &canvas); // 1
void DrawStandard(Canvas &canvas); // 2
void DrawXP(Canvas &canvas); // 3
void DrawOffice(Canvas &canvas); // 4
void DrawBoldFlat(Canvas &canvas); // 5
void DrawSoft(Canvas &canvas); // 6
void DrawThin(Canvas &canvas); // 7

} // namespace qiv::skin
