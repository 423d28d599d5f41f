// Colour arithmetic of the own buttons' faces: offset, blend toward white, average.
#include "controls/color_ops.h"

#include "platform/vb.h"

#include <algorithm>

namespace qiv {

namespace {

int clampChannel(int value)
{
    return std::clamp(value, 0, 255);
}

} // namespace

QColor OffsetColor(const QColor &color, int k)
{
    return QColor::fromRgb(
        clampChannel(color.red() + k), clampChannel(color.green() + k), clampChannel(color.blue() + k));
}

QColor OffsetColorXP(const QColor &color, int k)
{
    // With k −40, red and green of 200 become 160, and blue 200 becomes 200 + (−8000 / 192) = 200
    // − 41 = 159.
    return QColor::fromRgb(clampChannel(color.red() + k), clampChannel(color.green() + k),
        clampChannel(color.blue() + color.blue() * k / 192));
}

QColor BlendColors(const QColor &color, int k)
{
    // With k 150, a channel of 0 becomes 150, and 200 becomes 200 · 105 / 255 + 150 = 82 + 150 =
    // 232. The cap only matters for k above 255.
    const auto blend = [k](int x) { return std::min(255, x * (255 - k) / 255 + k); };
    return QColor::fromRgb(
        clampChannel(blend(color.red())), clampChannel(blend(color.green())), clampChannel(blend(color.blue())));
}

QColor AverageColor(const QColor &a, const QColor &b)
{
    // (x + y) / 2.0 is exact in double, so rounding only touches the .5 case: 100 and 101 average
    // to 100, and 101 and 102 to 102.
    const auto average = [](int x, int y) { return int(vb::CLng((x + y) / 2.0)); };
    return QColor::fromRgb(average(a.red(), b.red()), average(a.green(), b.green()), average(a.blue(), b.blue()));
}

} // namespace qiv
