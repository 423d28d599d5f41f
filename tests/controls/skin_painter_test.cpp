// The second own button's pictures: palettes, the seven looks in each state, captions and regions.
#include "controls/button_regions.h"
#include "controls/skin_button.h"
#include "controls/skin_button_painter.h"

#include "button_test_support.h"

#include <QFontMetrics>

#include <gtest/gtest.h>

#include <vector>

using namespace qiv;
using namespace qiv::test;

namespace {

// Every look in PixelsOfEveryLookAndState is drawn at this 60 by 20 size, and probes written as W
// - 1 or H - 2 count back from the right and bottom edges; RegionPerLook uses the same size.
constexpr int W = 60;
constexpr int H = 20;

// The fixed grey palette: face C0C0C0, light DFDFDF, highlight FFFFFF,
// shadow 808080, dark shadow and text 000000.
SkinPaintInput greyInput(int type, SkinState state = SkinState::Normal)
{
    SkinPaintInput in;
    in.size = QSize(W, H);
    in.buttonType = type;
    in.state = state;
    // Scheme 3 ignores the face and text colours passed to it, as ThreeSources checks, so the
    // empty QColors here do not matter and every look starts from the same fixed grey values.
    in.colors = SkinPalette(3, QColor(), QColor(), fixedSystemColors());
    return in;
}

// One pixel to check: its position and the colour expected there as 0xRRGGBB, compared with what
// rgbAt reads back.
struct Probe {
    int x;
    int y;
    unsigned rgb;
};

// Bits combined per case; the loop below turns each bit into one SkinPaintInput field, so None
// means enabled, unfocused, not the default button and with the focus rectangle shown.
enum Flags { None = 0, Disabled = 1, Focused = 2, AsDefault = 4, NoFocusRect = 8 };

// One row of the table: a name printed with any failure, the look number passed as buttonType, the
// state, the Flags bits and the pixels to probe.
struct LookCase {
    const char *name;
    int type;
    SkinState state;
    int flags;
    std::vector<Probe> probes;
};

constexpr SkinState N = SkinState::Normal;
constexpr SkinState P = SkinState::Pressed;

} // namespace

TEST(SkinPalette, ThreeSources)
{
    const SystemColors system = fixedSystemColors();
    const SkinColors derived = SkinPalette(2, QColor(200, 200, 200), hex(0x112233), system);
    EXPECT_EQ(derived.face, QColor(200, 200, 200));
    // For scheme 2 each shade is the given face plus a fixed shift per channel: a face of 200
    // gives shadow 200 - 64 = 136, light 200 + 31 = 231, highlight 200 + 47 = 247 and dark shadow
    // 200 - 192 = 8.
    EXPECT_EQ(derived.shadow, QColor(136, 136, 136));
    EXPECT_EQ(derived.light, QColor(231, 231, 231));
    EXPECT_EQ(derived.highlight, QColor(247, 247, 247));
    EXPECT_EQ(derived.darkShadow, QColor(8, 8, 8));
    // The text colour passes through unchanged; in the clamp check after it, red 250 + 47 = 297 is
    // cut to 255, while green and blue become 10 + 47 = 57 and 0 + 47 = 47.
    EXPECT_EQ(derived.text, hex(0x112233));
    // Shifts clamp at each end.
    EXPECT_EQ(SkinPalette(2, QColor(250, 10, 0), Qt::black, system).highlight, QColor(255, 57, 47));

    // The face and text are both set to one distinct colour, so any of it leaking into the grey
    // scheme would show in the comparison.
    const SkinColors grey = SkinPalette(3, hex(0x123456), hex(0x123456), system);
    EXPECT_EQ(grey,
        (SkinColors { QColor(192, 192, 192), QColor(223, 223, 223), QColor(255, 255, 255), QColor(128, 128, 128),
            QColor(0, 0, 0), QColor(0, 0, 0) }));

    // Schemes 1 and 0 and the out-of-range 7 all take the desktop colours unchanged, whatever face
    // and text are passed.
    for (int scheme : { 1, 0, 7 }) {
        const SkinColors desktop = SkinPalette(scheme, hex(0x123456), hex(0x123456), system);
        EXPECT_EQ(desktop,
            (SkinColors { system.buttonFace, system.light, system.buttonHighlight, system.buttonShadow,
                system.darkShadow, system.buttonText }))
            << scheme;
    }
}

