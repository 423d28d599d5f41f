// The own push button on screen: its repaint, window shape, size and tooltip.
#include "controls/style_button.h"

#include "controls/button_painter.h"
#include "controls/fitted_font.h"
#include "controls/system_colors.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace qiv {

void StyleButton::paintEvent(QPaintEvent *)
{
    // The colours are taken once per paint, so an override set through SystemColors applies to
    // every colour of this paint.
    const SystemColors system = SystemColors::current(palette());
    ButtonPaintInput in;
    in.size = size();
    in.style = m_style;
    in.state = m_state;
    in.enabled = isEnabled();
    in.buttonType = m_buttonType;
    in.value = m_value;
    in.focused = m_focused;
    in.useCustomColors = m_useCustomColors;
    in.showFocus = m_showFocus;
    in.backColor = m_backColor.isValid() ? m_backColor : system.buttonFace;
    in.highlightColor = m_highlightColor.isValid() ? m_highlightColor : system.highlight;
    in.fontColor = m_fontColor.isValid() ? m_fontColor : system.buttonText;
    in.fontHighlightColor = m_fontHighlightColor.isValid() ? m_fontHighlightColor : system.buttonText;
    in.system = system;
    in.caption = m_caption;
    in.captionAlign = m_captionAlign;
    in.font = captionFont();
    in.icon = m_icon;
    in.iconAlign = m_iconAlign;
    in.iconSize = m_iconSize;
    // m_background is invalid before the first paint. After that it holds what RefreshButton
    // returned last time and is fed back in.
    in.background = m_background.isValid() ? m_background : system.buttonFace;
    in.themeWidget = this;

    const ButtonPaintResult result = RefreshButton(in);
    m_background = result.background;
    QPainter painter(this);
    painter.drawImage(0, 0, result.image);
    // The fallback runs after the plain face has been drawn, so this paint still shows something.
    if (result.themeFailed)
        fallBackFromTheme();
}

QFont StyleButton::captionFont() const
{
    return fittedFont(font(), m_caption, captionBox(size()).width());
}

// Where the desktop style cannot draw the themed face, this paint showed the
// plain face; from now on the button is drawn in its NonThemeStyle.
void StyleButton::fallBackFromTheme()
{
    m_style = m_nonThemeStyle;
    // If NonThemeStyle is itself 6, the style stays 6 and nothing is queued.
    if (m_style == 6)
        return;
    // This is queued so that the mask change and the repaint happen after this paint event has
    // returned, not from inside it.
    QMetaObject::invokeMethod(
        this,
        [this] {
            applyRegion();
            update();
        },
        Qt::QueuedConnection);
}

void StyleButton::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    applyRegion();
    update();
}

void StyleButton::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    switch (event->type()) {
    case QEvent::EnabledChange:
        // Enabling or disabling drops any hot or pressed look left from before.
        m_state = ButtonState::Normal;
        update();
        break;
    case QEvent::FontChange:
        updateGeometry();
        update();
        break;
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
        update();
        break;
    default:
        break;
    }
}

bool StyleButton::event(QEvent *event)
{
    // Returning true consumes the event, so QWidget's own tooltip handling never runs.
    if (event->type() == QEvent::ToolTip)
        return showToolTip(static_cast<QHelpEvent *>(event)->globalPos());
    if (event->type() == QEvent::ApplicationPaletteChange)
        update();
    return QWidget::event(event);
}

bool StyleButton::showToolTip(const QPoint &globalPos)
{
    // An empty tooltip hides any tip already showing.
    if (toolTip().isEmpty()) {
        QToolTip::hideText();
        return true;
    }
    // Both parts are escaped so they show literally inside the rich text. Passing rect() hides the
    // tip once the pointer leaves the button.
    QString text = toolTip().toHtmlEscaped();
    if (!m_toolTipTitle.isEmpty())
        text = QStringLiteral("<b>%1</b><br>%2").arg(m_toolTipTitle.toHtmlEscaped(), text);
    QToolTip::showText(globalPos, text, this, rect());
    return true;
}

QSize StyleButton::sizeHint() const
{
    const QFontMetrics metrics(font());
    QString shown = m_caption;
    // This strips mnemonic marks while keeping "&&" as a literal ampersand by way of a
    // placeholder. For example, "Save && &Close" becomes "Save & Close".
    shown.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&'));
    shown.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    // This adds 12 pixels each side for width and 6 above and below for height.
    int width = metrics.horizontalAdvance(shown) + 2 * 12;
    int height = metrics.height() + 2 * 6;
    // An icon above or below adds height; otherwise it adds width. A 16-pixel icon on the left
    // adds 24 to the width and makes the height at least 30.
    if (!m_icon.isNull()) {
        if (m_iconAlign == 3 || m_iconAlign == 4)
            height += m_iconSize + 4;
        else
            width += m_iconSize + 8;
        height = std::max(height, m_iconSize + 2 * 7);
    }
    // The height is at least 25, and neither side drops below minimumSizeHint.
    return QSize(width, std::max(height, 25)).expandedTo(minimumSizeHint());
}

QSize StyleButton::minimumSizeHint() const
{
    // This is the minimum size the constructor set to 300 twips each way.
    return minimumSize();
}

} // namespace qiv
