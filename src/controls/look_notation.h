// The inclusive rows, columns and gradients the button looks are described in.
#pragma once

#include "controls/color_ops.h"
#include "controls/draw_primitives.h"

namespace qiv::look {

// Row y, columns a to b, both ends included.
inline void row(QImage &image, int y, int a, int b, const QColor &color)
{
    DrawLine(image, a, y, b + 1, y, color);
}

// Column x, rows a to b, both ends included.
inline void column(QImage &image, int x, int a, int b, const QColor &color)
{
    DrawLine(image, x, a, x, b + 1, color);
}

inline void pixel(QImage &image, int x, int y, const QColor &color)
{
    SetPixel(image, x, y, color);
}

// Vertical gradient c1 to c2, rows y0 to y1, columns a to b: row y0 gets c1,
// row y1 gets c2.
inline void vgradient(QImage &image, const QColor &c1, const QColor &c2, int y0, int y1, int a, int b)
{
    DrawGradient(image, c1, c2, a, y0, b + 1, y1 - y0);
}

// Horizontal gradient c1 to c2, columns a to b, row y: column a gets c1,
// column b gets c2.
inline void hgradient(QImage &image, const QColor &c1, const QColor &c2, int a, int b, int y)
{
    DrawGradientH(image, c1, c2, a, y, b, y + 1);
}

} // namespace qiv::look
