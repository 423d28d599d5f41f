// Pixel checks of the faces of Styles 0 to 9 in every state.
#include "controls/button_looks.h"

#include "button_test_support.h"

#include <gtest/gtest.h>

using namespace qiv;
using namespace qiv::test;

namespace {

// Every face in this file is 100 by 25 unless a test gives other sizes.
constexpr int W = 100;
constexpr int H = 25;

struct PixelCase {
    int x, y;
    unsigned rgb;
};

// Each failure names the case and the pixel, so the failing table entry can be found.
void expectPixels(const QImage &image, std::initializer_list<PixelCase> cases, const char *what)
{
    for (const PixelCase &c : cases)
        EXPECT_EQ(rgbAt(image, c.x, c.y), c.rgb) << what << " at (" << c.x << ", " << c.y << ")";
}

// Wraps DrawBasicFace into the painter signature that paintFace takes, one closure per style.
auto basic(int style)
{
    return [style](FaceCanvas &canvas, const FaceInput &in) { DrawBasicFace(style, canvas, in); };
}

// Turns on custom colours with the given back and highlight colours; focus is off unless asked
// for.
FaceInput custom(ButtonState state, unsigned back, unsigned highlight, bool focused = false)
{
    FaceInput in = faceInput(W, H, state, focused);
    in.useCustomColors = true;
    in.backColor = hex(back);
    in.highlightColor = hex(highlight);
    return in;
}

} // namespace

// Fixed colours: face ECE9D8, highlight 316AC5, shadow ACA899, light F1EFE2,
// dark shadow 716F64, window and lit edge FFFFFF.
TEST(BasicFaces, RaisedSoftAndFlat)
{
    // Style 0 draws two edges: light then white at the top left, and dark shadow then shadow at
    // the bottom right, with the face at the centre.
    expectPixels(paintFace(basic(0), faceInput(W, H, ButtonState::Normal)),
        { { 0, 0, 0xF1EFE2 }, { 1, 1, 0xFFFFFF }, { 99, 0, 0x716F64 }, { 0, 24, 0x716F64 }, { 98, 23, 0xACA899 },
            { 50, 12, 0xECE9D8 } },
        "raised");
    // Pressed swaps the edges: shadow and dark shadow at the top left, white and light at the
    // bottom right.
    expectPixels(paintFace(basic(0), faceInput(W, H, ButtonState::Pressed)),
        { { 0, 0, 0xACA899 }, { 1, 1, 0x716F64 }, { 99, 24, 0xFFFFFF }, { 98, 23, 0xF1EFE2 } }, "raised pressed");
    // A disabled custom-colour button takes HighlightColor: every state but normal does.
    expectPixels(paintFace(basic(0), custom(ButtonState::Disabled, 0x808080, 0x00FF00)), { { 50, 12, 0x00FF00 } },
        "raised disabled");

    // Style 1 draws one-pixel edges, white at the top left and shadow at the bottom right, around
    // the custom back colour.
    expectPixels(paintFace(basic(1), custom(ButtonState::Normal, 0x808080, 0x00FF00)),
        { { 0, 0, 0xFFFFFF }, { 99, 24, 0xACA899 }, { 1, 1, 0x808080 } }, "soft");
    expectPixels(paintFace(basic(1), custom(ButtonState::Hot, 0x808080, 0x00FF00)),
        { { 0, 0, 0xFFFFFF }, { 50, 12, 0x00FF00 } }, "soft hot");
    // Pressed reverses the edges and fills with the highlight colour.
    expectPixels(paintFace(basic(1), custom(ButtonState::Pressed, 0x808080, 0x00FF00)),
        { { 0, 0, 0xACA899 }, { 99, 24, 0xFFFFFF }, { 50, 12, 0x00FF00 } }, "soft pressed");
    // Disabled paints the edge pixels in the back colour too.
    expectPixels(paintFace(basic(1), custom(ButtonState::Disabled, 0x808080, 0x00FF00)),
        { { 0, 0, 0x808080 }, { 99, 24, 0x808080 } }, "soft disabled");

    // Style 2 has no edge when normal, and a one-pixel white and shadow edge when hot.
    expectPixels(paintFace(basic(2), faceInput(W, H, ButtonState::Normal)),
        { { 0, 0, 0xECE9D8 }, { 99, 24, 0xECE9D8 } }, "flat");
    expectPixels(paintFace(basic(2), faceInput(W, H, ButtonState::Hot)), { { 0, 0, 0xFFFFFF }, { 99, 24, 0xACA899 } },
        "flat hot");
}