TEST(SkinLooks, PixelsOfEveryLookAndState)
{
    const std::vector<LookCase> cases = {
        { "classic", 1, N, None,
            { { 0, 0, 0xC0C0C0 }, { 1, 0, 0x000000 }, { W - 1, 1, 0x000000 }, { 1, 1, 0xFFFFFF }, { 2, 2, 0xFFFFFF },
                { W - 2, 5, 0x808080 }, { 5, H - 3, 0x808080 }, { W - 1, H - 1, 0xC0C0C0 }, { 4, 4, 0xC0C0C0 } } },
        { "classic pressed", 1, P, None, { { 1, 0, 0x000000 }, { 1, 1, 0x808080 }, { W - 2, 5, 0xFFFFFF } } },
        { "classic focused", 1, N, Focused, { { 4, 4, 0x000000 }, { 5, 4, 0xC0C0C0 }, { 6, 4, 0x000000 } } },
        { "classic focus hidden", 1, N, Focused | NoFocusRect, { { 4, 4, 0xC0C0C0 }, { 6, 4, 0xC0C0C0 } } },
        { "classic disabled", 1, N, Disabled | Focused, { { 1, 1, 0xFFFFFF }, { 4, 4, 0xC0C0C0 } } },
        { "standard", 2, N, None,
            { { 0, 0, 0xFFFFFF }, { W - 1, 0, 0x000000 }, { 0, H - 1, 0x000000 }, { 1, 1, 0xDFDFDF },
                { W - 2, 1, 0x808080 }, { W - 2, H - 2, 0x808080 } } },
        { "standard default", 2, N, AsDefault,
            { { 0, 0, 0x000000 }, { 1, 1, 0xFFFFFF }, { 2, 2, 0xDFDFDF }, { W - 2, 1, 0x000000 },
                { W - 3, 2, 0x808080 }, { 4, 4, 0xC0C0C0 } } },
        { "standard default focused", 2, N, AsDefault | Focused, { { 0, 0, 0x000000 }, { 4, 4, 0x000000 } } },
        { "standard default without focus rectangle", 2, N, AsDefault | NoFocusRect,
            { { 0, 0, 0xFFFFFF }, { 1, 1, 0xDFDFDF } } },
        { "standard pressed", 2, P, None, { { 0, 0, 0x000000 }, { 1, 1, 0x808080 }, { W - 1, H - 1, 0x000000 } } },
        { "standard pressed without focus rectangle", 2, P, NoFocusRect,
            { { 0, 0, 0x000000 }, { W - 1, 0, 0xFFFFFF }, { W - 2, 1, 0xDFDFDF }, { 1, H - 2, 0xDFDFDF } } },
        { "standard disabled default", 2, N, Disabled | AsDefault, { { 0, 0, 0xFFFFFF }, { 1, 1, 0xDFDFDF } } },
        // Rows shaded from (240, 240, 240): row 7 by -9, row 10 by -12 (-12.5 to even).
        { "xp", 3, N, None,
            { { 0, 0, 0xC0C0C0 }, { 0, 1, 0xEFEFEF }, { 30, 0, 0x003C73 }, { 0, 5, 0x003C73 }, { 1, 1, 0x104D7B },
                { 30, 7, 0xE7E7E5 }, { 30, 10, 0xE4E4E1 } } },
        { "xp focused", 3, N, Focused,
            { { 1, 2, 0xBDD7F7 }, { 1, 5, 0x8CAEE7 }, { 2, 5, 0xB5D1F0 }, { 5, 1, 0xCEE7FF },
                { 5, H - 2, 0x6B82EF } } },
        { "xp default", 3, N, AsDefault, { { 1, 5, 0x8CAEE7 } } },
        { "xp default without focus rectangle", 3, N, AsDefault | NoFocusRect, { { 1, 5, 0xEAEAE9 } } },
        { "xp pressed", 3, P, None,
            { { 30, 10, 0xC8C8C0 }, { 5, H - 2, 0xE0E0D8 }, { 5, 1, 0xB0B0A7 }, { 30, 0, 0x003C73 } } },
        { "xp disabled", 3, N, Disabled, { { 5, 5, 0xD8D8D2 }, { 5, 0, 0x9C9C87 }, { 1, 1, 0xA8A896 } } },
        { "office", 4, N, None,
            { { 1, 1, 0x000000 }, { 5, 5, 0xDFDFDF }, { 1, 2, 0xC0C0C0 }, { 5, 2, 0xFFFFFF }, { W - 3, 5, 0xC0C0C0 },
                { W - 2, 5, 0x808080 }, { W - 2, 2, 0xC0C0C0 }, { W - 3, 2, 0xDFDFDF } } },
        { "office pressed", 4, P, None,
            { { 5, 5, 0x707070 }, { 1, 5, 0x404040 }, { 2, 5, 0x606060 }, { 1, 1, 0x000000 }, { W - 3, 5, 0x808080 },
                { W - 2, 5, 0x707070 }, { W - 2, H - 3, 0x606060 }, { W - 3, 1, 0x707070 } } },
        { "office disabled", 4, N, Disabled, { { 5, 5, 0xDFDFDF }, { W - 2, 5, 0x808080 }, { 1, 1, 0x000000 } } },
        { "bold flat", 5, N, None,
            { { 5, 5, 0xCCCCCC }, { W - 1, 5, 0xFFFFFF }, { 5, H - 1, 0xFFFFFF }, { 0, 5, 0x666666 },
                { W - 2, 5, 0x666666 }, { 1, H - 2, 0x9A9A9A }, { W - 2, 1, 0x9A9A9A } } },
        { "bold flat pressed", 5, P, None, { { 5, 5, 0x909090 }, { W - 1, 5, 0xFFFFFF }, { 0, 5, 0x666666 } } },
        { "bold flat disabled", 5, N, Disabled, { { 0, 5, 0x808080 }, { W - 1, 5, 0x808080 }, { 5, 5, 0xC0C0C0 } } },
        { "soft", 6, N, Focused,
            { { 0, 0, 0xE7E7E7 }, { 1, 1, 0xE7E7E7 }, { W - 1, 5, 0x808080 }, { W - 2, 5, 0x808080 },
                { 5, H - 1, 0x808080 }, { 4, 4, 0x000000 } } },
        { "soft pressed", 6, P, None, { { 0, 0, 0x808080 }, { W - 1, 5, 0xE7E7E7 } } },
        { "soft disabled", 6, N, Disabled, { { 0, 0, 0xE7E7E7 }, { W - 1, 5, 0x808080 } } },
        { "thin", 7, N, None,
            { { 0, 0, 0xFFFFFF }, { W - 1, 5, 0x808080 }, { W - 1, H - 1, 0x808080 }, { 1, 1, 0xC0C0C0 } } },
        { "thin pressed", 7, P, None, { { 0, 0, 0x808080 }, { W - 1, 5, 0xFFFFFF }, { W - 1, H - 1, 0xFFFFFF } } },
        { "thin disabled", 7, N, Disabled, { { 0, 0, 0xFFFFFF }, { W - 1, 5, 0x808080 } } },
    };
    // Each case is drawn from the grey palette at W by H, with the state and flags of its row
    // applied on top.
    for (const LookCase &c : cases) {
        SkinPaintInput in = greyInput(c.type, c.state);
        in.enabled = !(c.flags & Disabled);
        in.focused = c.flags & Focused;
        in.displayAsDefault = c.flags & AsDefault;
        in.showFocusRect = !(c.flags & NoFocusRect);
        const QImage image = DrawSkinButton(in);
        // The size is asserted before probing, because the probes reach the last row and column
        // and would fall outside a smaller image.
        ASSERT_EQ(image.size(), QSize(W, H)) << c.name;
        for (const Probe &p : c.probes)
            EXPECT_EQ(rgbAt(image, p.x, p.y), p.rgb) << c.name << " at " << p.x << "," << p.y;
    }
}

