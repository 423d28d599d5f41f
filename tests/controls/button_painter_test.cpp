// One repaint of the own push button: state rules, icon placement, caption layout and colour.
#include "controls/button_looks.h"
#include "controls/button_painter.h"

#include "button_test_support.h"

#include <QPixmap>

#include <gtest/gtest.h>

using namespace qiv;
using namespace qiv::test;

// Each row gives alignment, button width and height, icon size and margin, and the expected
// top-left corner. In the first row x is (100-16)/2 = 42. Alignment 2 gives 100-16-5 = 79 and
// alignment 4 gives 40-16-4 = 20. Alignments 5 and -1 fall back to (0, 0). Across the rows, halves
// round to the even neighbour.
TEST(StyleButtonPainter, IconPositions)
{
    const struct {
        int align, w, h, size, margin;
        QPoint at;
    } cases[] = {
        { 0, 100, 25, 16, 4, { 42, 4 } }, // (25-16)/2 = 4.5 -> 4
        { 0, 21, 27, 16, 4, { 2, 6 } }, // 2.5 -> 2, 5.5 -> 6
        { 1, 100, 25, 16, 7, { 7, 4 } },
        { 2, 100, 25, 16, 5, { 79, 4 } },
        { 3, 100, 40, 16, 4, { 42, 4 } },
        { 4, 100, 40, 16, 4, { 42, 20 } },
        { 5, 100, 25, 16, 4, { 0, 0 } },
        { -1, 100, 25, 16, 4, { 0, 0 } },
    };
    // The alignment and width are streamed so that a failing row can be told apart from the
    // others.
    for (const auto &c : cases)
        EXPECT_EQ(iconPosition(c.align, c.w, c.h, c.size, c.margin), c.at) << c.align << " " << c.w;
    // Styles 3 and 8 take a margin of 4, styles 5 and 7 take 5, and styles 9 and 10 take 7.
    EXPECT_EQ(iconMarginForStyle(3), 4);
    EXPECT_EQ(iconMarginForStyle(5), 5);
    EXPECT_EQ(iconMarginForStyle(7), 5);
    EXPECT_EQ(iconMarginForStyle(8), 4);
    EXPECT_EQ(iconMarginForStyle(9), 7);
    EXPECT_EQ(iconMarginForStyle(10), 7);
}

namespace {

// Every colour comes from the fixed desktop table, so a test varies only the style, the state and
// what it sets afterwards. fontHighlightColor equals buttonText, so hot and pressed captions stay
// black unless custom colours are turned on.
ButtonPaintInput paintInput(int style, ButtonState state)
{
    ButtonPaintInput in;
    in.size = QSize(100, 24);
    in.style = style;
    in.state = state;
    in.system = fixedSystemColors();
    in.backColor = in.system.buttonFace;
    in.highlightColor = in.system.highlight;
    in.fontColor = in.system.buttonText;
    in.fontHighlightColor = in.system.buttonText;
    in.background = in.system.buttonFace;
    return in;
}

// A solid red 16 by 16 icon, so any pixel reading 0xFF0000 belongs to the icon.
QIcon redSquare()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::red);
    return QIcon(pixmap);
}

// The columns holding caption ink.
std::pair<int, int> inkColumns(const QImage &image, unsigned ink)
{
    // First starts at the width and last at -1, so an image without ink comes back with first
    // greater than last.
    int first = image.width();
    int last = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (rgbAt(image, x, y) == ink) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return { first, last };
}

} // namespace