TEST(BasicFaces, EtchedAndOffice)
{
    // Hot fill: the average of shadow and face, 204, 200.5 -> 200, 184.5 -> 184.
    expectPixels(paintFace(basic(3), faceInput(W, H, ButtonState::Hot)),
        { { 0, 0, 0xACA899 }, { 1, 1, 0xFFFFFF }, { 2, 2, 0xECE9D8 }, { 10, 10, 0xCCC8B8 }, { 0, 24, 0xCCC8B8 },
            { 99, 0, 0xCCC8B8 }, { 1, 23, 0xD6D4CC }, { 98, 1, 0xD6D4CC }, { 99, 24, 0xFFFFFF }, { 98, 23, 0xACA899 } },
        "etched hot");
    // Pressed fills with the shadow colour and keeps the face colour inside the edges at (3, 3).
    expectPixels(paintFace(basic(3), faceInput(W, H, ButtonState::Pressed)),
        { { 10, 10, 0xACA899 }, { 3, 3, 0xECE9D8 } }, "etched pressed");
    // With custom colours the hot fill averages back and highlight: 0x10 and 0x30 give 0x20 in
    // red, and likewise for green and blue.
    expectPixels(paintFace(basic(3), custom(ButtonState::Hot, 0x102030, 0x304050)), { { 10, 10, 0x203040 } },
        "etched hot custom");

    // Style 4 normal fills right to the corners with 0xEEEBDC, not the face colour.
    expectPixels(paintFace(basic(4), faceInput(W, H, ButtonState::Normal)),
        { { 0, 0, 0xEEEBDC }, { 99, 24, 0xEEEBDC } }, "office");
    // Hot fills with 0xBFD0ED and frames in the highlight colour right up to the corners.
    expectPixels(paintFace(basic(4), faceInput(W, H, ButtonState::Hot)),
        { { 50, 12, 0xBFD0ED }, { 0, 0, 0x316AC5 }, { 99, 24, 0x316AC5 }, { 99, 0, 0x316AC5 } }, "office hot");
    // Pressed fills with the darker 0x98B4E2 inside the same highlight frame.
    expectPixels(paintFace(basic(4), faceInput(W, H, ButtonState::Pressed)),
        { { 50, 12, 0x98B4E2 }, { 0, 12, 0x316AC5 } }, "office pressed");
}

TEST(FramedLook, FixedColours)
{
    // At (0, 0) the corner keeps the face colour, while the outer rows and columns take 0x003C74.
    // The inner rows run from near white at the top to 0xDDD9D0 at row 23.
    const QImage normal = paintFace(DrawStyleA, faceInput(W, H, ButtonState::Normal));
    expectPixels(normal,
        { { 0, 0, 0xECE9D8 }, { 50, 0, 0x003C74 }, { 0, 12, 0x003C74 }, { 99, 12, 0x003C74 }, { 50, 24, 0x003C74 },
            { 1, 1, 0x486E90 }, { 98, 23, 0x486E90 }, { 0, 1, 0x6A8BA2 }, { 98, 0, 0x6A8BA2 }, { 1, 2, 0xBFC7CA },
            { 97, 23, 0xBFC7CA }, { 50, 1, 0xFCFCFB }, { 50, 4, 0xFAFAF9 }, { 50, 21, 0xEBEBE6 }, { 50, 23, 0xDDD9D0 },
            { 98, 3, 0xF5F4F2 }, { 97, 3, 0xFBFBFA } },
        "framed");
    // Hot draws a ring in rows 1, 2, 22 and 23 and in the matching columns.
    expectPixels(paintFace(DrawStyleA, faceInput(W, H, ButtonState::Hot)),
        { { 50, 1, 0xFFF0CF }, { 50, 2, 0xFDD889 }, { 50, 22, 0xF8B330 }, { 50, 23, 0xE59710 }, { 1, 2, 0xFDD889 },
            { 2, 22, 0xF8B330 }, { 98, 2, 0xFDD889 } },
        "framed hot");
    // Hot and focused together draw the hot ring, not the focus ring.
    expectPixels(
        paintFace(DrawStyleA, faceInput(W, H, ButtonState::Hot, true)), { { 50, 1, 0xFFF0CF } }, "framed hot focused");
    // Focus alone draws its own ring in the same rows, 0xCEE7FF at row 1.
    expectPixels(paintFace(DrawStyleA, faceInput(W, H, ButtonState::Normal, true)),
        { { 50, 1, 0xCEE7FF }, { 50, 2, 0xBCD4F6 }, { 50, 22, 0x89ADE4 }, { 50, 23, 0x6982EE }, { 97, 22, 0x89ADE4 } },
        "framed focused");
    // Pressed keeps the frame and uses darker inner rows.
    expectPixels(paintFace(DrawStyleA, faceInput(W, H, ButtonState::Pressed)),
        { { 0, 0, 0xECE9D8 }, { 50, 0, 0x003C74 }, { 50, 1, 0xD1CCC1 }, { 1, 3, 0xDAD8CE }, { 1, 1, 0x486E90 } },
        "framed pressed");
    // Disabled draws its frame in 0xC9C7BA right up to the corners.
    expectPixels(paintFace(DrawStyleA, faceInput(W, H, ButtonState::Disabled)),
        { { 0, 0, 0xC9C7BA }, { 99, 24, 0xC9C7BA }, { 1, 1, 0xD8D5C7 }, { 98, 23, 0xD8D5C7 }, { 50, 12, 0xF5F4EA } },
        "framed disabled");
}

