// A balloon tip of our own: title, icon and text in a rounded box that points at its control.
#include "controls/balloon_tip.h"

#include "controls/system_colors.h"

#include <QGuiApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QStyle>

#include <algorithm>

namespace qiv {

namespace {

// When this bit is set in the style, the tip is a rounded box with a stem; without it, a plain
// rectangle with no stem height.
constexpr int kBalloonStyle = 0x40;
constexpr int kMargin = 8;
constexpr int kStemHeight = 14;
constexpr int kStemWidth = 14;
constexpr int kIconSize = 16;
constexpr int kTextWidth = 300; // longer texts wrap
// Below the pointer, so that the tip does not cover what the pointer rests on.
constexpr int kBelowPointer = 16;

// Icons 1 to 3 are information, warning and error, taking the theme's icon first and the style's
// as fallback; any other number gives a null icon, so no icon is drawn and the title is not
// indented.
QIcon iconPicture(int icon, const QStyle *style)
{
    switch (icon) {
    case 1:
        return QIcon::fromTheme(
            QStringLiteral("dialog-information"), style->standardIcon(QStyle::SP_MessageBoxInformation));
    case 2:
        return QIcon::fromTheme(QStringLiteral("dialog-warning"), style->standardIcon(QStyle::SP_MessageBoxWarning));
    case 3:
        return QIcon::fromTheme(QStringLiteral("dialog-error"), style->standardIcon(QStyle::SP_MessageBoxCritical));
    default:
        return {};
    }
}

} // namespace

// All rectangles are in widget coordinates; size adds the stem's height to the box.
struct BalloonTip::Layout {
    QRect box; // the body, without the stem
    QRect icon;
    QRect title;
    QRect text;
    QSize size;
};

// A ToolTip window that shows without taking focus, with the system's tooltip colours; the event
// filter on the control is what makes it appear.
BalloonTip::BalloonTip(QWidget *control, int style)
    : QWidget(control, Qt::ToolTip | Qt::FramelessWindowHint)
    , m_control(control)
    , m_style(style)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    const SystemColors system = SystemColors::current(palette());
    m_back = system.infoBackground;
    m_fore = system.infoText;
    if (control)
        control->installEventFilter(this);
}

BalloonTip::~BalloonTip() = default;

void BalloonTip::setText(const QString &text)
{
    m_text = text;
    update();
}

void BalloonTip::setTitle(const QString &title, int icon)
{
    m_title = title;
    m_icon = icon;
    update();
}

void BalloonTip::setBackColor(const QColor &color)
{
    m_back = color;
    update();
}

void BalloonTip::setTextColor(const QColor &color)
{
    m_fore = color;
    update();
}

// Computed afresh on each call from text, title, font, style and m_stemAtBottom. E.g. a 200-wide
// text and a 100-wide title with icon give a title width of 122, an inner width of 200 and a box
// 216 wide; with the stem on top, the box starts 14 down.
BalloonTip::Layout BalloonTip::layout() const
{
    Layout l;
    const int stem = (m_style & kBalloonStyle) ? kStemHeight : 0;
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics titleMetrics(bold);
    const QFontMetrics textMetrics(font());
    const QRect textBox
        = textMetrics.boundingRect(QRect(0, 0, kTextWidth, 10000), Qt::TextWordWrap | Qt::TextExpandTabs, m_text);

    int titleWidth = 0;
    int titleHeight = 0;
    // An icon is drawn only next to a title.
    const bool withIcon = !m_title.isEmpty() && !iconPicture(m_icon, style()).isNull();
    if (!m_title.isEmpty()) {
        titleWidth = titleMetrics.horizontalAdvance(m_title) + (withIcon ? kIconSize + 6 : 0);
        titleHeight = std::max(titleMetrics.height(), withIcon ? kIconSize : 0);
    }
    const int inner = std::max(titleWidth, textBox.width());
    const int gap = m_title.isEmpty() ? 0 : 6;
    const int boxTop = m_stemAtBottom ? 0 : stem;
    l.box = QRect(0, boxTop, inner + 2 * kMargin, titleHeight + gap + textBox.height() + 2 * kMargin);
    const int left = kMargin;
    const int top = boxTop + kMargin;
    if (withIcon)
        l.icon = QRect(left, top + (titleHeight - kIconSize) / 2, kIconSize, kIconSize);
    l.title = QRect(left + (withIcon ? kIconSize + 6 : 0), top, inner, titleHeight);
    l.text = QRect(left, top + titleHeight + gap, inner, textBox.height());
    l.size = QSize(l.box.width(), l.box.height() + stem);
    return l;
}