// A zero height gives a null image instead of a drawn one; the width stays at 60, so the height
// alone decides.
TEST(SkinLooks, NothingDrawnWithoutHeight)
{
    SkinPaintInput in = greyInput(2);
    in.size = QSize(60, 0);
    EXPECT_TRUE(DrawSkinButton(in).isNull());
}

namespace {

// The box of pixels inside the frames that are not the face colour.
QRect inkBox(const QImage &image, unsigned face)
{
    // A default QRect is empty, and uniting an empty rect with a pixel gives that pixel, so the
    // first differing pixel starts the box; an image all of the face colour gives an empty box.
    QRect box;
    // Three pixels are skipped on every side so that the looks' frame lines never count as caption
    // ink.
    for (int y = 3; y < image.height() - 3; ++y)
        for (int x = 3; x < image.width() - 3; ++x)
            if (rgbAt(image, x, y) != face)
                box |= QRect(x, y, 1, 1);
    return box;
}

bool hasColour(const QImage &image, const QRect &area, unsigned rgb)
{
    // The bounds are inclusive through right() and bottom(), matching a box built from 1 by 1
    // rects.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (rgbAt(image, x, y) == rgb)
                return true;
    return false;
}

} // namespace

TEST(SkinLooks, CaptionCentredMovedWhenPressedAndEmbossedWhenDisabled)
{
    // Look 7 is drawn at 80 by 26 so the caption has room; its face is the grey C0C0C0 that inkBox
    // ignores.
    SkinPaintInput in = greyInput(7);
    in.size = QSize(80, 26);
    in.caption = QStringLiteral("&Go");
    in.font = QFont(QStringLiteral("DejaVu Sans"), 12, QFont::Bold);
    // Without antialiasing the glyphs have only hard pixels, so the box and the colour checks do
    // not depend on blended edge shades.
    in.font.setStyleStrategy(QFont::NoAntialias);
    const QImage normal = DrawSkinButton(in);
    const QRect rest = inkBox(normal, 0xC0C0C0);
    ASSERT_FALSE(rest.isEmpty());
    // The caption's centre must lie within 2 pixels of column 40, half the 80-pixel width, which
    // leaves room for uneven glyph widths.
    EXPECT_LE(std::abs(rest.center().x() - 40), 2);
    EXPECT_TRUE(hasColour(normal, rest, 0x000000));

    in.state = SkinState::Pressed;
    // Pressing moves the whole caption one pixel right and one down without changing its size.
    EXPECT_EQ(inkBox(DrawSkinButton(in), 0xC0C0C0), rest.translated(1, 1));

    in.state = SkinState::Normal;
    in.enabled = false;
    const QImage disabled = DrawSkinButton(in);
    const QRect embossed = inkBox(disabled, 0xC0C0C0);
    // Disabled, the caption's box grows by one pixel to the right and below, and the checks that
    // follow require white and grey in it but no black.
    EXPECT_EQ(embossed, rest.adjusted(0, 0, 1, 1));
    EXPECT_TRUE(hasColour(disabled, embossed, 0xFFFFFF));
    EXPECT_TRUE(hasColour(disabled, embossed, 0x808080));
    EXPECT_FALSE(hasColour(disabled, embossed, 0x000000));
}

