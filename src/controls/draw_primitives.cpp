// The pixel primitives every button face is drawn with, on a QImage, clipped to it.
#include "controls/draw_primitives.h"

#include "controls/color_ops.h"
#include "platform/vb.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace qiv {

namespace {

// The gradients interpolate in single precision, as their colours were
// always computed; float keeps the rounding of the halves identical.
struct ChannelSteps {
    // Callers build this only with n > 0, so the division is defined; each channel's step is (c2 -
    // c1) / n in float, e.g. red 0 to 255 over n = 2 gives 127.5 per line.
    ChannelSteps(const QColor &c1, const QColor &c2, int n)
        : base { float(c1.red()), float(c1.green()), float(c1.blue()) }
        , step { float(c2.red() - c1.red()) / float(n), float(c2.green() - c1.green()) / float(n),
            float(c2.blue() - c1.blue()) / float(n) }
    {
    }
    QColor at(int i) const
    {
        const auto channel = [&](int k) {
            const float value = base[k] + step[k] * float(i);
            return std::clamp(int(std::nearbyint(value)), 0, 255);
        };
        return QColor::fromRgb(channel(0), channel(1), channel(2));
    }
    float base[3];
    float step[3];
};

int roundCoordinate(double value)
{
    return int(vb::CLng(value));
}

} // namespace

// Every primitive below draws through this check or through FillRect's clamping, so coordinates
// off the image are simply dropped.
void SetPixel(QImage &image, int x, int y, const QColor &color)
{
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height())
        return;
    image.setPixel(x, y, color.rgb());
}

// The error term combines both axes, and the loop stops on reaching (x2, y2) before plotting it.
// For example, (0,0) to (3,1) plots (0,0), (1,0) and (2,1); equal end points plot nothing.
void DrawLine(QImage &image, int x1, int y1, int x2, int y2, const QColor &color)
{
    const int dx = std::abs(x2 - x1);
    const int dy = -std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1;
    const int sy = y1 < y2 ? 1 : -1;
    int error = dx + dy;
    int x = x1;
    int y = y1;
    while (x != x2 || y != y2) {
        SetPixel(image, x, y, color);
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += sx;
        }
        if (twice <= dx) {
            error += dx;
            y += sy;
        }
    }
}

// Clamping to 0 and to the image size keeps setPixel inside the image; when left >= right or top
// >= bottom, the loops do not run.
void FillRect(QImage &image, int left, int top, int right, int bottom, const QColor &color)
{
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, image.width());
    bottom = std::min(bottom, image.height());
    const QRgb rgb = color.rgb();
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            image.setPixel(x, y, rgb);
}

void FillBox(QImage &image, int x, int y, int w, int h, const QColor &color)
{
    FillRect(image, x, y, x + w, y + h, color);
}

// Each side ends where the next one starts, and DrawLine leaves out its end point, so every corner
// is drawn once. With w = h = 0 nothing is drawn.
void DrawBox(QImage &image, int x, int y, int w, int h, const QColor &color)
{
    DrawLine(image, x, y, x + w, y, color);
    DrawLine(image, x + w, y, x + w, y + h, color);
    DrawLine(image, x + w, y + h, x, y + h, color);
    DrawLine(image, x, y + h, x, y, color);
}

void FrameRect(QImage &image, int left, int top, int right, int bottom, const QColor &color)
{
    if (right <= left || bottom <= top)
        return;
    FillRect(image, left, top, right, top + 1, color);
    FillRect(image, left, bottom - 1, right, bottom, color);
    FillRect(image, left, top, left + 1, bottom, color);
    FillRect(image, right - 1, top, right, bottom, color);
}

void DrawFocusRect(QImage &image, int left, int top, int right, int bottom, const QColor &color)
{
    if (right <= left || bottom <= top)
        return;
    // The parity of the distance from (left, top) decides which pixels are drawn, so the corner
    // always is; on a top row four wide, columns left and left + 2 are drawn.
    const auto dot = [&](int x, int y) {
        if ((x - left + y - top) % 2 == 0)
            SetPixel(image, x, y, color);
    };
    for (int x = left; x < right; ++x) {
        dot(x, top);
        dot(x, bottom - 1);
    }
    for (int y = top; y < bottom; ++y) {
        dot(left, y);
        dot(right - 1, y);
    }
}

