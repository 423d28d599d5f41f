// The system's second own push button: seven looks, three palettes, access key, default and cancel roles.
#pragma once

#include "controls/skin_button_painter.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

class QShortcut;

namespace qiv {

// Windows create it in code, set its properties and connect Click:
//
//     auto *ok = new SkinButton(u"OK"_s, this);
//     ok->setButtonType(3);
//     ok->setDefault(true);
//     connect(ok, &SkinButton::Click, this, [this] { ... });
//
// ButtonType picks the look: 1 classic, 2 standard (the default), 3 XP,
// 4 office, 5 bold flat, 6 soft, 7 thin. ColorScheme picks the palette: 1
// the desktop's colours (the default), 2 derived from BackColor and
// ForeColor, 3 a fixed grey. Looks 1, 3, 4 and 5 give the button a shaped
// window (its mask).
//
// The caption is one line; its "&" gives the access key (Alt with the
// letter clicks the button). A Default button answers Enter and a Cancel
// button Escape anywhere in its window where the focused control leaves
// the key unused; at most one button of a window holds each role. Enter on
// a focused button clicks that button, which then shows as the default.
class SkinButton : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor BackColor READ backColor WRITE setBackColor)
    Q_PROPERTY(QColor ForeColor READ foreColor WRITE setForeColor)
    Q_PROPERTY(int ButtonType READ buttonType WRITE setButtonType)
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)
    Q_PROPERTY(bool Enabled READ isEnabled WRITE setEnabled)
    Q_PROPERTY(QFont Font READ font WRITE setFont)
    Q_PROPERTY(int ColorScheme READ colorScheme WRITE setColorScheme)
    Q_PROPERTY(bool ShowFocusRect READ showFocusRect WRITE setShowFocusRect)
    Q_PROPERTY(bool Default READ isDefault WRITE setDefault)
    Q_PROPERTY(bool Cancel READ isCancel WRITE setCancel)

public:
    explicit SkinButton(QWidget *parent = nullptr);
    explicit SkinButton(const QString &caption, QWidget *parent = nullptr);
    ~SkinButton() override;

    // Follow the desktop's button face and button text until set; an
    // invalid QColor makes them follow the desktop again.
    QColor backColor() const;
    void setBackColor(const QColor &color);
    QColor foreColor() const;
    void setForeColor(const QColor &color);

    int buttonType() const { return m_buttonType; }
    void setButtonType(int type);
    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);
    int colorScheme() const { return m_colorScheme; }
    void setColorScheme(int scheme);
    bool showFocusRect() const { return m_showFocusRect; }
    void setShowFocusRect(bool show);

    bool isDefault() const { return m_default; }
    void setDefault(bool isDefault);
    bool isCancel() const { return m_cancel; }
    void setCancel(bool isCancel);

    // The lower-case access key the caption gives, or a null QChar.
    QChar accessKey() const { return m_accessKey; }
    // The six colours the button draws with now.
    SkinColors colors() const;
    SkinState drawnState() const { return m_state; }
    bool displaysAsDefault() const;

    QSize sizeHint() const override;

Q_SIGNALS:
    void Click();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void redraw(SkinState state);
    void clickHandling();
    void applyRegion();
    void watchWindow();
    void takeRoleFromSiblings(bool cancelRole);

    QColor m_backColor;
    QColor m_foreColor;
    int m_buttonType = 2;
    QString m_caption;
    int m_colorScheme = 1;
    bool m_showFocusRect = true;
    bool m_default = false;
    bool m_cancel = false;

    QChar m_accessKey;
    QShortcut *m_accessShortcut = nullptr;
    // Cut in the destructor: ~QWidget moves the focus, and the signal must not
    // reach a button whose own part is already gone.
    QMetaObject::Connection m_focusWatch;
    SkinState m_state = SkinState::Normal;
    bool m_focused = false;
    Qt::MouseButton m_lastButton = Qt::LeftButton;
    int m_lastKey = 0;
    // The window whose Enter and Escape this button listens to.
    QPointer<QWidget> m_watchedWindow;
};

// The access key of a caption, lower case, or a null QChar: the character
// after the first "&"; after a doubled "&&" the character after the next
// single "&" instead.
QChar SkinAccessKey(const QString &caption);

} // namespace qiv