TEST(StyleButtonPainter, IconIsStretchedShiftedAndShadowed)
{
    ButtonPaintInput in = paintInput(3, ButtonState::Normal);
    in.icon = redSquare();
    in.iconAlign = 1;
    QImage image = RefreshButton(in).image;
    // Style 3 has margin 4 and the button is 24 high, so the icon covers x and y from 4 to 19:
    // (19, 19) is its last pixel and (20, 20) lies outside it.
    EXPECT_EQ(rgbAt(image, 4, 4), 0xFF0000u);
    EXPECT_EQ(rgbAt(image, 19, 19), 0xFF0000u);
    EXPECT_NE(rgbAt(image, 20, 20), 0xFF0000u);

    in.iconSize = 8; // stretched to the size asked for
    image = RefreshButton(in).image;
    // An 8 pixel icon sits at x 4 to 11 and at y (24-8)/2 = 8 to 15.
    EXPECT_EQ(rgbAt(image, 11, 15), 0xFF0000u);
    EXPECT_NE(rgbAt(image, 12, 16), 0xFF0000u);

    in.iconSize = 16;
    in.state = ButtonState::Pressed;
    image = RefreshButton(in).image;
    // Pressed moves the icon one pixel right and one down, so it covers 5 to 20.
    EXPECT_NE(rgbAt(image, 4, 4), 0xFF0000u);
    EXPECT_EQ(rgbAt(image, 5, 5), 0xFF0000u);
    EXPECT_EQ(rgbAt(image, 20, 20), 0xFF0000u);

    // Office, hot: the icon lifts two pixels and leaves a grey copy behind.
    in = paintInput(4, ButtonState::Hot);
    in.icon = redSquare();
    in.iconAlign = 1;
    image = RefreshButton(in).image;
    // The lifted icon covers 2 to 17 and the grey copy shows at 18 and 19. (1, 1) is the hot fill
    // that BasicFaces expects of style 4.
    EXPECT_EQ(rgbAt(image, 2, 2), 0xFF0000u);
    EXPECT_EQ(rgbAt(image, 17, 17), 0xFF0000u);
    EXPECT_EQ(rgbAt(image, 18, 18), 0x808080u);
    EXPECT_EQ(rgbAt(image, 19, 19), 0x808080u);
    EXPECT_EQ(rgbAt(image, 1, 1), 0xBFD0EDu);
}

TEST(StyleButtonPainter, CaptionAlignmentAndColour)
{
    ButtonPaintInput in = paintInput(3, ButtonState::Normal);
    in.caption = QStringLiteral("WW");
    // Alignment 2 keeps the ink right of x 60 and within 95, alignment 1 starts it at 4 or more,
    // and alignment 0 centres it within 3 pixels of 50. Black is the buttonText of the fixed
    // table.
    in.captionAlign = 2;
    auto [first, last] = inkColumns(RefreshButton(in).image, 0x000000);
    EXPECT_GT(first, 60);
    EXPECT_LE(last, 95);
    in.captionAlign = 1;
    std::tie(first, last) = inkColumns(RefreshButton(in).image, 0x000000);
    EXPECT_GE(first, 4);
    EXPECT_LT(last, 40);
    in.captionAlign = 0;
    std::tie(first, last) = inkColumns(RefreshButton(in).image, 0x000000);
    EXPECT_NEAR((first + last) / 2.0, 50, 3);

    in.useCustomColors = true;
    in.fontColor = hex(0x0000FF);
    in.fontHighlightColor = hex(0xFF0000);
    // With custom colours, normal takes fontColor and hot and pressed take fontHighlightColor. A
    // disabled button takes the table's grayText, 0xA0A090, whatever the custom colours are.
    const struct {
        ButtonState state;
        bool enabled;
        unsigned colour;
    } cases[] = {
        { ButtonState::Normal, true, 0x0000FF },
        { ButtonState::Hot, true, 0xFF0000 },
        { ButtonState::Pressed, true, 0xFF0000 },
        { ButtonState::Normal, false, 0xA0A090 },
    };
    for (const auto &c : cases) {
        in.state = c.state;
        in.enabled = c.enabled;
        EXPECT_EQ(captionColor(in, paintedState(in)), hex(c.colour)) << int(c.state);
    }
    // Without custom colours, the red fontHighlightColor set above is ignored and a hot caption
    // stays buttonText.
    in.useCustomColors = false;
    in.state = ButtonState::Hot;
    in.enabled = true;
    EXPECT_EQ(captionColor(in, paintedState(in)), hex(0x000000));
}

// paintedState turns a hot button of type 1 with value set into Pressed. A disabled button becomes
// Disabled whatever its type or value.
TEST(StyleButtonPainter, StateRules)
{
    ButtonPaintInput in = paintInput(3, ButtonState::Hot);
    EXPECT_EQ(paintedState(in), ButtonState::Hot);
    in.buttonType = 1;
    in.value = true;
    EXPECT_EQ(paintedState(in), ButtonState::Pressed);
    in.enabled = false;
    EXPECT_EQ(paintedState(in), ButtonState::Disabled);
    in.buttonType = 0;
    in.enabled = true;
    EXPECT_EQ(paintedState(in), ButtonState::Hot); // Value means nothing to a push button
}
