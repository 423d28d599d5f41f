// The second button's framed looks: classic, standard, bold flat, soft and thin.
#include "controls/color_ops.h"
#include "controls/skin_looks.h"

#include <QFontMetrics>

namespace qiv::skin {

namespace {

// Draws five of the looks straight onto the Canvas. Each one writes the caption first and then its
// frame, so frame pixels win where the two overlap, and classic, soft and thin add the dotted
// focus frame last. A disabled button gets the resting frame with an embossed or shadow-coloured
// caption. The pressed state swaps the lit and shaded edges and moves the caption one pixel. Bold
// flat fills its face and marks the focus with a frame around the text.
bool pressed(const Canvas &k)
{
    return k.in.state == SkinState::Pressed;
}

void classicFrame(Canvas &k, bool down)
{
    const int W = k.W;
    const int H = k.H;
    const QColor &dark = k.c.darkShadow;
    // The four dark edges stop one pixel short of each corner, so the top runs over x 1..W-2 and
    // the corners keep the face colour.
    k.line(1, 0, W - 1, 0, dark);
    k.line(1, H - 1, W - 1, H - 1, dark);
    k.line(0, 1, 0, H - 1, dark);
    k.line(W - 1, 1, W - 1, H - 1, dark);
    // Pressing swaps the two colours, so the bevel looks sunken.
    const QColor &frames = down ? k.c.shadow : k.c.highlight;
    const QColor &lines = down ? k.c.highlight : k.c.shadow;
    k.frame(1, 1, W - 2, H - 2, frames);
    k.frame(2, 2, W - 4, H - 4, frames);
    // The two lines on the right and the two at the bottom paint over the frames' own right and
    // bottom sides, which gives a bevel two pixels deep.
    k.line(W - 2, 1, W - 2, H - 1, lines);
    k.line(W - 3, 2, W - 3, H - 1, lines);
    k.line(1, H - 2, W - 1, H - 2, lines);
    k.line(2, H - 3, W - 2, H - 3, lines);
}

// The resting frame of the standard look, as the default button or not.
void standardFrame(Canvas &k, bool asDefault)
{
    const int W = k.W;
    const int H = k.H;
    // The default frame sits one pixel in. The focus frame goes on before the dark outer ring,
    // which is drawn last over the edge.
    if (asDefault) {
        k.frame(1, 1, W - 2, H - 2, k.c.highlight);
        k.frame(2, 2, W - 4, H - 4, k.c.light);
        k.line(W - 2, 1, W - 2, H - 1, k.c.darkShadow);
        k.line(1, H - 2, W - 1, H - 2, k.c.darkShadow);
        k.line(W - 3, 2, W - 3, H - 1, k.c.shadow);
        k.line(2, H - 3, W - 2, H - 3, k.c.shadow);
        k.focus();
        k.frame(0, 0, W, H, k.c.darkShadow);
        return;
    }
    // The highlight frame covers 0..W-2, leaving the right column and the bottom row for the dark
    // lines.
    k.frame(0, 0, W - 1, H - 1, k.c.highlight);
    k.frame(1, 1, W - 2, H - 2, k.c.light);
    k.line(W - 1, 0, W - 1, H, k.c.darkShadow);
    k.line(0, H - 1, W - 1, H - 1, k.c.darkShadow);
    k.line(W - 2, 1, W - 2, H - 1, k.c.shadow);
    k.line(1, H - 2, W - 2, H - 2, k.c.shadow);
}

void softFrame(Canvas &k, bool down)
{
    const int W = k.W;
    const int H = k.H;
    // Soft lights its edges with a colour a little brighter than light.
    const QColor lit = OffsetColor(k.c.light, 8);
    const QColor frames = down ? k.c.shadow : lit;
    const QColor lines = down ? lit : k.c.shadow;
    k.frame(0, 0, W, H, frames);
    k.frame(1, 1, W - 2, H - 2, frames);
    k.line(W - 1, 0, W - 1, H, lines);
    k.line(W - 2, 1, W - 2, H - 1, lines);
    k.line(0, H - 1, W, H - 1, lines);
    k.line(1, H - 2, W - 1, H - 2, lines);
}

void thinFrame(Canvas &k, bool down)
{
    const int W = k.W;
    const int H = k.H;
    k.frame(0, 0, W, H, down ? k.c.shadow : k.c.highlight);
    const QColor &lines = down ? k.c.highlight : k.c.shadow;
    k.line(W - 1, 0, W - 1, H, lines);
    // The pressed bottom edge stops at W-2, and the right line has already painted the last pixel.
    k.line(0, H - 1, down ? W - 1 : W, H - 1, lines);
}

// The bold flat look marks the focus by a frame round the caption itself.
void boldFocusFrame(Canvas &k)
{
    if (!k.focusShown())
        return;
    QFont bold = k.in.font;
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    // For example, with W 75, H 25, text 30 wide and 15 high, the frame starts at (19, 4) and is
    // 36 by 17 pixels, three pixels wider than the text on each side.
    const int textWidth = metrics.horizontalAdvance(shownCaption(k.in.caption));
    const int textHeight = metrics.height();
    k.frame(
        (k.W - textWidth) / 2 - 3, (k.H - textHeight) / 2 - 1, textWidth + 6, textHeight + 2, QColor(153, 153, 204));
}

} // namespace

void DrawClassic(Canvas &k)
{
    if (!k.in.enabled) {
        k.embossed();
        classicFrame(k, false);
        return;
    }
    k.caption(k.c.text, pressed(k));
    classicFrame(k, pressed(k));
    k.focus();
}

void DrawStandard(Canvas &k)
{
    const int W = k.W;
    const int H = k.H;
    if (!k.in.enabled) {
        k.embossed();
        standardFrame(k, false);
        return;
    }
    if (!pressed(k)) {
        k.caption(k.c.text);
        // The default ring shows only while focus frames are shown.
        standardFrame(k, k.in.showFocusRect && k.in.displayAsDefault);
        return;
    }
    k.caption(k.c.text, true);
    // With focus frames on, a pressed button is flat with two dark rings. Without them it gets a
    // sunken bevel.
    if (k.in.showFocusRect) {
        k.frame(0, 0, W, H, k.c.darkShadow);
        k.frame(1, 1, W - 2, H - 2, k.c.shadow);
        k.focus();
        return;
    }
    k.frame(0, 0, W - 1, H - 1, k.c.darkShadow);
    k.frame(1, 1, W - 2, H - 2, k.c.shadow);
    k.line(W - 1, 0, W - 1, H, k.c.highlight);
    k.line(0, H - 1, W - 1, H - 1, k.c.highlight);
    k.line(W - 2, 1, W - 2, H - 1, k.c.light);
    k.line(1, H - 2, W - 2, H - 2, k.c.light);
}

void DrawBoldFlat(Canvas &k)
{
    const int W = k.W;
    const int H = k.H;
    if (!k.in.enabled) {
        // Disabled bold flat has no fill, only a bold shadow-coloured caption and a single shadow
        // frame.
        k.caption(k.c.shadow, false, true);
        k.frame(0, 0, W, H, k.c.shadow);
        return;
    }
    if (!pressed(k)) {
        // The resting face is lifted a little above the face colour.
        k.fill(1, 1, W - 1, H - 1, OffsetColor(k.c.face, 12));
        k.caption(k.c.text, false, true);
        k.frame(1, 1, W - 1, H - 1, k.c.highlight);
        k.frame(0, 0, W - 1, H - 1, OffsetColor(k.c.shadow, -26));
        // These two pixels soften the inner corners where the highlight frame and the dark frame
        // meet.
        k.pixel(1, H - 2, OffsetColor(k.c.shadow, 26));
        k.pixel(W - 2, 1, OffsetColor(k.c.shadow, 26));
    } else {
        // The pressed face is filled with a colour taken from the shadow rather than the face.
        k.fill(1, 1, W - 2, H - 2, OffsetColor(k.c.shadow, 16));
        k.frame(0, 0, W - 1, H - 1, OffsetColor(k.c.shadow, -26));
        k.line(W - 1, 1, W - 1, H, k.c.highlight);
        k.line(1, H - 1, W - 1, H - 1, k.c.highlight);
        k.caption(k.c.text, true, true);
    }
    // The text frame is drawn in both the resting and the pressed state.
    boldFocusFrame(k);
}

void DrawSoft(Canvas &k)
{
    if (!k.in.enabled) {
        k.caption(k.c.shadow);
        softFrame(k, false);
        return;
    }
    k.caption(k.c.text, pressed(k));
    softFrame(k, pressed(k));
    k.focus();
}

void DrawThin(Canvas &k)
{
    if (!k.in.enabled) {
        k.embossed();
        thinFrame(k, false);
        return;
    }
    k.caption(k.c.text, pressed(k));
    thinFrame(k, pressed(k));
    k.focus();
}

} // namespace qiv::skin
