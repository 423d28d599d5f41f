// The block progress bar: where the bar ends, its blocks, gaps, marquee, text, frame and redraws.
#include "controls/block_progress_bar.h"

#include "button_test_support.h"

#include <QTest>

#include <gtest/gtest.h>

#include <limits>

using namespace qiv;
using namespace qiv::test;

namespace {

const QColor kBar(10, 36, 106);
// This is the same colour as kBar, packed as 0xRRGGBB to compare with rgbAt.
constexpr unsigned kBarRgb = 0x0A246A;
constexpr unsigned kWhite = 0xFFFFFF;
constexpr int kMiddle = 10; // a row of the solid body on a 20-pixel bar

// Renders a 200 x 20 bar. Antialiasing is off, so any text is drawn in solid pixels that the Text
// test can count.
QImage horizontal(double fraction, int scrolling = 0, bool text = false)
{
    ProgressLook look;
    look.color = kBar;
    look.scrolling = scrolling;
    look.showText = text;
    look.font = QFont(QStringLiteral("DejaVu Sans"), 8);
    look.font.setStyleStrategy(QFont::NoAntialias);
    return DrawBlockProgress(QSize(200, 20), look, fraction);
}

} // namespace

TEST(BlockProgress, FractionAndBarEnd)
{
    constexpr qint32 kMin = std::numeric_limits<qint32>::min();
    constexpr qint32 kMax = std::numeric_limits<qint32>::max();
    // Each case checks both the clamped fraction and the bar end. Ends move onto a ten-pixel grid,
    // so 1% of 200 = 2 gives 0.
    const struct {
        qint32 value, min, max;
        double fraction;
        int end; // on a 200-pixel bar
    } cases[] = {
        { 0, 0, 100, 0.0, 0 },
        { 1, 0, 100, 0.01, 0 },
        { 7, 0, 100, 0.07, 10 }, // 14 moved back to the grid
        { 25, 0, 100, 0.25, 50 },
        { 50, 0, 100, 0.5, 100 },
        { 100, 0, 100, 1.0, 200 },
        { 250, 0, 100, 1.0, 200 },
        { -5, 0, 100, 0.0, 0 },
        { 50, 200, 0, 0.75, 150 }, // Max below Min counts down
        { kMax, kMin, kMax, 1.0, 200 }, // spans that do not fit 32 bits
        { 0, kMin, kMax, 0.5, 100 },
        { kMax - 1, 0, kMax, 1.0, 200 },
    };
    for (const auto &c : cases) {
        // The last argument is returned only when Max equals Min. In that case it is clamped,
        // which is why 4.0 gives 1.0.
        const double f = ProgressFraction(c.value, c.min, c.max, 0.3);
        EXPECT_NEAR(f, c.fraction, 1e-9) << c.value << " of " << c.min << ".." << c.max;
        EXPECT_EQ(ProgressBarEnd(200, f), c.end) << c.value;
    }
    // Max equal to Min keeps the fraction drawn before.
    EXPECT_DOUBLE_EQ(ProgressFraction(7, 5, 5, 0.3), 0.3);
    EXPECT_DOUBLE_EQ(ProgressFraction(7, 5, 5, 4.0), 1.0);

    // Vertical bars grow from the bottom, on the grid counted from there.
    EXPECT_EQ(ProgressBarTop(200, 0.0), 200);
    // The top is the height minus the horizontal end, so 0.25 of 200 gives 200 - 50 = 150.
    EXPECT_EQ(ProgressBarTop(200, 0.25), 150);
    EXPECT_EQ(ProgressBarTop(200, 0.5), 100);
    EXPECT_EQ(ProgressBarTop(200, 1.0), 0);
}

TEST(BlockProgress, BlocksGapsAndFrame)
{
    const QImage quarter = horizontal(0.25);
    // Blocks are eight pixels wide with two-pixel gaps, starting at x 2: 2..9, 12..19 and so on up
    // to 42..49. The end at 50 leaves everything from x 50 onward white.
    for (int x : { 2, 9, 12, 19, 42, 49 })
        EXPECT_EQ(rgbAt(quarter, x, kMiddle), kBarRgb) << x;
    for (int x : { 10, 11, 20, 21, 40, 41, 50, 51, 52, 60, 150 })
        EXPECT_EQ(rgbAt(quarter, x, kMiddle), kWhite) << x;
    // The edges pale toward the top and bottom.
    EXPECT_EQ(rgbAt(quarter, 5, 3), 0x9AA4C1u);
    EXPECT_EQ(rgbAt(quarter, 5, 17), 0x828EB2u);
    // Three grey lines with dark corner pixels.
    EXPECT_EQ(rgbAt(quarter, 0, 5), 0x686868u);
    EXPECT_EQ(rgbAt(quarter, 1, 5), 0xEFEFEFu);
    EXPECT_EQ(rgbAt(quarter, 5, 1), 0xBEBEBEu);
    EXPECT_EQ(rgbAt(quarter, 199, 5), 0x686868u);
    EXPECT_EQ(rgbAt(quarter, 198, 5), 0xEFEFEFu);
    EXPECT_EQ(rgbAt(quarter, 1, 1), 0x686868u);
    EXPECT_EQ(rgbAt(quarter, 198, 18), 0x686868u);

    const QImage empty = horizontal(0.0);
    for (int x : { 2, 5, 100 })
        EXPECT_EQ(rgbAt(empty, x, kMiddle), kWhite) << x;
    const QImage full = horizontal(1.0);
    // Even a full bar keeps the gap at x 190 and only fills the last block.
    EXPECT_EQ(rgbAt(full, 195, kMiddle), kBarRgb);
    EXPECT_EQ(rgbAt(full, 190, kMiddle), kWhite);

    // A continuous bar has no gaps.
    EXPECT_EQ(rgbAt(horizontal(0.25, 1), 10, kMiddle), kBarRgb);
}

