// The second own push button's properties, access key, Default and Cancel roles, and its picture.
#include "controls/skin_button.h"

#include "controls/button_regions.h"
#include "controls/system_colors.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QShortcut>

namespace qiv {

// Draws a push button of its own and gives it the roles of a dialog button. The constructor sets
// up an Alt access-key shortcut and a focus watch, each setter stores its property and repaints,
// and paintEvent packs the current state into a SkinPaintInput that DrawSkinButton turns into one
// image. SkinAccessKey reads the caption's mark, and setCaption makes it the shortcut's key. The
// Default and Cancel roles work through an event filter on the top-level window, which watchWindow
// moves whenever the parent changes or the button shows, while takeRoleFromSiblings keeps each
// role on one button per window.
QChar SkinAccessKey(const QString &caption)
{
    const qsizetype n = caption.size();
    const qsizetype first = caption.indexOf(QLatin1Char('&'));
    // There is no key when the caption has at most one character, has no mark, or ends with its
    // first mark: for "Save&", n is 5 and first is 4, which is n - 1.
    if (n <= 1 || first < 0 || first >= n - 1)
        return {};
    const QChar key = caption.at(first + 1);
    if (key != QLatin1Char('&'))
        return key.toLower();
    // A doubled mark shows an "&"; the search goes on once after the pair.
    const qsizetype next = caption.indexOf(QLatin1Char('&'), first + 2);
    // A second pair, or a mark that ends the caption, gives no key. "A&&B&C" gives 'c', but
    // "A&&B&&C" and "A&&B&" give none.
    if (next < 0 || next + 1 >= n || caption.at(next + 1) == QLatin1Char('&'))
        return {};
    return caption.at(next + 1).toLower();
}

SkinButton::SkinButton(QWidget *parent)
    : QWidget(parent)
{
    // Both Tab and a click give the button the focus, and focusInEvent turns that into the focused
    // look.
    setFocusPolicy(Qt::StrongFocus);
    // paintEvent covers every pixel with the drawn image, so Qt need not clear the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_accessShortcut = new QShortcut(this);
    // The key works anywhere in the button's window while that window is active.
    m_accessShortcut->setContext(Qt::WindowShortcut);
    // Holding Alt with the letter clicks once, not once per repeat.
    m_accessShortcut->setAutoRepeat(false);
    connect(m_accessShortcut, &QShortcut::activated, this, [this] {
        // A hidden button ignores its key. The left button is recorded so that clickHandling
        // accepts the click.
        if (!isVisible())
            return;
        m_lastButton = Qt::LeftButton;
        clickHandling();
    });
    // Whether this button shows as the default depends on where the focus is.
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this, [this] {
        // displaysAsDefault depends on which widget holds the focus, so only a Default button has
        // to repaint when the focus moves.
        if (m_default)
            update();
    });
    // A button built with a parent hooks its window at once, and the mask fits the look at its
    // first size.
    watchWindow();
    applyRegion();
}

SkinButton::SkinButton(const QString &caption, QWidget *parent)
    : SkinButton(parent)
{
    setCaption(caption);
}

SkinButton::~SkinButton()
{
    disconnect(m_focusWatch);
}

QColor SkinButton::backColor() const
{
    return m_backColor.isValid() ? m_backColor : SystemColors::current(palette()).buttonFace;
}

void SkinButton::setBackColor(const QColor &color)
{
    m_backColor = color;
    update();
}

QColor SkinButton::foreColor() const
{
    return m_foreColor.isValid() ? m_foreColor : SystemColors::current(palette()).buttonText;
}

void SkinButton::setForeColor(const QColor &color)
{
    m_foreColor = color;
    update();
}

void SkinButton::setButtonType(int type)
{
    m_buttonType = type;
    // The mask depends on the look, so it is reshaped here, and any pressed face from the old look
    // is dropped.
    applyRegion();
    m_state = SkinState::Normal;
    update();
}

void SkinButton::setCaption(const QString &caption)
{
    m_caption = caption;
    m_accessKey = SkinAccessKey(caption);
    // Letter keys in Qt share the upper-case letter's code, so 'v' becomes Alt+Qt::Key_V. A
    // caption with no key clears the shortcut.
    if (m_accessKey.isNull())
        m_accessShortcut->setKey(QKeySequence());
    else
        m_accessShortcut->setKey(
            QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(m_accessKey.toUpper().unicode()))));
    // sizeHint measures the caption, so the layout has to ask again.
    updateGeometry();
    update();
}

void SkinButton::setColorScheme(int scheme)
{
    m_colorScheme = scheme;
    update();
}