TEST(FramedLook, CustomColours)
{
    // With custom colours the frame is black and the rows vary around the back colour. For back
    // 0x808080, row 1 is 0x858585, row 2 is 0x828282 and row 23 is 0x5B5B5B.
    expectPixels(paintFace(DrawStyleACustom, custom(ButtonState::Normal, 0x808080, 0x204060)),
        { { 50, 0, 0x000000 }, { 99, 0, 0x000000 }, { 1, 0, 0x6B6B6B }, { 1, 1, 0x000000 }, { 50, 1, 0x858585 },
            { 50, 2, 0x828282 }, { 50, 23, 0x5B5B5B } },
        "custom");
    // Focus shows the ring only with ShowFocus, and then in the desktop highlight.
    FaceInput focused = custom(ButtonState::Normal, 0x808080, 0x204060, true);
    // Focused without showFocus looks the same as unfocused.
    expectPixels(paintFace(DrawStyleACustom, focused), { { 50, 1, 0x858585 } }, "custom focused");
    focused.showFocus = true;
    expectPixels(
        paintFace(DrawStyleACustom, focused), { { 50, 1, 0x86BFFF }, { 50, 23, 0x316AC5 } }, "custom focused shown");
    // Hot rings in HighlightColor whatever ShowFocus says.
    expectPixels(paintFace(DrawStyleACustom, custom(ButtonState::Hot, 0x808080, 0x204060)),
        { { 50, 1, 0x7595B5 }, { 50, 23, 0x204060 } }, "custom hot");
    // A white back colour holds the lighter rows at 0xFFFFFF and frames in 0x7F7F7F.
    expectPixels(paintFace(DrawStyleACustom, custom(ButtonState::Normal, 0xFFFFFF, 0)),
        { { 50, 1, 0xFFFFFF }, { 50, 2, 0xFFFFFF }, { 50, 0, 0x7F7F7F } }, "custom white");
    // A black back colour paints both the frame and the rows black.
    expectPixels(paintFace(DrawStyleACustom, custom(ButtonState::Normal, 0x000000, 0)),
        { { 50, 0, 0x000000 }, { 50, 23, 0x000000 }, { 1, 0, 0x000000 } }, "custom black");
    // Pressed paints over what was there: (0, 0) lies outside the region.
    expectPixels(paintFace(DrawStyleACustom, custom(ButtonState::Pressed, 0x808080, 0)),
        { { 0, 0, kUntouched }, { 50, 0, 0x000000 }, { 1, 1, 0x202020 }, { 1, 2, 0x505050 }, { 50, 1, 0x5B5B5B } },
        "custom pressed");
    // Disabled frames in 0x404040 and fills the centre with the back colour.
    expectPixels(paintFace(DrawStyleACustom, custom(ButtonState::Disabled, 0x808080, 0)),
        { { 0, 0, 0x404040 }, { 1, 1, 0x4B4B4B }, { 50, 12, 0x808080 } }, "custom disabled");
}

