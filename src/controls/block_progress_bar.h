// The system's progress bar: blocks or a continuous bar, a marquee, and a percentage.
#pragma once

#include "controls/block_progress_draw.h"

#include <QWidget>

namespace qiv {

// Windows set Max and Value as their work advances:
//
//     bar->setMax(documentCount);
//     bar->setValue(done);    // redraws at once
//
// Value and ShowText redraw at once; Min, Max, Orientation, Scrolling,
// Color and Font only store and show at the next redraw (the next Value,
// a repaint, or DrawProgressBar). A new bar is horizontal, with gaps,
// without text, Max 100, in the desktop's highlight colour and Tahoma 8.
class BlockProgressBar : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor Color READ color WRITE setColor)
    Q_PROPERTY(int Max READ maximum WRITE setMax)
    Q_PROPERTY(int Min READ minimum WRITE setMin)
    Q_PROPERTY(int Orientation READ orientation WRITE setOrientation)
    Q_PROPERTY(int Scrolling READ scrolling WRITE setScrolling)
    Q_PROPERTY(bool ShowText READ showText WRITE setShowText)
    Q_PROPERTY(int Value READ value WRITE setValue)
    Q_PROPERTY(QFont Font READ font WRITE setFont)

public:
    explicit BlockProgressBar(QWidget *parent = nullptr);

    QColor color() const { return m_look.color; }
    void setColor(const QColor &color) { m_look.color = color; }
    qint32 maximum() const { return m_max; }
    void setMax(qint32 max) { m_max = max; }
    qint32 minimum() const { return m_min; }
    void setMin(qint32 min) { m_min = min; }
    int orientation() const { return m_look.orientation; }
    void setOrientation(int orientation) { m_look.orientation = orientation; }
    int scrolling() const { return m_look.scrolling; }
    void setScrolling(int scrolling) { m_look.scrolling = scrolling; }
    bool showText() const { return m_look.showText; }
    void setShowText(bool show);
    qint32 value() const { return m_value; }
    void setValue(qint32 value);

    // Draws the whole control again from its properties.
    void DrawProgressBar();

    // The picture last drawn, and the fill fraction it was drawn at.
    const QImage &picture() const { return m_picture; }
    double fraction() const { return m_fraction; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void render();

    ProgressLook m_look;
    qint32 m_max = 100;
    qint32 m_min = 0;
    qint32 m_value = 0;
    double m_fraction = 0;
    QImage m_picture;
};

} // namespace qiv
