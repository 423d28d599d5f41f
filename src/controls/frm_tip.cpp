// The help balloon window: a light-green, round-cornered box with a title and a paragraph.
#include "controls/frm_tip.h"

#include "controls/twips.h"

#include <QLabel>
#include <QPainterPath>

namespace qiv {

namespace {

constexpr int kWidthTwips = 4680;
constexpr int kHeightTwips = 1905;
constexpr int kCornerPixels = 60; // the corner ellipse, in pixels whatever the screen

// Each label is created with the window as its Qt parent, which deletes it along with the window.
QLabel *label(QWidget *window, const char *name, const QRect &geometry, const QFont &font)
{
    auto *l = new QLabel(window);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(geometry);
    l->setFont(font);
    return l;
}

QFont arial(qreal points, bool bold = false)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

} // namespace

frmTip::frmTip(QWidget *parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmTip"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    // The size is fixed here, before Form_Load, because Form_Load builds the mask from width() and
    // height().
    setFixedSize(twipsToPixelsSize(kWidthTwips, kHeightTwips));
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(192, 255, 192));
    colours.setColor(QPalette::WindowText, Qt::black);
    setPalette(colours);
    // Without auto-fill, a plain QWidget does not paint the palette's Window colour, so the green
    // would not show.
    setAutoFillBackground(true);

    lblTipTitle = label(this, "lblTipTitle", twipsToPixelsRect(240, 120, 4095, 375), arial(9.75, true));
    lblTip = label(this, "lblTip", twipsToPixelsRect(360, 600, 3765, 915), arial(8.25));
    // Long text wraps downward from the label's top left instead of being centred vertically.
    lblTip->setWordWrap(true);
    lblTip->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblToolTip = label(this, "lblToolTip", twipsToPixelsRect(3840, 1560, 615, 255), arial(8.25));
    lblToolTip->setText(QStringLiteral("Tooltip"));
}

void frmTip::Form_Load()
{
    QPainterPath outline;
    // The corner radius is 30 pixels each way whatever the screen; the path is turned into a
    // polygon for the mask, so the corners are stepped, not antialiased.
    outline.addRoundedRect(QRectF(0, 0, width(), height()), kCornerPixels / 2.0, kCornerPixels / 2.0);
    setMask(QRegion(outline.toFillPolygon().toPolygon()));
}

} // namespace qiv