TEST(SoftBevelLook, FacesAndRing)
{
    // B = face ECE9D8, F = B+8 = F4F1E0, frame F-96 = 949180.
    expectPixels(paintFace(DrawStyleC, faceInput(W, H, ButtonState::Normal)),
        { { 50, 0, 0x949180 }, { 99, 0, 0x949180 }, { 99, 24, 0x949180 }, { 0, 2, 0x949180 }, { 0, 0, 0xF4F1E0 },
            { 98, 0, 0xD7D4C3 }, { 99, 1, 0xD7D4C3 }, { 1, 1, 0x949180 }, { 50, 1, 0xFFFEED }, { 50, 23, 0xC7C4B3 } },
        "soft bevel");
    // Focus draws 0x467FDA in rows 1 and 2, and the darker 0x2C65C0 and 0x1C55B0 in rows 22 and
    // 23.
    expectPixels(paintFace(DrawStyleC, faceInput(W, H, ButtonState::Normal, true)),
        { { 50, 1, 0x467FDA }, { 50, 2, 0x467FDA }, { 50, 22, 0x2C65C0 }, { 50, 23, 0x1C55B0 } }, "focused");
    // Hot lightens the corner to 0xFFFFF0 and draws the same ring as focus.
    expectPixels(paintFace(DrawStyleC, faceInput(W, H, ButtonState::Hot)),
        { { 0, 0, 0xFFFFF0 }, { 50, 1, 0x467FDA }, { 1, 22, 0x2C65C0 } }, "hot");
    // Rows 1 and 23 match the unfocused normal face, so focus adds nothing here.
    expectPixels(paintFace(DrawStyleC, faceInput(W, H, ButtonState::Disabled, true)),
        { { 1, 0, 0xF1EEDD }, { 50, 1, 0xFFFEED }, { 50, 23, 0xC7C4B3 } }, "disabled has no ring");
    // Pressed: F = B-9, reversed gradients, no ring, (0, 0) left alone.
    expectPixels(paintFace(DrawStyleC, faceInput(W, H, ButtonState::Pressed, true)),
        { { 0, 0, kUntouched }, { 50, 1, 0xD7D4C3 }, { 50, 23, 0xF4F1E0 }, { 50, 0, 0x83806F }, { 50, 24, 0x83806F } },
        "pressed");
}

TEST(ShadowedLook, FrameShadowAndFocus)
{
    // N = ECE9D8, L = N+15 = FBF8E7, E = F-48 = BCB9A8, shadow E+21 = D1CEBD.
    const QImage normal = paintFace(DrawStyleD, faceInput(W, H, ButtonState::Normal));
    // The frame, the white inner edge, the face and the shadow at row 24 and column 99 take the
    // colours in the comment above. (0, 0) keeps the plain face.
    expectPixels(normal,
        { { 50, 0, 0xBCB9A8 }, { 0, 10, 0xBCB9A8 }, { 98, 10, 0xBCB9A8 }, { 50, 23, 0xBCB9A8 }, { 1, 1, 0xBCB9A8 },
            { 50, 1, 0xFFFFFF }, { 1, 10, 0xFFFFFF }, { 50, 22, 0xECE9D8 }, { 97, 10, 0xECE9D8 }, { 50, 24, 0xD1CEBD },
            { 99, 10, 0xD1CEBD }, { 96, 24, 0xD1CEBD }, { 99, 21, 0xD1CEBD }, { 97, 24, 0xE0DDCC },
            { 99, 22, 0xE0DDCC }, { 0, 0, 0xECE9D8 } },
        "shadowed");
    // Focus darkens the frame to 0x8C8978 and its shadow to 0xA19E8D.
    expectPixels(paintFace(DrawStyleD, faceInput(W, H, ButtonState::Normal, true)),
        { { 50, 0, 0x8C8978 }, { 50, 24, 0xA19E8D } }, "focused frame");
    // Hot with focus gives a 0x9B9887 frame and takes L, 0xFBF8E7, at (0, 0).
    expectPixels(paintFace(DrawStyleD, faceInput(W, H, ButtonState::Hot, true)),
        { { 50, 0, 0x9B9887 }, { 0, 0, 0xFBF8E7 } }, "hot focused");
    // Both (0, 0) and row 22 take L, 0xFBF8E7.
    expectPixels(paintFace(DrawStyleD, faceInput(W, H, ButtonState::Disabled)),
        { { 0, 0, 0xFBF8E7 }, { 50, 22, 0xFBF8E7 } }, "disabled is raised like hot");
    // Pressed: face from L, frame and shadow from N, whatever the focus.
    expectPixels(paintFace(DrawStyleD, faceInput(W, H, ButtonState::Pressed, true)),
        { { 0, 0, 0xFBF8E7 }, { 50, 1, 0xFBF8E7 }, { 50, 22, 0xFFFFFF }, { 50, 0, 0xBCB9A8 }, { 50, 24, 0xD1CEBD } },
        "pressed");
}

