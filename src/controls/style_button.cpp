// The own push button's properties: stored, then the layout or the face brought up to date.
#include "controls/style_button.h"

#include "controls/button_regions.h"
#include "controls/placed_control.h"
#include "controls/system_colors.h"
#include "controls/twips.h"

namespace qiv {

namespace {

// The button never gets smaller than 300 twips either way.
constexpr int kSmallestSide = twipsToPixels(300);

// An invalid QColor, which is the default, means the property follows the desktop colour. So
// storing an invalid colour turns following back on.
QColor orSystem(const QColor &stored, const QColor &system)
{
    return stored.isValid() ? stored : system;
}

} // namespace

StyleButton::StyleButton(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // Qt does not erase the background before painting, so each paint must fill the whole widget
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(kSmallestSide, kSmallestSide);
    // This sets the mask for the starting style and size; resizeEvent redoes it once the real size
    // arrives.
    applyRegion();
}

// The caption is stored directly, because the delegated constructor has already set the region,
// which depends on style and size and not on the caption.
StyleButton::StyleButton(const QString &caption, QWidget *parent)
    : StyleButton(parent)
{
    m_caption = caption;
}

StyleButton::~StyleButton() = default;

// Setters that can change the size hint or the shape go through layoutChanged. Colour and flag
// setters only repaint.
void StyleButton::setStyle(int style)
{
    m_style = style;
    layoutChanged();
}

void StyleButton::setCaption(const QString &caption)
{
    m_caption = caption;
    layoutChanged();
}

void StyleButton::setIcon(const QIcon &icon)
{
    m_icon = icon;
    layoutChanged();
}

void StyleButton::setIconAlign(int align)
{
    m_iconAlign = align;
    layoutChanged();
}

void StyleButton::setIconSize(int size)
{
    m_iconSize = size;
    layoutChanged();
}

void StyleButton::setCaptionAlign(int align)
{
    m_captionAlign = align;
    layoutChanged();
}

void StyleButton::setNonThemeStyle(int style)
{
    m_nonThemeStyle = style;
    layoutChanged();
}

void StyleButton::setShowFocus(bool show)
{
    m_showFocus = show;
    update();
}

void StyleButton::setUseCustomColors(bool use)
{
    m_useCustomColors = use;
    update();
}

QColor StyleButton::backColor() const
{
    return orSystem(m_backColor, SystemColors::current(palette()).buttonFace);
}

void StyleButton::setBackColor(const QColor &color)
{
    m_backColor = color;
    update();
}

QColor StyleButton::highlightColor() const
{
    return orSystem(m_highlightColor, SystemColors::current(palette()).highlight);
}

void StyleButton::setHighlightColor(const QColor &color)
{
    m_highlightColor = color;
    update();
}

QColor StyleButton::fontColor() const
{
    return orSystem(m_fontColor, SystemColors::current(palette()).buttonText);
}

void StyleButton::setFontColor(const QColor &color)
{
    m_fontColor = color;
    update();
}

QColor StyleButton::fontHighlightColor() const
{
    return orSystem(m_fontHighlightColor, SystemColors::current(palette()).buttonText);
}

void StyleButton::setFontHighlightColor(const QColor &color)
{
    m_fontHighlightColor = color;
    update();
}

QColor StyleButton::toolTipBackColor() const
{
    return orSystem(m_toolTipBackColor, SystemColors::current(palette()).infoBackground);
}

QColor StyleButton::toolTipForeColor() const
{
    return orSystem(m_toolTipForeColor, SystemColors::current(palette()).infoText);
}

void StyleButton::setButtonType(int type)
{
    m_buttonType = type;
    update();
}

void StyleButton::setValue(bool value)
{
    m_value = value;
    update();
}

// The region comes first, then updateGeometry so that layouts ask for sizeHint again, then a
// repaint.
void StyleButton::layoutChanged()
{
    applyRegion();
    updateGeometry();
    update();
}

// A region covering the whole rectangle means no shaping, so the mask is cleared rather than set.
// This also drops a mask left by an earlier shaped style.
void StyleButton::applyRegion()
{
    const QRegion region = buttonRegion(m_style, width(), height());
    if (region == QRegion(rect()))
        clearMask();
    else
        setMask(region);
}

StyleButton *makeCaptionButton(
    QWidget *parent, const QString &name, const QString &caption, int left, int top, int width, int height)
{
    auto *button = makeControl<StyleButton>(parent, name, left, top, width, height);
    button->setCaption(caption);
    // This replaces the default CaptionAlign of 2, which is right, with 0, which is centred. Each
    // setter reapplies the layout.
    button->setCaptionAlign(0);
    return button;
}

} // namespace qiv
