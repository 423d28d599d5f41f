// Positions and sizes given in twips, turned into pixels (and back) at one fixed rate.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace qiv {

// The designed screen: 1440 twips to the inch at 96 dots per inch.
inline constexpr int kTwipsPerPixel = 15;

// Nearest whole pixel; with an odd rate there is never a tie to break.
constexpr int twipsToPixels(int twips)
{
    const int floorQuotient = twips >= 0 ? twips / kTwipsPerPixel : -((-twips + kTwipsPerPixel - 1) / kTwipsPerPixel);
    const int remainder = twips - floorQuotient * kTwipsPerPixel;
    return floorQuotient + (2 * remainder > kTwipsPerPixel ? 1 : 0);
}

constexpr int pixelsToTwips(int pixels)
{
    return pixels * kTwipsPerPixel;
}

inline QPoint twipsToPixels(int left, int top)
{
    return { twipsToPixels(left), twipsToPixels(top) };
}

inline QSize twipsToPixelsSize(int width, int height)
{
    return { twipsToPixels(width), twipsToPixels(height) };
}

// A control's Left, Top, Width and Height as its pixel geometry.
inline QRect twipsToPixelsRect(int left, int top, int width, int height)
{
    return { twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height) };
}

} // namespace qiv
