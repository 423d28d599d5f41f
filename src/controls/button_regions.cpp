// The window shapes of the own push button's Styles, and the rounded outline they share.
#include "controls/button_regions.h"

#include <QPoint>
#include <QPolygon>

#include <algorithm>
#include <initializer_list>

namespace qiv {

QRegion CreateShapeRegion1(int w, int h)
{
    // Eight points trace the outline clockwise from the left edge, using w and h as the far edges:
    // with w 75 and h 23 the bottom edge runs from (2,23) to (73,23).
    const QPolygon points(
        { { 0, 1 }, { 1, 0 }, { w - 1, 0 }, { w, 1 }, { w, h - 2 }, { w - 2, h }, { 2, h }, { 0, h - 2 } });
    return QRegion(points, Qt::OddEvenFill);
}

QRegion CreateShapeRegion2(int w, int h)
{
    const QPolygon points(
        { { 0, 2 }, { 2, 0 }, { w - 3, 0 }, { w, 3 }, { w, h - 3 }, { w - 3, h }, { 4, h }, { 0, h - 4 } });
    return QRegion(points, Qt::OddEvenFill);
}

QRegion CreateRoundRegion(int w, int h)
{
    QRegion region;
    // Each row keeps the pixels between the largest cuts that apply to it. In a button under 21
    // rows tall, a row near both ends takes the larger cut on each side. A row whose cuts use up
    // its whole width is left out.
    for (int y = 0; y < h; ++y) {
        int left = 0;
        int right = 0;
        const int fromTop = y;
        const int fromBottom = h - 1 - y;
        // With h 23, row 0 keeps x 6 up to w − 7, and row 22, counted 0 from the bottom, keeps x 5
        // up to w − 5.
        if (fromTop < RoundOutline::kTopRows) {
            left = std::max(left, RoundOutline::topLeft[fromTop]);
            right = std::max(right, RoundOutline::topRight[fromTop]);
        }
        if (fromBottom < RoundOutline::kBottomRows) {
            left = std::max(left, RoundOutline::bottomLeft[fromBottom]);
            right = std::max(right, RoundOutline::bottomRight[fromBottom]);
        }
        const int width = w - left - right;
        if (width > 0)
            region += QRect(left, y, width, 1);
    }
    return region;
}

namespace {

QRegion withoutPixels(int w, int h, std::initializer_list<QPoint> pixels)
{
    // Starts from the full rectangle and subtracts one-pixel squares; a pixel listed twice, or
    // lying outside the rectangle, changes nothing.
    QRegion region(0, 0, w, h);
    for (const QPoint &p : pixels)
        region -= QRegion(p.x(), p.y(), 1, 1);
    return region;
}

} // namespace

QRegion ClippedCornersRegion(int w, int h)
{
    return withoutPixels(w, h,
        { { 0, 0 }, { 1, 0 }, { 0, 1 }, { w - 1, 0 }, { w - 2, 0 }, { w - 1, 1 }, { 0, h - 1 }, { 1, h - 1 },
            { 0, h - 2 }, { w - 1, h - 1 }, { w - 2, h - 1 }, { w - 1, h - 2 } });
}

QRegion skinButtonRegion(int buttonType, int w, int h)
{
    switch (buttonType) {
    case 1:
        return withoutPixels(w, h, { { 0, 0 }, { w - 1, 0 }, { 0, h - 1 }, { w - 1, h - 1 } });
    case 3:
    case 4:
        return ClippedCornersRegion(w, h);
    case 5:
        return withoutPixels(w, h, { { 0, h - 1 }, { w - 1, 0 } });
    default:
        return QRegion(0, 0, w, h);
    }
}

QRegion buttonRegion(int style, int w, int h)
{
    // The basic Styles 0 to 4 and the themed Style 6 fall to the default and keep the whole
    // rectangle.
    switch (style) {
    case 5:
    case 7:
        return CreateShapeRegion1(w, h);
    case 8:
    case 9:
        return CreateShapeRegion2(w, h);
    case 10:
        return CreateRoundRegion(w, h);
    default:
        return QRegion(0, 0, w, h);
    }
}

} // namespace qiv
