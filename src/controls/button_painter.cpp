// One repaint of the own push button: face by Style, then caption, then icon.
#include "controls/button_painter.h"

#include "controls/button_looks.h"
#include "platform/vb.h"

#include <QPainter>

namespace qiv {

namespace {

// Rounds with vb::CLng: (30 − 16) / 2.0 is exactly 7, but (31 − 16) / 2.0 = 7.5 becomes 8, its
// even neighbour.
int half(double value)
{
    return int(vb::CLng(value));
}

// Left and right mean the face's left and right, whatever the text's direction.
Qt::Alignment captionAlignment(int captionAlign)
{
    switch (captionAlign) {
    case 1:
        return Qt::AlignAbsolute | Qt::AlignLeft | Qt::AlignVCenter;
    case 2:
        return Qt::AlignAbsolute | Qt::AlignRight | Qt::AlignVCenter;
    case 3:
        return Qt::AlignHCenter | Qt::AlignTop;
    case 4:
        return Qt::AlignHCenter | Qt::AlignBottom;
    default:
        return Qt::AlignCenter;
    }
}

void drawFace(FaceCanvas &canvas, const FaceInput &face, const ButtonPaintInput &in, ButtonPaintResult &result)
{
    // Styles 0 to 4 share one painter. A Style outside 0 to 10 draws no face, leaving the surface
    // cleared to its carried-over background.
    switch (in.style) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
        DrawBasicFace(in.style, canvas, face);
        break;
    case 5:
        if (face.useCustomColors)
            DrawStyleACustom(canvas, face);
        else
            DrawStyleA(canvas, face);
        break;
    case 6: {
        // Cleared to the system button face first, so anything the theme leaves undrawn shows that
        // colour rather than the previous face.
        canvas.clearTo(face.system.buttonFace);
        // A focused resting button is drawn as the default button.
        const bool asDefault = face.state == ButtonState::Normal && face.focused;
        const int themeState = asDefault ? 5 : int(face.state);
        // A failed theme draw is only reported here; the result carries it back to the button.
        result.themeFailed
            = !DrawThemeFace(canvas.image, QRect(0, 0, face.width, face.height), themeState, in.themeWidget);
        break;
    }
    case 7:
        DrawStyleC(canvas, face);
        break;
    case 8:
        DrawStyleD(canvas, face);
        break;
    case 9:
        DrawStyleE(canvas, face);
        break;
    case 10:
        DrawStyleBState(canvas, face);
        break;
    default:
        break;
    }
}

void drawIcon(QImage &image, const ButtonPaintInput &in, ButtonState painted)
{
    if (in.icon.isNull())
        return;
    const int w = in.size.width();
    const int h = in.size.height();
    const int s = in.iconSize;
    QPoint at = iconPosition(in.iconAlign, w, h, s, iconMarginForStyle(in.style));
    // A pressed face moves the icon one pixel down and right, as if pushed in.
    if (painted == ButtonState::Pressed)
        at += QPoint(1, 1);
    const QPixmap pixmap = in.icon.pixmap(QSize(s, s));
    const auto paintAt = [&](QPoint p) {
        QPainter painter(&image);
        painter.drawPixmap(QRect(p, QSize(s, s)), pixmap);
    };
    // Style 4 when hot: the icon is drawn, every pixel in its square that differs from the ground
    // is turned grey to make a shadow, and then the icon is drawn again 2 pixels up and left.
    if (painted == ButtonState::Hot && in.style == 4) {
        // A grey copy two pixels down and right of the raised icon.
        paintAt(at);
        // Pixel (1,1) is taken as the face colour. Any pixel in the square that differs, the
        // icon's or any other drawing's, turns grey. The loops also reach at + s, one pixel past
        // the icon, and skip pixels outside the image.
        const QRgb ground = image.pixel(1, 1);
        for (int y = at.y(); y <= at.y() + s; ++y)
            for (int x = at.x(); x <= at.x() + s; ++x)
                if (image.rect().contains(x, y) && image.pixel(x, y) != ground)
                    image.setPixel(x, y, qRgb(128, 128, 128));
        at -= QPoint(2, 2);
    }
    paintAt(at);
}

} // namespace

ButtonState paintedState(const ButtonPaintInput &in)
{
    ButtonState state = in.state;
    // A check button (ButtonType 1) with Value set shows pressed. Disabled is tested last, so it
    // overrides both the pressed and hot states.
    if (in.buttonType == 1 && in.value)
        state = ButtonState::Pressed;
    if (!in.enabled)
        state = ButtonState::Disabled;
    return state;
}

QColor captionColor(const ButtonPaintInput &in, ButtonState painted)
{
    // A disabled caption is grey even with custom colours. With custom colours, only Normal uses
    // FontColor; Hot and Pressed use the highlight font colour.
    if (painted == ButtonState::Disabled)
        return in.system.grayText;
    if (!in.useCustomColors)
        return in.system.buttonText;
    return painted == ButtonState::Normal ? in.fontColor : in.fontHighlightColor;
}

QPoint iconPosition(int iconAlign, int width, int height, int size, int margin)
{
    switch (iconAlign) {
    case 0:
        // Width 75, height 23 and icon 16 give x (75 − 16) / 2 = 29.5, rounded to 30, and y 3.5,
        // rounded to 4.
        return { half((width - size) / 2.0), half((height - size) / 2.0) };
    case 1:
        return { margin, half((height - size) / 2.0) };
    case 2:
        // The right and bottom alignments measure the margin from the far edge: width 75, size 16
        // and margin 4 give x 55.
        return { width - size - margin, half((height - size) / 2.0) };
    case 3:
        return { half((width - size) / 2.0), margin };
    case 4:
        return { half((width - size) / 2.0), height - size - margin };
    // Any other IconAlign puts the icon in the top-left corner, with no margin.
    default:
        return { 0, 0 };
    }
}

QRect captionBox(QSize size)
{
    return { 4, 4, size.width() - 8, size.height() - 8 };
}

ButtonPaintResult RefreshButton(const ButtonPaintInput &in)
{
    ButtonPaintResult result;
    FaceCanvas canvas { QImage(in.size, QImage::Format_RGB32), in.background };
    // Applies the carried-over background at once, so a face that paints only part of the surface
    // shows that colour around it.
    canvas.clearTo(canvas.background);

    const ButtonState painted = paintedState(in);
    // A disabled button starts from the system button face instead, and that colour also becomes
    // the background returned.
    if (!in.enabled)
        canvas.clearTo(in.system.buttonFace);

    FaceInput face;
    face.width = in.size.width();
    face.height = in.size.height();
    face.state = painted;
    face.focused = in.focused;
    face.useCustomColors = in.useCustomColors;
    face.showFocus = in.showFocus;
    face.backColor = in.backColor;
    face.highlightColor = in.highlightColor;
    face.system = in.system;
    drawFace(canvas, face, in, result);

    // The caption is drawn after the face and before the icon, so an icon that overlaps the
    // caption covers it. TextShowMnemonic draws & as an underline under the next letter.
    if (!in.caption.isEmpty()) {
        QPainter painter(&canvas.image);
        painter.setFont(in.font);
        painter.setPen(captionColor(in, painted));
        const QRect box = captionBox(in.size);
        painter.drawText(
            box, int(captionAlignment(in.captionAlign)) | Qt::TextSingleLine | Qt::TextShowMnemonic, in.caption);
    }
    drawIcon(canvas.image, in, painted);

    // The returned background is the colour the face last cleared to; the button passes it back as
    // in.background at the next paint.
    result.image = canvas.image;
    result.background = canvas.background;
    return result;
}

} // namespace qiv
