// The pixel primitives every button face is drawn with, on a QImage, clipped to it.
#pragma once

#include "controls/system_colors.h"

#include <QColor>
#include <QImage>

namespace qiv {

// One pixel; outside the image nothing happens.
void SetPixel(QImage &image, int x, int y, const QColor &color);

// A one-pixel line from (x1, y1) to (x2, y2), the end point left out, so
// that lines drawn one after the other meet without overlapping.
void DrawLine(QImage &image, int x1, int y1, int x2, int y2, const QColor &color);

// Fills left..right-1 by top..bottom-1 (right and bottom excluded).
void FillRect(QImage &image, int left, int top, int right, int bottom, const QColor &color);
// Fills the w by h pixels from (x, y).
void FillBox(QImage &image, int x, int y, int w, int h, const QColor &color);
// Outline covering columns x..x+w and rows y..y+h, both ends included.
void DrawBox(QImage &image, int x, int y, int w, int h, const QColor &color);

// A one-pixel frame on the rectangle's own pixels: columns left..right-1,
// rows top..bottom-1.
void FrameRect(QImage &image, int left, int top, int right, int bottom, const QColor &color);

// The desktop's dotted focus frame on the same pixels as FrameRect: every
// other pixel, counted from the top-left corner, which is drawn.
void DrawFocusRect(QImage &image, int left, int top, int right, int bottom, const QColor &color);

// A two-colour fill of left..right-1 by top..bottom-1: c1 along the top
// (Qt::Vertical) or left (Qt::Horizontal) edge, moving toward c2 at the
// far edge. A rectangle given right to left or bottom to top is filled as
// its normalised self.
void GradientFillRect(QImage &image, int left, int top, int right, int bottom, const QColor &c1, const QColor &c2,
    Qt::Orientation direction);

// The parts of a three-dimensional edge, outermost first. Each part present
// takes one pixel, from the rectangle's border inward.
enum EdgePart {
    RaisedOuter = 0x1,
    SunkenOuter = 0x2,
    RaisedInner = 0x4,
    SunkenInner = 0x8,
    RaisedEdge = RaisedOuter | RaisedInner,
    SunkenEdge = SunkenOuter | SunkenInner,
};
// A three-dimensional edge round the rectangle (x, y, x+w, y+h), each
// coordinate rounded half to even. Top and left take the lit colour, bottom
// and right the shaded one, which also takes the top-right and bottom-left
// corner pixels.
void DrawEdgeBox(QImage &image, double x, double y, double w, double h, int edgeParts, const SystemColors &colors);

// Vertical gradient: n+1 lines from (x1, y+i) to (x2, y+i), line i in
// c1 + (c2-c1)*i/n per channel with the step kept in single precision and
// rounded half to even. Row y gets c1, row y+n gets c2. n < 0 draws nothing;
// n = 0 draws the one line in c1.
void DrawGradient(QImage &image, const QColor &c1, const QColor &c2, int x1, int y, int x2, int n);

// Left-to-right gradient: one vertical line from (x1+j, y1) to (x1+j, y2)
// for j = 0..x2-x1, column x1 in c1 and column x2 in c2. x2 = x1 draws one
// line in c1; x2 < x1 nothing.
void DrawGradientH(QImage &image, const QColor &c1, const QColor &c2, int x1, int y1, int x2, int y2);

// The etched frame: a w-1 by h-1 box in the outer colour, the same box one
// pixel down and right in the inner colour, the two far corners in the corner
// colour and the two inner corners in the average of inner and outer.
void DrawCornerPixels(
    QImage &image, int x, int y, int w, int h, const QColor &outer, const QColor &inner, const QColor &corner);

} // namespace qiv
