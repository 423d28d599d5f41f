// The skinned look of Style 10 and the window shapes of the Styles.
#include "controls/button_looks.h"
#include "controls/button_regions.h"

#include "button_test_support.h"

#include <gtest/gtest.h>

using namespace qiv;
using namespace qiv::test;

namespace {

// The default face size; positions below count from these edges, such as W - 17 for the start of
// the bottom-right patch row.
constexpr int W = 100;
constexpr int H = 25;

// Paints a Style 10 face through DrawStyleBState in the given state; focus and size are optional
// so most tests share the 100 by 25 face.
QImage skinned(ButtonState state, bool focused = false, int w = W, int h = H)
{
    return paintFace(DrawStyleBState, faceInput(w, h, state, focused));
}

} // namespace

TEST(SkinnedLook, EdgesAndCentre)
{
    const QImage normal = skinned(ButtonState::Normal);
    // The centre shows only in columns 18 to 82 of rows 12 and 13.
    EXPECT_EQ(rgbAt(normal, 18, 12), 0xE8E7EAu);
    EXPECT_EQ(rgbAt(normal, 82, 13), 0xE8E7EAu);
    // Each row gives one pixel's colour in the normal, hot and pressed faces; the outer column and
    // row (x 0, x 99, y 24) are equal in all three, so those pixels do not follow the state.
    const struct {
        int x, y;
        unsigned normal, hot, pressed;
    } edges[] = {
        { 0, 12, 0xF7F7F7, 0xF7F7F7, 0xF7F7F7 },
        { 2, 12, 0x999999, 0x132E71, 0x172D63 },
        { 17, 13, 0xE8E7EA, 0x6AA6E2, 0x6A9BCC },
        { 83, 12, 0xE8E7EA, 0x6AA6E2, 0x6A9BCC },
        { 96, 13, 0xC3C3C3, 0x135DC0, 0x1C58A8 },
        { 99, 12, 0xF6F6F6, 0xF6F6F6, 0xF6F6F6 },
        { 50, 0, 0x6A6967, 0x080645, 0x0A093C },
        { 17, 5, 0xEAE8EB, 0x8EB4E3, 0x8AA8CF },
        { 82, 11, 0xE9EBE8, 0x76ACE6, 0x75A1D0 },
        { 50, 14, 0xE9EBE8, 0x76ACE6, 0x75A1D0 },
        { 50, 23, 0x545454, 0x405D63, 0x3E565A },
        { 50, 24, 0xC5C5C5, 0xC5C5C5, 0xC5C5C5 },
        { 50, 12, 0xE8E7EA, 0x6AA6E2, 0x6A9BCC },
    };
    const QImage hot = skinned(ButtonState::Hot);
    const QImage pressed = skinned(ButtonState::Pressed);
    // The three faces are painted once and reused, so each probe compares the same position across
    // the states.
    for (const auto &e : edges) {
        EXPECT_EQ(rgbAt(normal, e.x, e.y), e.normal) << e.x << "," << e.y;
        EXPECT_EQ(rgbAt(hot, e.x, e.y), e.hot) << e.x << "," << e.y;
        EXPECT_EQ(rgbAt(pressed, e.x, e.y), e.pressed) << e.x << "," << e.y;
    }
}