QSize BalloonTip::sizeHint() const
{
    return layout().size;
}

// The half-pixel inset keeps the one-pixel pen inside the widget. The stem is a triangle from the
// box edge to the widget edge at m_stemX, united with the box so no line separates them.
QPainterPath BalloonTip::outline() const
{
    const Layout l = layout();
    QPainterPath path;
    if (!(m_style & kBalloonStyle)) {
        path.addRect(QRectF(l.box).adjusted(0.5, 0.5, -0.5, -0.5));
        return path;
    }
    path.addRoundedRect(QRectF(l.box).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    QPainterPath stem;
    const qreal x = m_stemX;
    if (m_stemAtBottom) {
        const qreal y = l.box.bottom() - 1;
        stem.moveTo(x, y);
        stem.lineTo(x + kStemWidth, y);
        stem.lineTo(x, l.size.height() - 0.5);
    } else {
        const qreal y = l.box.top() + 1;
        stem.moveTo(x, y);
        stem.lineTo(x + kStemWidth, y);
        stem.lineTo(x, 0.5);
    }
    stem.closeSubpath();
    return path.united(stem);
}

// The anchor is below the pointer, or at the middle of the control's bottom edge when centred;
// with no screen found, a 4000-pixel square around the anchor stands in for its area.
void BalloonTip::popUp(const QPoint &pointer)
{
    QPoint anchor = pointer + QPoint(0, kBelowPointer);
    if (m_centred && m_control)
        anchor = m_control->mapToGlobal(QPoint(m_control->width() / 2, m_control->height()));
    const QScreen *screen = QGuiApplication::screenAt(anchor);
    const QRect area = screen ? screen->availableGeometry() : QRect(anchor - QPoint(2000, 2000), QSize(4000, 4000));

    m_stemAtBottom = false;
    QSize size = layout().size;
    // The tip goes above the anchor only when it does not fit below and does fit above; the layout
    // is then redone with the stem at the bottom.
    if (anchor.y() + size.height() > area.bottom() && anchor.y() - size.height() >= area.top()) {
        m_stemAtBottom = true;
        size = layout().size;
    }
    // The tip starts 20 pixels left of the anchor, kept on the screen. The stem sits at the
    // anchor's offset, kept 10 pixels from each edge clear of the corners; e.g. anchor x 25 and
    // screen left 0 give x 5 and stem 20.
    int x = std::clamp(anchor.x() - 20, area.left(), std::max(area.left(), area.right() - size.width()));
    m_stemX = std::clamp(anchor.x() - x, 10, std::max(10, size.width() - kStemWidth - 10));
    const int y = m_stemAtBottom ? anchor.y() - size.height() : anchor.y();

    resize(size);
    move(x, y);
    // The mask cuts the widget to the outline, so the area outside the rounded corners and around
    // the stem shows nothing.
    setMask(QRegion(outline().toFillPolygon().toPolygon()));
    show();
    raise();
}

// The control's tooltip event is consumed, so no standard tooltip appears as well; leaving,
// hiding, clicks, the wheel and deactivation hide the tip, and those events still go on to the
// base filter.
bool BalloonTip::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_control) {
        switch (event->type()) {
        case QEvent::ToolTip:
            popUp(static_cast<QHelpEvent *>(event)->globalPos());
            return true;
        case QEvent::Leave:
        case QEvent::Hide:
        case QEvent::MouseButtonPress:
        case QEvent::Wheel:
        case QEvent::WindowDeactivate:
            hide();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The whole rectangle is filled and the mask clips it to the outline; antialiasing is on only for
// the outline, not for the icon or text.
void BalloonTip::paintEvent(QPaintEvent *)
{
    const Layout l = layout();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), m_back);
    painter.setPen(m_fore);
    painter.setBrush(m_back);
    painter.drawPath(outline());
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (!l.icon.isNull())
        iconPicture(m_icon, style()).paint(&painter, l.icon);
    if (!m_title.isEmpty()) {
        QFont bold = font();
        bold.setBold(true);
        painter.setFont(bold);
        painter.drawText(l.title, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_title);
    }
    painter.setFont(font());
    painter.drawText(l.text, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextExpandTabs, m_text);
}

} // namespace qiv