TEST(GlassLook, LengthsFromHalfTheHeight)
{
    // Heights 25 and 24 share the integer half 12. Even so, a, d, e and g come out one lower for
    // 24, while b, c and m match.
    const GlassLengths odd = glassLengths(25);
    EXPECT_EQ(
        (std::array { odd.a, odd.b, odd.c, odd.d, odd.e, odd.g, odd.m }), (std::array { 6, 8, 10, 8, 10, 12, 12 }));
    const GlassLengths even = glassLengths(24);
    EXPECT_EQ((std::array { even.a, even.b, even.c, even.d, even.e, even.g, even.m }),
        (std::array { 5, 8, 10, 7, 9, 11, 12 }));
}

TEST(GlassLook, FaceColourByState)
{
    // Normal F = N-15 = DDDAC9.
    expectPixels(paintFace(DrawStyleE, faceInput(W, H, ButtonState::Normal)),
        { { 50, 0, 0xFFFFF9 }, { 50, 1, 0xDDDAC9 }, { 1, 1, 0xFFFFF9 }, { 50, 24, 0xCDCAB9 }, { 50, 23, 0x5D5A49 },
            { 50, 22, 0xDDDAC9 }, { 6, 3, 0xFFFFFF }, { 0, 0, 0xFFFFFF }, { 0, 21, 0x5D5A49 }, { 1, 22, 0x6D6A59 },
            { 96, 24, 0xC8C5B4 }, { 50, 2, 0xFDFAE9 } },
        "glass");
    // The hot F is N plus 1 per channel, so 0xECE9D8 gives 0xEDEAD9.
    expectPixels(paintFace(DrawStyleE, faceInput(W, H, ButtonState::Hot)), { { 50, 1, 0xEDEAD9 } }, "hot");
    // The pressed F is N plus 0x18 per channel, capped at 0xFF: 0xE9 + 0x18 passes 0xFF, while
    // 0xD8 + 0x18 gives 0xF0.
    expectPixels(paintFace(DrawStyleE, faceInput(W, H, ButtonState::Pressed)), { { 50, 1, 0xFFFFF0 } }, "pressed");
    // The disabled F is N plus 15 per channel, which gives 0xFBF8E7.
    expectPixels(paintFace(DrawStyleE, faceInput(W, H, ButtonState::Disabled)), { { 50, 1, 0xFBF8E7 } }, "disabled");
    // With custom colours the hot face starts from the highlight, so 0x204060 plus 1 per channel
    // gives 0x214161.
    expectPixels(
        paintFace(DrawStyleE, custom(ButtonState::Hot, 0x808080, 0x204060)), { { 50, 1, 0x214161 } }, "custom hot");
}

// Sizes down to 1 by 1 and a 3 pixel width run every painter in every state with focus on. The
// test passes if none of them fails; SUCCEED marks that the loops finished.
TEST(Looks, SmallButtonsDrawEveryStepWithoutFailing)
{
    for (const auto &[w, h] : { std::pair { 20, 20 }, { 20, 25 }, { 100, 20 }, { 1, 1 }, { 3, 30 } }) {
        for (ButtonState state :
            { ButtonState::Normal, ButtonState::Hot, ButtonState::Pressed, ButtonState::Disabled }) {
            for (int style = 0; style <= 4; ++style)
                paintFace(basic(style), faceInput(w, h, state, true));
            // DrawStyleBState is exercised only in this loop.
            for (auto painter : { DrawStyleA, DrawStyleACustom, DrawStyleC, DrawStyleD, DrawStyleE, DrawStyleBState })
                paintFace(painter, faceInput(w, h, state, true));
        }
    }
    SUCCEED();
}
