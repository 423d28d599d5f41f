// One picture of the block progress bar: where the bar ends, its blocks, marquee, text and frame.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QSize>
#include <QString>

namespace qiv {

// What a picture of the bar reads besides its fill fraction.
struct ProgressLook {
    QColor color;
    int orientation = 0; // 0 fills from the left, any other value from the bottom
    int scrolling = 0; // 0 blocks with gaps, 2 marquee, any other value continuous
    bool showText = false;
    QFont font;
};

// How far the bar is filled, 0 to 1. The arithmetic is in double, so no
// Value, Min or Max overflows it; with Max equal to Min the previous
// fraction stands.
double ProgressFraction(qint32 value, qint32 min, qint32 max, double previous);

// The right end of a horizontal bar, moved back to the ten-pixel block grid.
int ProgressBarEnd(int width, double fraction);
// The top of a vertical bar, moved down to the grid counted from the bottom.
int ProgressBarTop(int height, double fraction);

// "Searching.." for the marquee, otherwise the percentage followed by " %".
QString ProgressText(int scrolling, double fraction);

// The whole control, frame included; a null image for an empty size.
QImage DrawBlockProgress(const QSize &size, const ProgressLook &look, double fraction);

} // namespace qiv