TEST(SkinLooks, BoldFlatFocusFrameSurroundsTheCaption)
{
    SkinPaintInput in = greyInput(5);
    in.size = QSize(90, 24);
    // The ampersand marks the access key, so the shown text is "OK" and the frame position below
    // is measured on that.
    in.caption = QStringLiteral("O&K");
    in.font = QFont(QStringLiteral("DejaVu Sans"), 9);
    in.focused = true;
    const QImage image = DrawSkinButton(in);
    // The expected frame is placed from bold metrics, so look 5 is expected to draw its caption
    // bold even though the given font is not.
    QFont bold = in.font;
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    // The frame is expected 3 pixels left of the centred text and 1 above it; if "OK" were 20
    // pixels wide, x would be (90 - 20) / 2 - 3 = 32, with integer division.
    const int x = (90 - metrics.horizontalAdvance(QStringLiteral("OK"))) / 2 - 3;
    const int y = (24 - metrics.height()) / 2 - 1;
    // The frame colour 9999CC at x and the face CCCCCC just left of it pin the frame's left edge
    // to exactly that column.
    EXPECT_EQ(rgbAt(image, x, y + 1), 0x9999CCu);
    EXPECT_EQ(rgbAt(image, x - 1, y + 1), 0xCCCCCCu);
    in.showFocusRect = false;
    // With showFocusRect cleared the same pixel shows the face, although the button is still
    // focused.
    EXPECT_EQ(rgbAt(DrawSkinButton(in), x, y + 1), 0xCCCCCCu);
}

