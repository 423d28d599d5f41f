// The plain faces of Styles 0 to 4: raised, soft, flat until hot, etched and office.
#include "controls/button_looks.h"

#include "controls/color_ops.h"
#include "controls/draw_primitives.h"

namespace qiv {

namespace {

// Every state except Normal, Disabled included, fills with the hot colour. Only Pressed turns the
// full-size edge sunken; Disabled keeps the raised edge.
void drawRaised(FaceCanvas &canvas, const FaceInput &in, const QColor &face, const QColor &hot)
{
    canvas.clearTo(in.state == ButtonState::Normal ? face : hot);
    const int parts = in.state == ButtonState::Pressed ? SunkenEdge : RaisedEdge;
    DrawEdgeBox(canvas.image, 0, 0, in.width, in.height, parts, in.system);
}

// Styles 1 and 2 differ only in the border of the resting face.
void drawSoft(FaceCanvas &canvas, const FaceInput &in, const QColor &face, const QColor &hot, bool borderAtRest)
{
    const int w = in.width;
    const int h = in.height;
    // Only Hot and Pressed take the hot fill; Normal and Disabled keep the resting face colour.
    const bool lit = in.state == ButtonState::Hot || in.state == ButtonState::Pressed;
    canvas.clearTo(lit ? hot : face);
    switch (in.state) {
    case ButtonState::Normal:
        // Style 1 shows a raised inner edge at rest. Style 2 outlines the face in its own fill
        // colour, so no border shows until the button is hot. DrawBox is given the far corner (w -
        // 1, h - 1), where DrawEdgeBox is given the sizes.
        if (borderAtRest)
            DrawEdgeBox(canvas.image, 0, 0, w, h, RaisedInner, in.system);
        else
            DrawBox(canvas.image, 0, 0, w - 1, h - 1, face);
        break;
    case ButtonState::Hot:
        DrawEdgeBox(canvas.image, 0, 0, w, h, RaisedInner, in.system);
        break;
    case ButtonState::Pressed:
        DrawEdgeBox(canvas.image, 0, 0, w, h, SunkenOuter, in.system);
        break;
    case ButtonState::Disabled:
        // Disabled is drawn like the resting face of style 2 in both styles, without a visible
        // border.
        DrawBox(canvas.image, 0, 0, w - 1, h - 1, face);
        break;
    }
}

// The fill depends on state. Hot averages the highlight with the back colour, or the button shadow
// with the face when custom colours are off. Pressed takes the highlight or the shadow outright.
// Normal and Disabled keep the face.
void drawEtched(FaceCanvas &canvas, const FaceInput &in, const QColor &face)
{
    QColor fill = face;
    if (in.state == ButtonState::Hot)
        fill = in.useCustomColors ? AverageColor(in.highlightColor, in.backColor)
                                  : AverageColor(in.system.buttonShadow, in.system.buttonFace);
    else if (in.state == ButtonState::Pressed)
        fill = in.useCustomColors ? in.highlightColor : in.system.buttonShadow;
    canvas.clearTo(face);
    // The face colour cleared above survives as a 4-pixel band around the filled inner rectangle.
    FillRect(canvas.image, 4, 4, in.width - 4, in.height - 4, fill);
    DrawCornerPixels(canvas.image, 0, 0, in.width - 1, in.height - 1, in.system.buttonShadow, in.system.window, fill);
}

void drawOffice(FaceCanvas &canvas, const FaceInput &in, const QColor &face, const QColor &hl)
{
    const int w = in.width;
    const int h = in.height;
    switch (in.state) {
    case ButtonState::Normal:
    case ButtonState::Disabled:
        // There is no clearTo here: Normal and Disabled cover the whole canvas with the face
        // blended by 32.
        FillRect(canvas.image, 0, 0, w, h, BlendColors(face, 32));
        break;
    case ButtonState::Hot:
    case ButtonState::Pressed:
        // Hot blends the highlight by 176 and Pressed by 128. The fill stops one pixel short, and
        // the box drawn next closes the far edges.
        FillRect(canvas.image, 0, 0, w - 1, h - 1, BlendColors(hl, in.state == ButtonState::Hot ? 176 : 128));
        DrawBox(canvas.image, 0, 0, w - 1, h - 1, hl);
        break;
    }
}

} // namespace

void DrawBasicFace(int style, FaceCanvas &canvas, const FaceInput &in)
{
    // Custom colours replace the system face and highlight. Without them hotFace equals
    // buttonFace, so styles 0 to 2 differ between states only in their borders.
    const QColor face = in.useCustomColors ? in.backColor : in.system.buttonFace;
    const QColor hotFace = in.useCustomColors ? in.highlightColor : in.system.buttonFace;
    const QColor highlight = in.useCustomColors ? in.highlightColor : in.system.highlight;
    switch (style) {
    case 0:
        drawRaised(canvas, in, face, hotFace);
        break;
    case 1:
        drawSoft(canvas, in, face, hotFace, true);
        break;
    case 2:
        drawSoft(canvas, in, face, hotFace, false);
        break;
    case 3:
        drawEtched(canvas, in, face);
        break;
    case 4:
        drawOffice(canvas, in, face, highlight);
        break;
    // Style numbers outside 0 to 4 leave the canvas untouched.
    default:
        break;
    }
}

int iconMarginForStyle(int style)
{
    // Styles 5 and 7 get 5, styles 9 and 10 get 7, and every other style gets 4, including styles
    // 0 to 4, 6 and 8.
    switch (style) {
    case 5:
    case 7:
        return 5;
    case 9:
    case 10:
        return 7;
    default:
        return 4;
    }
}

} // namespace qiv