void GradientFillRect(QImage &image, int left, int top, int right, int bottom, const QColor &c1, const QColor &c2,
    Qt::Orientation direction)
{
    // The rectangle is normalised first, so a reversed one fills the same pixels.
    if (right < left)
        std::swap(left, right);
    if (bottom < top)
        std::swap(top, bottom);
    const int extent = direction == Qt::Vertical ? bottom - top : right - left;
    if (extent <= 0 || right == left || bottom == top)
        return;
    // Channels are interpolated as 16-bit values, the way the fill takes them.
    const auto channel = [extent](int a, int b, int p) { return (a * 256 + (b - a) * 256 * p / extent) >> 8; };
    // Each row or column p takes a + (b - a) * p / extent in 8.8 fixed point, truncated, and c2
    // itself is never reached. For 0 to 255 over extent 4, the rows get 0, 63, 127 and 191.
    for (int p = 0; p < extent; ++p) {
        const QColor color = QColor::fromRgb(
            channel(c1.red(), c2.red(), p), channel(c1.green(), c2.green(), p), channel(c1.blue(), c2.blue(), p));
        if (direction == Qt::Vertical)
            FillRect(image, left, top + p, right, top + p + 1, color);
        else
            FillRect(image, left + p, top, left + p + 1, bottom, color);
    }
}

void DrawEdgeBox(QImage &image, double x, double y, double w, double h, int edgeParts, const SystemColors &colors)
{
    int left = roundCoordinate(x);
    int top = roundCoordinate(y);
    int right = roundCoordinate(x + w);
    int bottom = roundCoordinate(y + h);

    struct Part {
        int flag;
        QColor lit;
        QColor shaded;
    };
    const Part parts[] = {
        { RaisedOuter, colors.light, colors.darkShadow },
        { SunkenOuter, colors.buttonShadow, colors.buttonHighlight },
        { RaisedInner, colors.buttonHighlight, colors.buttonShadow },
        { SunkenInner, colors.darkShadow, colors.light },
    };
    // Outer parts first; a raised and a sunken part of the same ring cannot
    // both be drawn, the first one listed wins.
    for (int ring = 0; ring < 2; ++ring) {
        // Ring 0 looks at parts 0 and 1 (outer) and ring 1 at parts 2 and 3 (inner).
        const Part *chosen = nullptr;
        for (int k = 2 * ring; k < 2 * ring + 2; ++k)
            if ((edgeParts & parts[k].flag) && !chosen)
                chosen = &parts[k];
        // A ring with no flag set does not shrink the rectangle, so an inner part given without an
        // outer one is drawn on the border pixels themselves.
        if (!chosen || right <= left || bottom <= top)
            continue;
        DrawLine(image, left, top, right, top, chosen->lit);
        DrawLine(image, left, top, left, bottom, chosen->lit);
        // The shaded lines are drawn after the lit ones, so they overwrite the lit lines' last
        // pixels at (right-1, top) and (left, bottom-1); changing the order would hand those
        // corners to the lit colour.
        DrawLine(image, left, bottom - 1, right, bottom - 1, chosen->shaded);
        DrawLine(image, right - 1, top, right - 1, bottom, chosen->shaded);
        // Shrinking by one pixel on each side puts the inner part just inside the outer one.
        ++left;
        ++top;
        --right;
        --bottom;
    }
}

void DrawGradient(QImage &image, const QColor &c1, const QColor &c2, int x1, int y, int x2, int n)
{
    if (n < 0)
        return;
    if (n == 0) {
        DrawLine(image, x1, y, x2, y, c1);
        return;
    }
    // DrawLine leaves out x2, so each row covers x1..x2-1; DrawGradientH likewise stops each
    // column short of y2.
    const ChannelSteps steps(c1, c2, n);
    for (int i = 0; i <= n; ++i)
        DrawLine(image, x1, y + i, x2, y + i, steps.at(i));
}

void DrawGradientH(QImage &image, const QColor &c1, const QColor &c2, int x1, int y1, int x2, int y2)
{
    const int n = x2 - x1;
    if (n < 0)
        return;
    if (n == 0) {
        DrawLine(image, x1, y1, x1, y2, c1);
        return;
    }
    const ChannelSteps steps(c1, c2, n);
    for (int j = 0; j <= n; ++j)
        DrawLine(image, x1 + j, y1, x1 + j, y2, steps.at(j));
}

void DrawCornerPixels(
    QImage &image, int x, int y, int w, int h, const QColor &outer, const QColor &inner, const QColor &corner)
{
    DrawBox(image, x, y, w - 1, h - 1, outer);
    DrawBox(image, x + 1, y + 1, w - 1, h - 1, inner);
    // These two pixels lie outside the outer box and at the ends of the inner box's bottom and
    // right sides; the two inner corners set next are where both boxes meet, and they get
    // AverageColor of inner and outer.
    SetPixel(image, x, y + h, corner);
    SetPixel(image, x + w, y, corner);
    const QColor between = AverageColor(inner, outer);
    SetPixel(image, x + 1, y + h - 1, between);
    SetPixel(image, x + w - 1, y + 1, between);
}

} // namespace qiv
