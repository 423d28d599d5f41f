// The window shapes of the own push button's Styles, and the rounded outline they share.
#pragma once

#include <QRegion>

namespace qiv {

// The rounded outline of the round region, as the pixels it leaves out of
// each row near a corner. Row k from the top (k < 11) or from the bottom
// (k < 10) loses that many pixels at its left or right end. The skinned
// look draws its corner patches inside exactly this outline.
struct RoundOutline {
    static constexpr int kTopRows = 11;
    static constexpr int kBottomRows = 10;
    static constexpr int topLeft[kTopRows] = { 6, 5, 3, 3, 2, 1, 1, 1, 0, 0, 0 };
    static constexpr int topRight[kTopRows] = { 7, 5, 4, 3, 2, 1, 1, 1, 0, 0, 0 };
    static constexpr int bottomLeft[kBottomRows] = { 5, 3, 2, 2, 1, 1, 0, 0, 0, 0 };
    static constexpr int bottomRight[kBottomRows] = { 5, 4, 3, 2, 1, 1, 1, 0, 0, 0 };
};

// Cut corners, one pixel deep at the top and two at the bottom (Styles 5 and 7).
QRegion CreateShapeRegion1(int w, int h);
// Bevelled corners: 2 at top left, 3 at top right and bottom right, 4 at
// bottom left (Styles 8 and 9).
QRegion CreateShapeRegion2(int w, int h);
// The rounded rectangle with corners of 18 by 18 pixel ellipses (Style 10).
QRegion CreateRoundRegion(int w, int h);

// The rectangle less three pixels at each corner: the corner and its two
// neighbours along the edges, so a one-pixel frame looks bevelled.
QRegion ClippedCornersRegion(int w, int h);

// The region of the second button's looks (ButtonType 1 to 7): 1 loses its
// four corner pixels, 3 and 4 three pixels per corner, 5 the bottom-left
// and top-right pixels; the others keep the whole rectangle.
QRegion skinButtonRegion(int buttonType, int w, int h);

// The region a Style gives the button window; the whole rectangle for the
// Styles without a shape of their own.
QRegion buttonRegion(int style, int w, int h);

} // namespace qiv
