// The drawing primitives, colour helpers and twips conversion of the own controls.
#include "controls/color_ops.h"
#include "controls/draw_primitives.h"
#include "controls/system_colors.h"
#include "controls/twips.h"

#include "button_test_support.h"

#include <gtest/gtest.h>

using namespace qiv;
using qiv::test::hex;
using qiv::test::rgbAt;

namespace {

// Black is the background, so pixels drawn in black are invisible to inkedPixels; the horizontal
// gradient test relies on this.
constexpr unsigned kBlank = 0x000000;
constexpr unsigned kInk = 0xFF0000;

QImage blank(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(hex(kBlank));
    return image;
}

// Counts pixels that differ from kBlank, which gives the number of pixels a primitive changed when
// it drew in a colour other than black.
int inkedPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += rgbAt(image, x, y) != kBlank;
    return count;
}

} // namespace

TEST(ColourHelpers, OffsetBlendAverage)
{
    // OffsetColor adds the offset to each channel and clamps to 0..255: 0xFA + 10 = 260 clamps to
    // 0xFF, 0x0A + 10 = 0x14, and 0x0A - 20 clamps to 0.
    EXPECT_EQ(OffsetColor(hex(0xFA0A00), 10), hex(0xFF140A));
    EXPECT_EQ(OffsetColor(hex(0xFA0A00), -20), hex(0xE60000));
    // These cases fit c * (255 - k) / 255 + k per channel: black with 128 gives 0 + 128 = 0x80,
    // and white with 77 gives 178 + 77 = 255.
    EXPECT_EQ(BlendColors(hex(0x000000), 128), hex(0x808080));
    EXPECT_EQ(BlendColors(hex(0xFFFFFF), 77), hex(0xFFFFFF));
    EXPECT_EQ(BlendColors(hex(0xFFFFFF), 0), hex(0xFFFFFF));
    // 236*223/255 is 206.4: the division is truncated before k is added.
    EXPECT_EQ(BlendColors(hex(0xECE9D8), 32), hex(0xEEEBDC));
    // 1.5 -> 2, 3.5 -> 4, 5.5 -> 6; and 2.5 -> 2.
    EXPECT_EQ(AverageColor(hex(0x010305), hex(0x020406)), hex(0x020406));
    // The average of 2 and 3 is 2.5, which rounds half to even and so gives 2, not 3.
    EXPECT_EQ(AverageColor(hex(0x020000), hex(0x030000)), hex(0x020000));
    // Offsets written one after the other clamp one after the other.
    const Tone b = hex(0xF0F0F0);
    // 0xF0 + 8 = 248, and 248 - 96 = 152 = 0x98, the same as 240 - 88. In the next case 240 + 20
    // clamps to 255 before 20 is taken off, which leaves 235 = 0xEB rather than 0xF0.
    EXPECT_EQ(QColor((b + 8) - 96), hex(0x989898));
    EXPECT_EQ(QColor(b - 88), hex(0x989898));
    EXPECT_EQ(QColor((b + 20) - 20), hex(0xEBEBEB));
}

TEST(ColourHelpers, TranslateColor)
{
    const SystemColors colors = test::fixedSystemColors();
    // A value without the top bit passes through unchanged. With the top bit set, the low byte
    // selects an entry of the SystemColors, and an index that has no entry yields -1.
    EXPECT_EQ(TranslateColor(0x00336699u, colors), 0x00336699);
    EXPECT_EQ(TranslateColor(0x8000000Fu, colors), qint64(0xD8E9EC)); // button face, red in the low byte
    EXPECT_EQ(TranslateColor(0x80000005u, colors), qint64(0xFFFFFF));
    EXPECT_EQ(TranslateColor(0x80000063u, colors), -1);
    // Packed colours keep red in the low byte, so 0xD8E9EC unpacks to red 0xEC, green 0xE9 and
    // blue 0xD8.
    EXPECT_EQ(fromPackedColor(0xD8E9EC), hex(0xECE9D8));
}

TEST(Twips, FifteenToThePixel)
{
    // Fifteen twips make one pixel, rounded to nearest: 7/15 = 0.47 gives 0, 8/15 = 0.53 gives 1,
    // and -8 gives -1, which is symmetric about zero.
    EXPECT_EQ(twipsToPixels(300), 20);
    EXPECT_EQ(twipsToPixels(375), 25);
    EXPECT_EQ(twipsToPixels(7), 0);
    EXPECT_EQ(twipsToPixels(8), 1);
    EXPECT_EQ(twipsToPixels(-8), -1);
    EXPECT_EQ(pixelsToTwips(20), 300);
    // Each value is converted on its own: 120/15 = 8, 240/15 = 16, 1695/15 = 113 and 495/15 = 33.
    EXPECT_EQ(twipsToPixelsRect(120, 240, 1695, 495), QRect(8, 16, 113, 33));
}