TEST(SkinLooks, RegionPerLook)
{
    // Returns true only when none of the given points lies in that look's region.
    const auto missing = [](int type, std::initializer_list<QPoint> points) {
        const QRegion region = skinButtonRegion(type, W, H);
        for (const QPoint &p : points)
            if (region.contains(p))
                return false;
        return true;
    };
    // The classic look loses its four corner pixels, while (1, 0) right beside a corner stays
    // inside.
    EXPECT_TRUE(missing(1, { { 0, 0 }, { W - 1, 0 }, { 0, H - 1 }, { W - 1, H - 1 } }));
    EXPECT_TRUE(skinButtonRegion(1, W, H).contains(QPoint(1, 0)));
    for (int type : { 3, 4 }) {
        // Looks 3 and 4 cut a two-pixel step at the corners: (0, 0), (1, 0) and (0, 1) go, while
        // (2, 0) and (1, 1) stay.
        EXPECT_TRUE(missing(type, { { 0, 0 }, { 1, 0 }, { 0, 1 }, { W - 2, 0 }, { W - 1, H - 2 }, { 1, H - 1 } }));
        EXPECT_TRUE(skinButtonRegion(type, W, H).contains(QPoint(2, 0)));
        EXPECT_TRUE(skinButtonRegion(type, W, H).contains(QPoint(1, 1)));
    }
    // Look 5 cuts the bottom-left and top-right corners tested here but keeps (0, 0).
    EXPECT_TRUE(missing(5, { { 0, H - 1 }, { W - 1, 0 } }));
    EXPECT_TRUE(skinButtonRegion(5, W, H).contains(QPoint(0, 0)));
    // Looks 2, 6 and 7 keep the whole rectangle.
    for (int type : { 2, 6, 7 })
        EXPECT_EQ(skinButtonRegion(type, W, H), QRegion(0, 0, W, H));
}

TEST(SkinAccessKey, FromTheCaption)
{
    // Each caption with the key expected from it; 0 stands for no key.
    const struct {
        const char *caption;
        char16_t key;
    } cases[] = {
        { "&Open", u'o' },
        { "Save && &Exit", u'e' },
        { "&&&X", u'x' },
        { "&", 0 },
        { "A", 0 },
        { "Save", 0 },
        { "Ab&", 0 },
        { "Save && Exit", 0 },
        { "A && B &&", 0 },
        { "Submit &Keyword", u'k' },
    };
    // The key is the character after a single ampersand, lower-cased; "&&" is a literal ampersand
    // and is passed over, so "&&&X" gives x, and a caption with no marker or only a trailing one
    // gives QChar(0).
    for (const auto &c : cases)
        EXPECT_EQ(SkinAccessKey(QString::fromUtf8(c.caption)), QChar(c.key)) << c.caption;
    // A letter without case, here Hebrew, comes back as it is.
    EXPECT_EQ(SkinAccessKey(QStringLiteral("&קובץ")), QChar(u'ק'));
}

TEST(SkinLooks, ShownCaption)
{
    // "&&" is shown as one ampersand and a lone marker is dropped, at the end too, as "A&" shows.
    EXPECT_EQ(shownCaption(QStringLiteral("Save && &Exit")), QStringLiteral("Save & Exit"));
    EXPECT_EQ(shownCaption(QStringLiteral("A&")), QStringLiteral("A"));
}