void SkinButton::setShowFocusRect(bool show)
{
    m_showFocusRect = show;
    update();
}

void SkinButton::setDefault(bool isDefault)
{
    m_default = isDefault;
    if (isDefault)
        takeRoleFromSiblings(false);
    // The window may have changed since the filter was installed.
    watchWindow();
    update();
}

void SkinButton::setCancel(bool isCancel)
{
    m_cancel = isCancel;
    if (isCancel)
        takeRoleFromSiblings(true);
    // The cancel role does not change the picture, so nothing is repainted.
    watchWindow();
}

// A window has one default and one cancel button: taking a role takes it
// from the window's other own buttons.
void SkinButton::takeRoleFromSiblings(bool cancelRole)
{
    QWidget *top = window();
    // A button without a parent is its own window and has no siblings.
    if (top == this)
        return;
    for (SkinButton *other : top->findChildren<SkinButton *>()) {
        // findChildren also reaches buttons inside child windows, and those keep their own roles.
        if (other == this || other->window() != top)
            continue;
        if (cancelRole) {
            // Only losing the default role changes a sibling's picture, so only that case repaints
            // it.
            other->m_cancel = false;
        } else if (other->m_default) {
            other->m_default = false;
            other->update();
        }
    }
}

SkinColors SkinButton::colors() const
{
    return SkinPalette(m_colorScheme, backColor(), foreColor(), SystemColors::current(palette()));
}

bool SkinButton::displaysAsDefault() const
{
    // A focused button always shows as the default.
    if (m_focused)
        return true;
    if (!m_default)
        return false;
    const auto *focused = qobject_cast<const SkinButton *>(QApplication::focusWidget());
    // A Default button keeps the look unless another SkinButton in the same window holds the
    // focus. The focus on some other widget type, or in another window, leaves the look in place.
    return !focused || focused == this || focused->window() != window();
}

// Enter and Escape reach the window when the focused control leaves them
// unused; the window's default or cancel button answers them.
void SkinButton::watchWindow()
{
    QWidget *top = window();
    if (top == m_watchedWindow)
        return;
    if (m_watchedWindow)
        m_watchedWindow->removeEventFilter(this);
    // A parentless button is its own window and filters nothing.
    m_watchedWindow = top == this ? nullptr : top;
    if (m_watchedWindow)
        m_watchedWindow->installEventFilter(this);
}

bool SkinButton::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses on the watched window matter, and only for a button that holds a role.
    if (watched != m_watchedWindow || event->type() != QEvent::KeyPress || !(m_default || m_cancel))
        return QWidget::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    // The keypad flag is ignored so that the keypad's Enter counts, but Ctrl+Enter does not.
    const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    const bool escape = key->key() == Qt::Key_Escape;
    // For example, Escape passes on when this button is only the Default button, and so does Enter
    // on a disabled button.
    if (!plain || !((enter && m_default) || (escape && m_cancel)) || !isEnabled() || !isVisible())
        return QWidget::eventFilter(watched, event);
    m_lastButton = Qt::LeftButton;
    clickHandling();
    // Consuming the key keeps the window and any other filter from acting on it again.
    return true;
}

bool SkinButton::event(QEvent *event)
{
    // Both events can change what window() returns.
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)
        watchWindow();
    return QWidget::event(event);
}

void SkinButton::paintEvent(QPaintEvent *)
{
    SkinPaintInput in;
    in.size = size();
    in.buttonType = m_buttonType;
    in.state = m_state;
    in.enabled = isEnabled();
    in.focused = m_focused;
    in.showFocusRect = m_showFocusRect;
    in.displayAsDefault = displaysAsDefault();
    in.caption = m_caption;
    in.font = font();
    in.colors = colors();
    const QImage image = DrawSkinButton(in);
    // A button with no width or height gets a null image and draws nothing.
    if (image.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(0, 0, image);
}

void SkinButton::applyRegion()
{
    const QRegion region = skinButtonRegion(m_buttonType, width(), height());
    // A region that covers the whole rectangle removes the mask instead of setting one that cuts
    // nothing.
    if (region == QRegion(rect()))
        clearMask();
    else
        setMask(region);
}

QSize SkinButton::sizeHint() const
{
    const QFontMetrics metrics(font());
    // The text is measured without its marks, plus 24 pixels of padding, and the height is at
    // least 25. A font 13 pixels high gives 25, and one 20 pixels high gives 30.
    return { metrics.horizontalAdvance(shownCaption(m_caption)) + 24, std::max(25, metrics.height() + 10) };
}

} // namespace qiv
