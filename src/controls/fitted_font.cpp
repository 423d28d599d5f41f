// Fonts made small enough for a caption to show whole.
#include "controls/fitted_font.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QVariant>

namespace qiv {

namespace {

// The label property under which fitLabelText keeps the label's first font.
constexpr char kDesignFont[] = "qivDesignFont";

qreal captionWidth(const QFont &font, const QString &caption)
{
    return QFontMetricsF(font).size(Qt::TextSingleLine | Qt::TextShowMnemonic, caption).width();
}

} // namespace

QFont fittedFont(const QFont &font, const QString &caption, int width)
{
    QFont fitted = font;
    if (fitted.pointSizeF() <= 0)
        return fitted;
    // The font shrinks in half points: a 9-point caption that is too wide tries 8.5, 8 and so on,
    // and stops at 6 even if the caption is still wider.
    while (captionWidth(fitted, caption) > width && fitted.pointSizeF() - 0.5 >= kSmallestCaptionPoints)
        fitted.setPointSizeF(fitted.pointSizeF() - 0.5);
    return fitted;
}

void fitLabelText(QLabel *label)
{
    QVariant design = label->property(kDesignFont);
    // Only the first call stores the font; later calls fit from that font, not from the shrunken
    // one.
    if (!design.isValid()) {
        design = label->font();
        label->setProperty(kDesignFont, design);
    }
    const QFont designed = design.value<QFont>();
    // The label's margin is taken off on both sides of the contents width.
    const int room = label->contentsRect().width() - 2 * label->margin();
    label->setFont(fittedFont(designed, label->text(), room));
}

} // namespace qiv