TEST(SkinnedLook, CornerPatchesFixedRows)
{
    const unsigned normalRow0[] = { 0xFEFEFE, 0xE6E6E6, 0xACACAC, 0x7A7A7A, 0x6C6C6C, 0x6B6B6B, 0x6F6F6F, 0x6F6F71,
        0x707072, 0x666867, 0x6B6D6C, 0x6A6967 };
    const unsigned hotRow5[] = { 0xFEFEFE, 0xC9C9CD, 0x172588, 0x002192, 0x003AA1, 0x3373D5, 0x6FA3DF, 0x76A8DD,
        0x73A5D8, 0x80AEDF, 0x7DADDB, 0x84B0DF, 0x86B2DF, 0x88B1DF, 0x8DB5E1, 0x8EB5E3, 0x8EB4E3 };
    const unsigned bottomRight[] = { 0xC5C5C5, 0xC5C5C5, 0xC6C6C6, 0xC6C6C6, 0xC6C6C6, 0xC9C9C9, 0xCECECE, 0xD7D7D7,
        0xE1E1E1, 0xECECEC, 0xF6F6F6, 0xFDFDFD };
    const QImage normal = skinned(ButtonState::Normal);
    const QImage hot = skinned(ButtonState::Hot);
    const QImage pressed = skinned(ButtonState::Pressed);
    // The top-left patch's first row is checked from column 6, where the outline starts on row 0,
    // across 12 pixels.
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(rgbAt(normal, 6 + i, 0), normalRow0[i]) << i;
    EXPECT_EQ(rgbAt(hot, 8, 0), 0xA5A5A9u);
    EXPECT_EQ(rgbAt(pressed, 10, 0), 0x292742u);
    // Row 5 of the hot face is checked across 17 pixels from column 1.
    for (int i = 0; i < 17; ++i)
        EXPECT_EQ(rgbAt(hot, 1 + i, 5), hotRow5[i]) << i;
    // The bottom row from W - 17 across 12 pixels must match in every state.
    for (const QImage *face : { &normal, &hot, &pressed })
        for (int i = 0; i < 12; ++i)
            EXPECT_EQ(rgbAt(*face, W - 17 + i, H - 1), bottomRight[i]) << i;
    // Row 10 of the top patches repeats the edge columns.
    EXPECT_EQ(rgbAt(normal, 1, 10), 0xA0A0A0u);
    EXPECT_EQ(rgbAt(hot, 5, 10), 0x317FD4u);
    EXPECT_EQ(rgbAt(pressed, W - 3, 10), 0x19336Du);
}

TEST(SkinnedLook, PatchesLeaveWhatLiesOutsideTheOutline)
{
    const QImage normal = skinned(ButtonState::Normal);
    const struct {
        int x, y;
        bool drawn;
    } cases[] = {
        { 5, 0, false },
        { 6, 0, true },
        { 4, 1, false },
        { 5, 1, true },
        { 0, 7, false },
        { 1, 7, true },
        { 0, 8, true },
        { W - 7, 0, false },
        { W - 8, 0, true },
        { W - 1, 7, false },
        { W - 1, 8, true },
        { 4, H - 1, false },
        { 5, H - 1, true },
        { 0, H - 7, true },
        { 0, H - 6, false },
        { W - 6, H - 1, true },
        { W - 5, H - 1, false },
        { W - 1, H - 8, true },
        { W - 1, H - 7, false },
    };
    // A pixel counts as drawn when it no longer holds kUntouched; the pairs mark, corner by
    // corner, the last pixel left alone and the first one drawn, such as (5, 0) and (6, 0).
    for (const auto &c : cases)
        EXPECT_EQ(rgbAt(normal, c.x, c.y) != kUntouched, c.drawn) << c.x << "," << c.y;
}

TEST(SkinnedLook, FaceByStateAndFocus)
{
    const unsigned normalCentre = 0xE8E7EA;
    const unsigned hotCentre = 0x6AA6E2;
    // Focus turns a normal face hot at the centre; disabled shows the normal centre unless
    // focused, and pressed keeps its own centre even with focus.
    EXPECT_EQ(rgbAt(skinned(ButtonState::Normal, true), 50, 12), hotCentre);
    EXPECT_EQ(rgbAt(skinned(ButtonState::Disabled), 50, 12), normalCentre);
    EXPECT_EQ(rgbAt(skinned(ButtonState::Disabled, true), 50, 12), hotCentre);
    EXPECT_EQ(rgbAt(skinned(ButtonState::Pressed, true), 50, 12), 0x6A9BCCu);
    // Narrower than the two patches: everything overlaps and is still drawn in
    // order, the right-hand columns over the left-hand ones, the bottom rows last.
    const QImage narrow = skinned(ButtonState::Normal, false, 20, 20);
    // At 20 by 20 the right-hand columns win at (18, 11), and the last two rows end C5C5C5 under
    // 545454, the same pair that rows 24 and 23 show at full size.
    EXPECT_EQ(rgbAt(narrow, 18, 11), 0x9C9C9Cu);
    EXPECT_EQ(rgbAt(narrow, 10, 19), 0xC5C5C5u);
    EXPECT_EQ(rgbAt(narrow, 10, 18), 0x545454u);
}

