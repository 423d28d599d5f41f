// The second button's shaded looks: the blue-outlined XP face and the office face.
#include "controls/color_ops.h"
#include "controls/skin_looks.h"
#include "platform/vb.h"

namespace qiv::skin {

namespace {

// The outline with cut corners both looks share.
void outlineLines(Canvas &k, const QColor &edge)
{
    // Draws the XP and office looks. XP paints the face row by row as a vertical shade, adds the
    // caption and a dark blue outline with cut corners, and adds light blue inner lines while the
    // button is focused or shows as the default. Its pressed face darkens the base and shades from
    // the bottom up. Office fills with the light colour and builds its bevel from lines and single
    // pixels of the palette; its pressed face works in Tone steps from the shadow. Both looks use
    // outlineLines and cornerPixels, which put one pixel diagonally inside each cut corner.
    const int W = k.W;
    const int H = k.H;
    // Each line leaves two pixels free at both ends, so the top row covers x 2..W-3.
    k.line(2, 0, W - 2, 0, edge);
    k.line(2, H - 1, W - 2, H - 1, edge);
    k.line(0, 2, 0, H - 2, edge);
    k.line(W - 1, 2, W - 1, H - 2, edge);
}

// The pixels that round the outline's corners off.
void cornerPixels(Canvas &k, const QColor &corners)
{
    const int W = k.W;
    const int H = k.H;
    k.pixel(1, 1, corners);
    k.pixel(1, H - 2, corners);
    k.pixel(W - 2, 1, corners);
    k.pixel(W - 2, H - 2, corners);
}

void outline(Canvas &k, const QColor &edge, const QColor &corners)
{
    outlineLines(k, edge);
    cornerPixels(k, corners);
}

// The per-row shade of the XP faces, rounded half to even.
int rowShade(int amount, int row, int height)
{
    // For example, -25 at row 12 of 24 gives -12.5, which rounds to -12, and row 24 gets the full
    // -25.
    return int(vb::CLng(double(amount) * row / height));
}

void xpNormal(Canvas &k)
{
    const int W = k.W;
    const int H = k.H;
    const QColor base = OffsetColorXP(k.c.face, 48);
    // Each row from 1 down gets darker toward the bottom. Row 0 keeps the face fill where the
    // outline does not cover it.
    for (int i = 1; i <= H; ++i)
        k.line(0, i, W, i, OffsetColorXP(base, rowShade(-25, i, H)));
    k.caption(k.c.text);
    outline(k, QColor(0, 60, 115), QColor(16, 77, 123));
    // Unlike the other looks, XP shows its focus lines whenever the button is focused, even with
    // focus frames off.
    if (k.in.focused || (k.in.showFocusRect && k.in.displayAsDefault)) {
        k.frame(1, 2, W - 2, H - 4, QColor(140, 174, 231));
        k.line(2, H - 2, W - 2, H - 2, QColor(107, 130, 239));
        k.line(2, 1, W - 2, 1, QColor(206, 231, 255));
        k.line(1, 2, W - 1, 2, QColor(189, 215, 247));
        k.line(2, 3, 2, H - 3, QColor(181, 209, 240));
        k.line(W - 3, 3, W - 3, H - 3, QColor(181, 209, 240));
    }
}

void xpPressed(Canvas &k)
{
    const int W = k.W;
    const int H = k.H;
    const QColor p = OffsetColorXP(OffsetColorXP(k.c.face, 48), -32);
    // Row H - i takes its shade from i, so the pressed face is darkest at the top: row 0 gets the
    // full -15.
    for (int i = 1; i <= H; ++i)
        k.line(0, H - i, W, H - i, OffsetColorXP(p, rowShade(-15, i, H)));
    k.caption(k.c.text, true);
    outline(k, QColor(0, 60, 115), QColor(16, 77, 123));
    // The bottom and right inner lines are lighter and the top and left ones darker, which makes
    // the face look sunken.
    k.line(2, H - 2, W - 2, H - 2, OffsetColorXP(p, 16));
    k.line(1, H - 3, W - 2, H - 3, OffsetColorXP(p, 10));
    k.line(W - 2, 2, W - 2, H - 2, OffsetColorXP(p, 5));
    k.line(W - 3, 3, W - 3, H - 3, p);
    k.line(2, 1, W - 2, 1, OffsetColorXP(p, -32));
    k.line(1, 2, W - 2, 2, OffsetColorXP(p, -24));
    k.line(1, 2, 1, H - 2, OffsetColorXP(p, -32));
    k.line(2, 2, 2, H - 2, OffsetColorXP(p, -22));
}

void xpDisabled(Canvas &k)
{
    const QColor d = OffsetColorXP(k.c.face, 48);
    // The disabled face is one flat colour, with no rows.
    k.fill(0, 0, k.W, k.H, OffsetColorXP(d, -24));
    k.caption(OffsetColorXP(d, -104));
    outline(k, OffsetColorXP(d, -84), OffsetColorXP(d, -72));
}

// Everything of the resting office face after its fill and caption.
void officeFrame(Canvas &k)
{
    const int W = k.W;
    const int H = k.H;
    const SkinColors &c = k.c;
    outline(k, c.darkShadow, c.darkShadow);
    // Face-coloured pixels soften the top-left inner corner of the outline.
    k.pixel(1, 2, c.face);
    k.pixel(2, 1, c.face);
    k.line(3, 2, W - 3, 2, c.highlight);
    k.line(2, 2, 2, H - 3, c.highlight);
    k.pixel(3, 3, c.highlight);
    k.line(W - 3, 1, W - 3, H - 3, c.face);
    k.line(1, H - 3, W - 3, H - 3, c.face);
    k.pixel(W - 4, H - 4, c.face);
    k.line(W - 2, 3, W - 2, H - 2, c.shadow);
    k.line(3, H - 2, W - 2, H - 2, c.shadow);
    k.pixel(W - 3, H - 3, c.shadow);
    k.pixel(2, H - 2, c.face);
    k.pixel(2, H - 3, c.light);
    k.pixel(W - 2, 2, c.face);
    k.pixel(W - 3, 2, c.light);
}

void officePressed(Canvas &k)
{
    const int W = k.W;
    const int H = k.H;
    const Tone s = k.c.shadow;
    // Each s - n is the shadow colour moved n steps through Tone, from s - 16 for the fill to s -
    // 64 for the outer inner frame.
    k.fill(1, 1, W - 2, H - 2, s - 16);
    // The pressed caption uses the light colour and is moved.
    k.caption(k.c.light, true);
    outlineLines(k, k.c.darkShadow);
    k.frame(1, 1, W - 2, H - 2, s - 64);
    k.frame(2, 2, W - 4, H - 4, s - 32);
    k.pixel(2, 2, s - 64);
    k.pixel(3, 3, s - 32);
    // The corners are painted again after the frames, so they come back to dark shadow.
    cornerPixels(k, k.c.darkShadow);
    k.line(W - 3, 1, W - 3, H - 3, s);
    k.line(1, H - 3, W - 2, H - 3, s);
    k.pixel(W - 4, H - 4, s);
    k.line(W - 2, 3, W - 2, H - 2, s - 16);
    k.line(3, H - 2, W - 2, H - 2, s - 16);
    for (const QPoint &p : { QPoint(W - 2, H - 3), QPoint(W - 3, H - 2), QPoint(2, H - 2), QPoint(W - 2, 2) })
        k.pixel(p.x(), p.y(), s - 32);
    for (const QPoint &p : { QPoint(2, H - 3), QPoint(1, H - 3), QPoint(W - 3, 2), QPoint(W - 3, 1) })
        k.pixel(p.x(), p.y(), s - 16);
}

} // namespace

void DrawXP(Canvas &k)
{
    if (!k.in.enabled)
        xpDisabled(k);
    else if (k.in.state == SkinState::Pressed)
        xpPressed(k);
    else
        xpNormal(k);
}

void DrawOffice(Canvas &k)
{
    if (!k.in.enabled) {
        // A disabled office button keeps the resting frame, with an embossed caption.
        k.fill(1, 1, k.W - 2, k.H - 2, k.c.light);
        k.embossed();
        officeFrame(k);
    } else if (k.in.state == SkinState::Pressed) {
        officePressed(k);
    } else {
        k.fill(1, 1, k.W - 2, k.H - 2, k.c.light);
        k.caption(k.c.text);
        officeFrame(k);
    }
}

} // namespace qiv::skin
