// The system's progress bar as a widget: its properties, its redraws and its bevelled shape.
#include "controls/block_progress_bar.h"

#include "controls/button_regions.h"
#include "controls/system_colors.h"

#include <QEvent>
#include <QPainter>

namespace qiv {

BlockProgressBar::BlockProgressBar(QWidget *parent)
    : QWidget(parent)
{
    // The bar's picture covers every pixel, so Qt need not clear the background before each paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_look.color = SystemColors::current(palette()).highlight;
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    m_look.font = font();
    // Draws a first picture at the construction size, so picture() holds one before the widget is
    // ever shown.
    render();
}

void BlockProgressBar::setShowText(bool show)
{
    m_look.showText = show;
    DrawProgressBar();
}

void BlockProgressBar::setValue(qint32 value)
{
    m_value = value;
    DrawProgressBar();
}

void BlockProgressBar::DrawProgressBar()
{
    render();
    update();
}

void BlockProgressBar::render()
{
    // The stored fraction goes back in, so a bar whose Max equals its Min keeps drawing its last
    // fill.
    m_fraction = ProgressFraction(m_value, m_min, m_max, m_fraction);
    m_picture = DrawBlockProgress(size(), m_look, m_fraction);
}

void BlockProgressBar::paintEvent(QPaintEvent *)
{
    // Each paint draws again from the current properties, which is how Min, Max, Color and the
    // other stored values reach the screen.
    render();
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(0, 0, m_picture);
}

void BlockProgressBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Below four pixels on a side, the corner cuts of two pixels each would meet or overlap, so
    // the bar is left as a full rectangle.
    if (width() < 4 || height() < 4)
        clearMask();
    else
        setMask(ClippedCornersRegion(width(), height()));
}

// The font shows at the next redraw, as the other looks do.
void BlockProgressBar::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        m_look.font = font();
}

QSize BlockProgressBar::sizeHint() const
{
    return { 200, 20 };
}

} // namespace qiv