TEST(BlockProgress, VerticalBarFillsFromTheBottom)
{
    ProgressLook look;
    look.color = kBar;
    look.orientation = 1;
    const QImage image = DrawBlockProgress(QSize(20, 200), look, 0.25);
    // Counted from the bottom, gaps fall at rows 188 and 158, and the bar stops at row 150.
    EXPECT_EQ(rgbAt(image, 9, 170), kBarRgb);
    EXPECT_EQ(rgbAt(image, 9, 150), kBarRgb);
    EXPECT_EQ(rgbAt(image, 9, 149), kWhite);
    EXPECT_EQ(rgbAt(image, 9, 188), kWhite); // a gap
    EXPECT_EQ(rgbAt(image, 9, 158), kWhite);
}

TEST(BlockProgress, MarqueeBlocksDarkenAwayFromTheStart)
{
    // With scrolling 2 the fraction places the marquee. At 0.5, x 50 stays white, the blocks at
    // 104, 116 and 128 grow darker to the right, and x 140 is past them.
    const QImage image = horizontal(0.5, 2);
    EXPECT_EQ(rgbAt(image, 50, kMiddle), kWhite);
    EXPECT_EQ(rgbAt(image, 104, kMiddle), 0xCACFDEu);
    EXPECT_EQ(rgbAt(image, 110, kMiddle), kWhite);
    EXPECT_EQ(rgbAt(image, 116, kMiddle), 0xA3ADC7u);
    EXPECT_EQ(rgbAt(image, 128, kMiddle), 0x7D8BB0u);
    EXPECT_EQ(rgbAt(image, 140, kMiddle), kWhite);
}

TEST(BlockProgress, Text)
{
    EXPECT_EQ(ProgressText(2, 0.25), QStringLiteral("Searching.."));
    // 50 of 0..200 gives 0.25, which mode 0 prints as a whole percentage. Mode 1 prints the
    // fraction with 15 significant digits.
    EXPECT_EQ(ProgressText(0, ProgressFraction(50, 0, 200, 0)), QStringLiteral("25 %"));
    EXPECT_EQ(ProgressText(1, 1.0 / 3), QStringLiteral("33.3333333333333 %"));

    // Neither the bar nor the frame contains pure black, so black pixels can only come from the
    // text.
    const auto blackPixels = [](const QImage &image) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += rgbAt(image, x, y) == 0;
        return n;
    };
    EXPECT_EQ(blackPixels(horizontal(0.0)), 0);
    EXPECT_GT(blackPixels(horizontal(0.0, 0, true)), 10);
}

TEST(BlockProgressBar, ValueRedrawsAtOnceMaxWaitsForIt)
{
    BlockProgressBar bar;
    EXPECT_EQ(bar.maximum(), 100);
    EXPECT_EQ(bar.minimum(), 0);
    EXPECT_EQ(bar.value(), 0);
    EXPECT_FALSE(bar.showText());
    bar.resize(200, 20);
    bar.setColor(kBar);
    // 50 of 0..100 ends at x 100, so x 95 lies in the last block.
    bar.setValue(50);
    EXPECT_EQ(rgbAt(bar.picture(), 95, kMiddle), kBarRgb);

    // setMax alone leaves the picture as it was. Setting Value through the property system redraws
    // it at 50/200 = 0.25, so the end moves to x 50.
    bar.setMax(200);
    EXPECT_EQ(rgbAt(bar.picture(), 95, kMiddle), kBarRgb);
    EXPECT_TRUE(bar.setProperty("Value", 50));
    EXPECT_EQ(rgbAt(bar.picture(), 95, kMiddle), kWhite);
    EXPECT_EQ(rgbAt(bar.picture(), 45, kMiddle), kBarRgb);

    // With Max equal to Min the bar stays where it was.
    bar.setMin(200);
    bar.setValue(7);
    EXPECT_DOUBLE_EQ(bar.fraction(), 0.25);

    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    // The window mask cuts the corner pixels: (1,0) and (199,18) lie outside it, while (2,0) lies
    // inside.
    EXPECT_FALSE(bar.mask().contains(QPoint(1, 0)));
    EXPECT_FALSE(bar.mask().contains(QPoint(199, 18)));
    EXPECT_TRUE(bar.mask().contains(QPoint(2, 0)));
    EXPECT_EQ(rgbAt(bar.grab().toImage(), 45, kMiddle), kBarRgb);
}
