// One picture of the block progress bar: where the bar ends, its blocks, marquee, text and frame.
#include "controls/block_progress_draw.h"

#include "controls/color_ops.h"
#include "controls/draw_primitives.h"
#include "platform/vb.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace qiv {

namespace {

constexpr int kBlockStep = 10; // 8 pixels of colour and a gap of 2

// Converts with vb::CLng, which rounds, an exact half going to the even neighbour as in
// AverageColor.
int nearest(double value)
{
    return int(vb::CLng(value));
}

// A solid fill given corner to corner, in whichever order the corners come.
void fillBetween(QImage &image, int x1, int y1, int x2, int y2, const QColor &color)
{
    FillRect(image, std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2), color);
}

void drawBar(QImage &image, const QColor &color, bool horizontal, int end, int top)
{
    const int W = image.width();
    const int H = image.height();
    // Moves the colour 150/255 of the way toward white: a channel of 0 becomes 150.
    const QColor pale = BlendColors(color, 150);
    if (horizontal) {
        // The pale-to-full gradient in the top rows, the solid middle from row 8, and the
        // full-to-pale gradient in the bottom rows all run from x 2 to the bar's end; the vertical
        // bar does the same across its columns, from top down.
        GradientFillRect(image, 2, 3, end, 9, pale, color, Qt::Vertical);
        fillBetween(image, 2, 8, end, H - 6, color);
        GradientFillRect(image, 2, H - 8, end, H - 2, color, pale, Qt::Vertical);
    } else {
        GradientFillRect(image, 2, top, 8, top + H, pale, color, Qt::Horizontal);
        fillBetween(image, 7, top, W - 8, H, color);
        GradientFillRect(image, W - 8, top, W - 2, top + H, color, pale, Qt::Horizontal);
    }
}

// Three blocks that pale toward the start, placed from the bar's end.
void drawMarquee(QImage &image, const QColor &color, bool horizontal, int end, int top)
{
    const int W = image.width();
    const int H = image.height();
    for (int i = 0; i < 3; ++i) {
        // Block 0 at the bar's end blends 220 and 200 toward white, and each later block blends 40
        // less, so block 2 uses 140 and 120 and is the deepest.
        const QColor light = BlendColors(color, 220 - 40 * i);
        const QColor body = BlendColors(color, 200 - 40 * i);
        if (horizontal) {
            // The blocks are 10 wide and 12 apart, leaving 2 pixels of white: with end 50 they
            // start at 50, 62 and 74.
            const int x = end + 12 * i;
            GradientFillRect(image, x, 3, x + 10, 9, light, body, Qt::Vertical);
            fillBetween(image, x, 8, x + 10, H - 6, body);
            GradientFillRect(image, x, H - 8, x + 10, H - 2, body, light, Qt::Vertical);
        } else {
            const int y = top + 12 * i;
            GradientFillRect(image, 2, y, 8, y + 10, light, body, Qt::Vertical);
            fillBetween(image, 8, y, W - 8, y + 10, body);
            GradientFillRect(image, W - 8, y, W - 2, y + 10, body, light, Qt::Vertical);
        }
    }
}

void drawGaps(QImage &image, bool horizontal, int end, int top)
{
    const int W = image.width();
    const int H = image.height();
    if (horizontal) {
        // A white stripe two pixels wide at x + 2 every 10 pixels cuts the bar into blocks; with
        // end 40 the stripes start at 10, 20, 30 and 40.
        for (int x = 8; x <= end; x += kBlockStep)
            FillRect(image, x + 2, 0, x + 4, H, Qt::white);
    } else {
        // The stripes are counted from the bottom: with H 100 and top 60 they sit just above rows
        // 100, 90, 80 and 70, and the loop stops before 60 because 60 < top + 8.
        for (int y = H; y >= top + 8; y -= kBlockStep)
            FillRect(image, 0, y - 2, W, y, Qt::white);
    }
}

void drawBorder(QImage &image)
{
    const int R = image.width();
    const int B = image.height();
    // The light grey and near-white inner frames go first, then the dark outer frame. Each inner
    // corner pixel is then set dark, so that once the window mask cuts the three outermost pixels
    // the dark frame turns each corner on the diagonal.
    FrameRect(image, 1, 1, R, B, QColor(190, 190, 190));
    FrameRect(image, 1, 2, R - 1, B - 1, QColor(239, 239, 239));
    const QColor dark(104, 104, 104);
    FrameRect(image, 0, 0, R, B, dark);
    SetPixel(image, 1, 1, dark);
    SetPixel(image, R - 2, 1, dark);
    SetPixel(image, 1, B - 2, dark);
    SetPixel(image, R - 2, B - 2, dark);
}

} // namespace

double ProgressFraction(qint32 value, qint32 min, qint32 max, double previous)
{
    double f = previous;
    if (max != min)
        f = (double(value) - double(min)) / (double(max) - double(min));
    // A Max below Min still divides: Min 10, Max 0 and Value 5 give (5 − 10) / (0 − 10) = 0.5.
    // Values past either end clamp to 0 or 1.
    return std::clamp(f, 0.0, 1.0);
}

int ProgressBarEnd(int width, double fraction)
{
    // Width 200 and fraction 0.37 give 74, which moves back to 70; max keeps the end from going
    // below 0.
    const int e = nearest(width * fraction);
    return std::max(0, e - e % kBlockStep);
}

int ProgressBarTop(int height, double fraction)
{
    // The 0.02 lifts the top a little before snapping. With height 100, fraction 0 gives t 98 and
    // top 100 (empty), 0.5 gives 48 and 50, and 1 gives −2 and 0 (full).
    const int t = nearest(height * (1.0 - fraction - 0.02));
    // The remainder keeps the sign of t - height, so t only ever moves down.
    return std::min(height, t - (t - height) % kBlockStep);
}

QString ProgressText(int scrolling, double fraction)
{
    if (scrolling == 2)
        return QStringLiteral("Searching..");
    // The value is fraction × 100 as it stands; no rounding is done here before vb::CStr formats
    // it.
    return vb::CStr(fraction * 100) + QStringLiteral(" %");
}

QImage DrawBlockProgress(const QSize &size, const ProgressLook &look, double fraction)
{
    if (size.isEmpty())
        return {};
    QImage image(size, QImage::Format_RGB32);
    // White first: the gaps and everything past the bar's end show this ground.
    image.fill(Qt::white);
    const bool horizontal = look.orientation == 0;
    const int end = ProgressBarEnd(size.width(), fraction);
    const int top = ProgressBarTop(size.height(), fraction);
    // The marquee takes the bar's place rather than lying over it. Only scrolling 0 gets gaps, so
    // the continuous look, any other value, is the bar alone.
    if (look.scrolling == 2)
        drawMarquee(image, look.color, horizontal, end, top);
    else
        drawBar(image, look.color, horizontal, end, top);
    if (look.scrolling == 0)
        drawGaps(image, horizontal, end, top);
    // The text is drawn before the border, so the frame lies over it. It is centred on the whole
    // image, frame included.
    if (look.showText) {
        QPainter painter(&image);
        painter.setFont(look.font);
        painter.setPen(Qt::black);
        painter.drawText(image.rect(), Qt::AlignCenter | Qt::TextSingleLine, ProgressText(look.scrolling, fraction));
    }
    drawBorder(image);
    return image;
}

} // namespace qiv
