// A balloon tip of our own: title, icon and text in a rounded box that points at its control.
#pragma once

#include <QColor>
#include <QIcon>
#include <QPointer>
#include <QWidget>

class QPainterPath;

namespace qiv {

// Belongs to one control and lives as its child: it shows when the pointer
// rests on the control, hides when the pointer leaves or a button is
// pressed, and goes with the control.
class BalloonTip : public QWidget {
    Q_OBJECT
public:
    // Style 0x40 draws the balloon with its stem; without it the tip is a
    // plain box.
    BalloonTip(QWidget *control, int style);
    ~BalloonTip() override;

    QWidget *control() const { return m_control; }
    int tipStyle() const { return m_style; }

    QString text() const { return m_text; }
    void setText(const QString &text);
    // Icon 0 none, 1 information, 2 warning, 3 error; shown only with a title.
    QString title() const { return m_title; }
    int titleIcon() const { return m_icon; }
    void setTitle(const QString &title, int icon);
    // Centred: the stem points at the middle of the control's lower edge
    // rather than at the pointer.
    bool centred() const { return m_centred; }
    void setCentred(bool centred) { m_centred = centred; }
    QColor backColor() const { return m_back; }
    void setBackColor(const QColor &color);
    QColor textColor() const { return m_fore; }
    void setTextColor(const QColor &color);

    // Shows the tip pointing at the given global position (or at the control
    // when centred).
    void popUp(const QPoint &pointer);

    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    struct Layout;
    Layout layout() const;
    QPainterPath outline() const;

    QPointer<QWidget> m_control;
    int m_style;
    QString m_text;
    QString m_title;
    int m_icon = 0;
    bool m_centred = false;
    QColor m_back;
    QColor m_fore;
    // Where the stem meets the box: at the top, or at the bottom when the
    // box had to go above the point.
    bool m_stemAtBottom = false;
    int m_stemX = 20;
};

} // namespace qiv