TEST(DrawPrimitives, LinesLeaveOutTheirEndPoint)
{
    QImage image = blank(12, 12);
    // The line from x 0 to x 10 inks x 0..9, which is ten pixels; the end point is left out.
    DrawLine(image, 0, 5, 10, 5, hex(kInk));
    EXPECT_EQ(rgbAt(image, 0, 5), kInk);
    EXPECT_EQ(rgbAt(image, 9, 5), kInk);
    EXPECT_EQ(rgbAt(image, 10, 5), kBlank);
    EXPECT_EQ(inkedPixels(image), 10);

    image = blank(12, 12);
    // The diagonal inks (8,11), (9,10), (10,9) and (11,8); the end point (12,7) lies outside the
    // image and is not drawn either way.
    DrawLine(image, 8, 11, 12, 7, hex(kInk)); // 45 degrees up and right
    EXPECT_EQ(inkedPixels(image), 4);
    EXPECT_EQ(rgbAt(image, 8, 11), kInk);
    EXPECT_EQ(rgbAt(image, 11, 8), kInk);

    image = blank(4, 4);
    // Only x 0..3 of row 1 lie inside the 4-pixel-wide image.
    DrawLine(image, -5, 1, 20, 1, hex(kInk)); // clipped, never written outside
    EXPECT_EQ(inkedPixels(image), 4);
}

TEST(DrawPrimitives, BoxesAndFills)
{
    QImage image = blank(12, 8);
    // DrawBox includes both corners, so (0,0)-(9,4) is 10 wide and 5 tall. The top and bottom rows
    // give 2 * 10 pixels and the two sides add 3 each.
    DrawBox(image, 0, 0, 9, 4, hex(kInk));
    EXPECT_EQ(inkedPixels(image), 2 * 10 + 2 * 3); // a 10 x 5 outline
    for (const auto &[x, y] : { std::pair { 0, 0 }, { 9, 0 }, { 9, 4 }, { 0, 4 } })
        EXPECT_EQ(rgbAt(image, x, y), kInk) << x << "," << y;
    EXPECT_EQ(rgbAt(image, 1, 1), kBlank);
    EXPECT_EQ(rgbAt(image, 10, 0), kBlank);
    EXPECT_EQ(rgbAt(image, 0, 5), kBlank);

    image = blank(12, 8);
    // Columns 2..4 and rows 1..2 make six pixels.
    FillRect(image, 2, 1, 5, 3, hex(kInk)); // right and bottom excluded
    EXPECT_EQ(inkedPixels(image), 6);
    // This call adds four more pixels, ten in all.
    FillBox(image, 0, 5, 2, 2, hex(kInk));
    EXPECT_EQ(inkedPixels(image), 10);
    FillRect(image, 5, 5, 3, 7, hex(kInk)); // inverted: nothing
    EXPECT_EQ(inkedPixels(image), 10);
}

TEST(DrawPrimitives, VerticalGradientRoundsHalvesToEven)
{
    QImage image = blank(6, 8);
    // The last argument counts steps, not an end row. A value of 4 fills rows 2..6, five rows in
    // all, and a value of 0 fills a single row. Columns run from x1 up to but not including x2.
    DrawGradient(image, hex(0x000000), hex(0x0A0A0A), 1, 2, 4, 4);
    // Steps of 2.5: 0, 2.5 -> 2, 5, 7.5 -> 8, 10.
    const unsigned expected[] = { 0x000000, 0x020202, 0x050505, 0x080808, 0x0A0A0A };
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(rgbAt(image, 1, 2 + i), expected[i]) << i;
        EXPECT_EQ(rgbAt(image, 3, 2 + i), expected[i]) << i;
    }
    EXPECT_EQ(rgbAt(image, 4, 3), kBlank); // x2 excluded
    EXPECT_EQ(rgbAt(image, 1, 7), kBlank);

    // Falling channels and channels of their own.
    image = blank(1, 4);
    // Each channel moves on its own over three steps: red falls by 85 to 0xAA, green rises by 85
    // to 0x55, and blue stays at 0x10.
    DrawGradient(image, hex(0xFF0010), hex(0x00FF10), 0, 0, 1, 3);
    EXPECT_EQ(rgbAt(image, 0, 0), 0xFF0010u);
    EXPECT_EQ(rgbAt(image, 0, 1), 0xAA5510u);
    EXPECT_EQ(rgbAt(image, 0, 3), 0x00FF10u);
}

