// One picture of the second own button: palette, caption, and the look its ButtonType picks.
#include "controls/skin_button_painter.h"

#include "controls/color_ops.h"
#include "controls/skin_looks.h"

#include <QPainter>

namespace qiv {

// Turns a button's properties into pixels. SkinPalette picks the six colours, and DrawSkinButton
// fills a new image with the face colour and hands a Canvas over it to the draw function that the
// ButtonType names. Canvas::caption draws the text for those looks, and shownCaption strips the
// marks so the text can be measured.
SkinColors SkinPalette(int colorScheme, const QColor &backColor, const QColor &foreColor, const SystemColors &system)
{
    switch (colorScheme) {
    // Light, highlight, shadow and dark shadow are BackColor shifted by OffsetColor, and the text
    // is ForeColor.
    case 2:
        return { backColor, OffsetColor(backColor, 31), OffsetColor(backColor, 47), OffsetColor(backColor, -64),
            OffsetColor(backColor, -192), foreColor };
    case 3:
        return { QColor(192, 192, 192), QColor(223, 223, 223), QColor(255, 255, 255), QColor(128, 128, 128),
            QColor(0, 0, 0), QColor(0, 0, 0) };
    default:
        return { system.buttonFace, system.light, system.buttonHighlight, system.buttonShadow, system.darkShadow,
            system.buttonText };
    }
}

QString shownCaption(const QString &caption)
{
    QString shown;
    shown.reserve(caption.size());
    // "Sa&ve" gives "Save", "A&&B" gives "A&B", and a mark at the end is dropped, so "Go&" gives
    // "Go".
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // The mark itself is dropped and the character after it kept, so "&&" leaves one "&".
        if (caption.at(i) == QLatin1Char('&') && ++i == caption.size())
            break;
        shown += caption.at(i);
    }
    return shown;
}

namespace skin {

void Canvas::caption(const QColor &color, bool moved, bool bold)
{
    // An empty caption draws nothing.
    if (in.caption.isEmpty())
        return;
    QPainter painter(&image);
    QFont font = in.font;
    if (bold)
        font.setBold(true);
    painter.setFont(font);
    painter.setPen(color);
    // The moved box runs from 2 to W, so its centre lies one pixel right of and below the normal
    // box's centre.
    const QRect box = moved ? QRect(2, 2, W - 2, H - 2) : QRect(0, 0, W, H);
    // The raw caption is drawn, and Qt hides its marks and underlines the key letter.
    painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic | Qt::TextExpandTabs, in.caption);
}

} // namespace skin

QImage DrawSkinButton(const SkinPaintInput &in)
{
    const int w = in.size.width();
    const int h = in.size.height();
    if (w <= 0 || h <= 0)
        return {};
    // Every look starts from a plain face-coloured image with no alpha.
    QImage image(in.size, QImage::Format_RGB32);
    image.fill(in.colors.face);
    skin::Canvas canvas { image, in, in.colors, w, h };
    switch (in.buttonType) {
    case 1:
        skin::DrawClassic(canvas);
        break;
    case 2:
        skin::DrawStandard(canvas);
        break;
    case 3:
        skin::DrawXP(canvas);
        break;
    case 4:
        skin::DrawOffice(canvas);
        break;
    case 5:
        skin::DrawBoldFlat(canvas);
        break;
    case 6:
        skin::DrawSoft(canvas);
        break;
    case 7:
        skin::DrawThin(canvas);
        break;
    default:
        // A number no look answers to still shows what the button is for.
        canvas.caption(in.enabled ? in.colors.text : in.colors.shadow);
        break;
    }
    return image;
}

} // namespace qiv
