// The system's own push button: eleven looks, four states, an icon, and a check-button mode.
#pragma once

#include "controls/button_face.h"

#include <QColor>
#include <QIcon>
#include <QWidget>

namespace qiv {

// Windows create it in code, set its properties and connect Click.
//
// Style picks the look: 0 raised, 1 soft, 2 flat until hot, 3 etched,
// 4 office, 5 framed, 6 the desktop style's own button (falling back to
// NonThemeStyle where that cannot be drawn), 7 soft bevel, 8 shadowed,
// 9 glass, 10 skinned. Styles 5, 7, 8, 9 and 10 give the button a shaped
// window (its mask).
//
// IconAlign and CaptionAlign: 0 centre, 1 left, 2 right, 3 top, 4 bottom.
// A new button has the defaults its stored descriptions always fell back
// to: Style 3, Caption "StyleButton", IconAlign 1, IconSize 16, CaptionAlign
// 2 (right), NonThemeStyle 5, ButtonType 0 (push button). A window wanting a
// centred caption sets CaptionAlign 0.
//
// The colour properties follow the desktop's colours (button face,
// highlight, button text) until they are set; setting an invalid QColor
// makes one follow the desktop again. They are drawn only while
// UseCustomColors is true. The caption is one line; "&" marks the letter
// underlined, as in "&New Database".
//
// ToolTip is QWidget's own toolTip. The button shows it itself, with
// ToolTipTitle in bold above it.
class StyleButton : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int Style READ buttonStyle WRITE setStyle)
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)
    Q_PROPERTY(QIcon Icon READ icon WRITE setIcon)
    Q_PROPERTY(int IconAlign READ iconAlign WRITE setIconAlign)
    Q_PROPERTY(int IconSize READ iconSize WRITE setIconSize)
    Q_PROPERTY(int CaptionAlign READ captionAlign WRITE setCaptionAlign)
    Q_PROPERTY(int NonThemeStyle READ nonThemeStyle WRITE setNonThemeStyle)
    Q_PROPERTY(bool Enabled READ isEnabled WRITE setEnabled)
    Q_PROPERTY(bool ShowFocus READ showFocus WRITE setShowFocus)
    Q_PROPERTY(bool UseCustomColors READ useCustomColors WRITE setUseCustomColors)
    Q_PROPERTY(QColor BackColor READ backColor WRITE setBackColor)
    Q_PROPERTY(QColor HighlightColor READ highlightColor WRITE setHighlightColor)
    Q_PROPERTY(QColor FontColor READ fontColor WRITE setFontColor)
    Q_PROPERTY(QColor FontHighlightColor READ fontHighlightColor WRITE setFontHighlightColor)
    Q_PROPERTY(QString ToolTip READ toolTip WRITE setToolTip)
    Q_PROPERTY(QString ToolTipTitle READ toolTipTitle WRITE setToolTipTitle)
    Q_PROPERTY(int ToolTipIcon READ toolTipIcon WRITE setToolTipIcon)
    Q_PROPERTY(int ToolTipType READ toolTipType WRITE setToolTipType)
    Q_PROPERTY(QColor ToolTipBackColor READ toolTipBackColor WRITE setToolTipBackColor)
    Q_PROPERTY(QColor ToolTipForeColor READ toolTipForeColor WRITE setToolTipForeColor)
    Q_PROPERTY(QFont Font READ font WRITE setFont)
    Q_PROPERTY(int ButtonType READ buttonType WRITE setButtonType)
    Q_PROPERTY(bool Value READ value WRITE setValue)
    Q_PROPERTY(QString Version READ version CONSTANT)

public:
    explicit StyleButton(QWidget *parent = nullptr);
    explicit StyleButton(const QString &caption, QWidget *parent = nullptr);
    ~StyleButton() override;

    // QWidget::style() keeps its meaning; the look's number is buttonStyle().
    using QWidget::setStyle;
    int buttonStyle() const { return m_style; }
    void setStyle(int style);

    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);
    // The font the caption is drawn in: the button's own, made smaller when
    // the caption would not show whole in the room it has.
    QFont captionFont() const;
    QIcon icon() const { return m_icon; }
    void setIcon(const QIcon &icon);
    int iconAlign() const { return m_iconAlign; }
    void setIconAlign(int align);
    int iconSize() const { return m_iconSize; }
    void setIconSize(int size);
    int captionAlign() const { return m_captionAlign; }
    void setCaptionAlign(int align);
    int nonThemeStyle() const { return m_nonThemeStyle; }
    void setNonThemeStyle(int style);

    bool showFocus() const { return m_showFocus; }
    void setShowFocus(bool show);
    bool useCustomColors() const { return m_useCustomColors; }
    void setUseCustomColors(bool use);
    QColor backColor() const;
    void setBackColor(const QColor &color);
    QColor highlightColor() const;
    void setHighlightColor(const QColor &color);
    QColor fontColor() const;
    void setFontColor(const QColor &color);
    QColor fontHighlightColor() const;
    void setFontHighlightColor(const QColor &color);

    QString toolTipTitle() const { return m_toolTipTitle; }
    void setToolTipTitle(const QString &title) { m_toolTipTitle = title; }
    int toolTipIcon() const { return m_toolTipIcon; }
    void setToolTipIcon(int icon) { m_toolTipIcon = icon; }
    int toolTipType() const { return m_toolTipType; }
    void setToolTipType(int type) { m_toolTipType = type; }
    QColor toolTipBackColor() const;
    void setToolTipBackColor(const QColor &color) { m_toolTipBackColor = color; }
    QColor toolTipForeColor() const;
    void setToolTipForeColor(const QColor &color) { m_toolTipForeColor = color; }

    // 0 push button, 1 check button.
    int buttonType() const { return m_buttonType; }
    void setButtonType(int type);
    // The checked state of a check button.
    bool value() const { return m_value; }
    void setValue(bool value);

    QString version() const { return QStringLiteral("3.0"); }

    // The state the button's events have left it in (before a checked check
    // button or a disabled button overrides it in the drawing).
    ButtonState visualState() const { return m_state; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void Click();
    void MouseEnter();
    void MouseLeave();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void setVisualState(ButtonState state);
    void click();
    void applyRegion();
    void layoutChanged();
    void fallBackFromTheme();
    bool showToolTip(const QPoint &globalPos);

    int m_style = 3;
    QString m_caption = QStringLiteral("StyleButton");
    QIcon m_icon;
    int m_iconAlign = 1;
    int m_iconSize = 16;
    int m_captionAlign = 2;
    int m_nonThemeStyle = 5;
    bool m_showFocus = false;
    bool m_useCustomColors = false;
    // Invalid while the colour follows the desktop's.
    QColor m_backColor;
    QColor m_highlightColor;
    QColor m_fontColor;
    QColor m_fontHighlightColor;
    QColor m_toolTipBackColor;
    QColor m_toolTipForeColor;
    QString m_toolTipTitle;
    int m_toolTipIcon = 0;
    int m_toolTipType = 1;
    int m_buttonType = 0;
    bool m_value = false;

    ButtonState m_state = ButtonState::Normal;
    bool m_focused = false;
    bool m_pointerInside = false;
    bool m_spaceDown = false;
    // The surface's background colour: each paint starts by clearing to it.
    QColor m_background;
};

// A dialog's push button: named, placed by its twips, its caption centred.
StyleButton *makeCaptionButton(
    QWidget *parent, const QString &name, const QString &caption, int left, int top, int width, int height = 375);

} // namespace qiv