TEST(DrawPrimitives, EmptyAndNegativeGradients)
{
    QImage image = blank(6, 6);
    // A step count of 0 still draws one row in the start colour; a count of -1, below, draws
    // nothing.
    DrawGradient(image, hex(0x112233), hex(0xFFFFFF), 0, 2, 6, 0);
    EXPECT_EQ(inkedPixels(image), 6);
    EXPECT_EQ(rgbAt(image, 3, 2), 0x112233u);
    DrawGradient(image, hex(kInk), hex(kInk), 0, 4, 6, -1);
    EXPECT_EQ(inkedPixels(image), 6);

    image = blank(6, 6);
    // For DrawGradientH, x1 equal to x2 gives a single column of six rows; in the next call x2
    // lies below x1, so nothing is drawn.
    DrawGradientH(image, hex(0x112233), hex(0xFFFFFF), 3, 0, 3, 6);
    EXPECT_EQ(inkedPixels(image), 6);
    EXPECT_EQ(rgbAt(image, 3, 5), 0x112233u);
    DrawGradientH(image, hex(kInk), hex(kInk), 4, 0, 2, 6);
    EXPECT_EQ(inkedPixels(image), 6);
}

TEST(DrawPrimitives, HorizontalGradientColumns)
{
    QImage image = blank(8, 3);
    // Columns 2..6 include x2 and take blue 0, 0x10, 0x20, 0x30 and 0x40; rows run from y1 up to
    // but not including y2.
    DrawGradientH(image, hex(0x000000), hex(0x000040), 2, 1, 6, 2);
    EXPECT_EQ(rgbAt(image, 2, 1), 0x000000u);
    EXPECT_EQ(rgbAt(image, 4, 1), 0x000020u);
    EXPECT_EQ(rgbAt(image, 6, 1), 0x000040u);
    EXPECT_EQ(rgbAt(image, 6, 2), kBlank); // y2 excluded
    EXPECT_EQ(inkedPixels(image), 4); // column 2 is black like the blank
}

TEST(DrawPrimitives, EtchedFrame)
{
    QImage image = blank(12, 8);
    // The outer colour outlines (0,0)-(8,5) and the inner colour outlines the same box moved by
    // one pixel to (1,1)-(9,6). The last colour goes on the two corners where neither box covers
    // the other.
    DrawCornerPixels(image, 0, 0, 9, 6, hex(0x808080), hex(0xFFFFFF), hex(0x00FF00));
    EXPECT_EQ(rgbAt(image, 0, 0), 0x808080u);
    EXPECT_EQ(rgbAt(image, 8, 5), 0x808080u); // the outer box's far corner
    EXPECT_EQ(rgbAt(image, 9, 6), 0xFFFFFFu); // the inner box's far corner
    EXPECT_EQ(rgbAt(image, 1, 1), 0xFFFFFFu);
    EXPECT_EQ(rgbAt(image, 0, 6), 0x00FF00u); // corner colour, bottom left
    EXPECT_EQ(rgbAt(image, 9, 0), 0x00FF00u); // and top right
    // (0x80 + 0xFF) / 2 = 191.5, which rounds to 192, or 0xC0.
    EXPECT_EQ(rgbAt(image, 1, 5), 0xC0C0C0u); // average of inner and outer (191.5 -> 192)
    EXPECT_EQ(rgbAt(image, 8, 1), 0xC0C0C0u);
}

TEST(DrawPrimitives, ThreeDimensionalEdges)
{
    const SystemColors s = test::fixedSystemColors();
    QImage image = blank(10, 6);
    // For a raised edge, light and buttonHighlight go on the top-left lines, and darkShadow and
    // buttonShadow go on the bottom-right lines. The sunken edge below swaps these roles.
    DrawEdgeBox(image, 0, 0, 10, 6, RaisedEdge, s);
    EXPECT_EQ(image.pixel(0, 0), s.light.rgb());
    EXPECT_EQ(image.pixel(9, 0), s.darkShadow.rgb()); // the shaded side takes the far corners
    EXPECT_EQ(image.pixel(0, 5), s.darkShadow.rgb());
    EXPECT_EQ(image.pixel(1, 1), s.buttonHighlight.rgb());
    EXPECT_EQ(image.pixel(8, 4), s.buttonShadow.rgb());
    EXPECT_EQ(rgbAt(image, 2, 2), kBlank);

    image = blank(10, 6);
    DrawEdgeBox(image, 0, 0, 10, 6, SunkenEdge, s);
    EXPECT_EQ(image.pixel(0, 0), s.buttonShadow.rgb());
    EXPECT_EQ(image.pixel(1, 1), s.darkShadow.rgb());
    EXPECT_EQ(image.pixel(9, 5), s.buttonHighlight.rgb());
    EXPECT_EQ(image.pixel(8, 4), s.light.rgb());

    // One part alone lies on the border; coordinates round half to even.
    image = blank(10, 6);
    // Half-way values round to even: 0.5 gives 0, 7.5 gives 8 and 5.5 gives 6. The far edges are
    // exclusive, so the last pixel drawn is (7,5).
    DrawEdgeBox(image, 0.5, 0, 7.5, 5.5, RaisedInner, s); // (0, 0)-(8, 6)
    EXPECT_EQ(image.pixel(0, 0), s.buttonHighlight.rgb());
    EXPECT_EQ(image.pixel(7, 5), s.buttonShadow.rgb());
    EXPECT_EQ(rgbAt(image, 8, 5), kBlank);
}