TEST(ButtonRegions, ShapesOfTheStyles)
{
    // Style 10 uses the round outline, whose edge points match where the skinned patches start
    // drawing in PatchesLeaveWhatLiesOutsideTheOutline.
    const QRegion round = CreateRoundRegion(W, H);
    EXPECT_EQ(buttonRegion(10, W, H), round);
    EXPECT_FALSE(round.contains(QPoint(5, 0)));
    EXPECT_TRUE(round.contains(QPoint(6, 0)));
    EXPECT_TRUE(round.contains(QPoint(W - 8, 0)));
    EXPECT_FALSE(round.contains(QPoint(W - 7, 0)));
    EXPECT_TRUE(round.contains(QPoint(0, 8)));
    EXPECT_FALSE(round.contains(QPoint(0, H - 7 + 1)));
    EXPECT_TRUE(round.contains(QPoint(0, H - 7)));
    EXPECT_FALSE(round.contains(QPoint(4, H - 1)));
    EXPECT_TRUE(round.contains(QPoint(W - 6, H - 1)));
    EXPECT_TRUE(round.contains(QPoint(50, 12)));

    // Styles 5 and 7 share one region that removes just the four corner pixels.
    const QRegion cut = CreateShapeRegion1(W, H);
    EXPECT_EQ(buttonRegion(5, W, H), cut);
    EXPECT_EQ(buttonRegion(7, W, H), cut);
    for (const QPoint p : { QPoint(0, 0), QPoint(W - 1, 0), QPoint(0, H - 1), QPoint(W - 1, H - 1) })
        EXPECT_FALSE(cut.contains(p)) << p.x() << "," << p.y();
    for (const QPoint p : { QPoint(1, 0), QPoint(0, 1), QPoint(1, H - 1), QPoint(W - 2, H - 1), QPoint(W - 1, H - 2) })
        EXPECT_TRUE(cut.contains(p)) << p.x() << "," << p.y();

    // Bevelled: 2 deep at top left, 3 at top right and bottom right, 4 at bottom left.
    const QRegion bevel = CreateShapeRegion2(W, H);
    EXPECT_EQ(buttonRegion(8, W, H), bevel);
    EXPECT_EQ(buttonRegion(9, W, H), bevel);
    const struct {
        int x, y;
        bool in;
    } bevelCases[] = {
        { 1, 0, false },
        { 2, 0, true },
        { 0, 1, false },
        { 0, 2, true },
        { W - 4, 0, true },
        { W - 3, 0, false },
        { W - 2, 1, false },
        { W - 1, 2, false },
        { W - 1, 3, true },
        { 2, H - 1, false },
        { 4, H - 1, true },
        { 1, H - 2, false },
        { 0, H - 3, false },
        { 0, H - 4, true },
        { W - 2, H - 1, false },
        { W - 3, H - 1, true },
        { W - 1, H - 2, false },
    };
    for (const auto &c : bevelCases)
        EXPECT_EQ(bevel.contains(QPoint(c.x, c.y)), c.in) << c.x << "," << c.y;

    // Every other style tested here keeps the whole W by H rectangle.
    for (int style : { 0, 1, 2, 3, 4, 6 })
        EXPECT_EQ(buttonRegion(style, W, H), QRegion(0, 0, W, H)) << style;
}
