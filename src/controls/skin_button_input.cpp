// The second own push button's drawn state from the mouse, the keys and the focus, and its click.
#include "controls/skin_button.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QResizeEvent>

namespace qiv {

// Turns mouse, key and focus events into the button's resting or pressed face through redraw, and
// into the Click signal through clickHandling. A press records its mouse button in m_lastButton,
// so a release of any button but the left never clicks; keys that stand for a click set it to the
// left button first. Space goes down on its press and clicks on its release, and m_lastKey
// remembers that this button saw the press. Enter clicks at once. Resize, enable and font changes
// reset the face or ask for a new size.
void SkinButton::redraw(SkinState state)
{
    if (state == m_state)
        return;
    m_state = state;
    update();
}

// Only a left button (or a key standing for one) clicks, and only while enabled.
void SkinButton::clickHandling()
{
    if (m_lastButton != Qt::LeftButton || !isEnabled())
        return;
    // The resting face is painted at once, so it already shows when the slots connected to Click
    // run.
    m_state = SkinState::Normal;
    repaint();
    Q_EMIT Click();
}

void SkinButton::mousePressEvent(QMouseEvent *event)
{
    // A right press changes neither the face nor m_lastButton.
    if (event->button() == Qt::RightButton)
        return;
    m_lastButton = event->button();
    redraw(SkinState::Pressed);
}

void SkinButton::mouseMoveEvent(QMouseEvent *event)
{
    const Qt::MouseButtons buttons = event->buttons();
    // Drags with another button, or with several buttons, leave the face as it is.
    if (buttons != Qt::NoButton && buttons != Qt::LeftButton)
        return;
    const QPoint p = event->position().toPoint();
    // The right and bottom edges themselves still count as on the button.
    const bool outside = p.x() < 0 || p.y() < 0 || p.x() > width() || p.y() > height();
    // Leaving while the button is held shows the resting face, and coming back presses it again. A
    // move with no button held inside the button changes nothing.
    if (outside)
        redraw(SkinState::Normal);
    else if (buttons == Qt::LeftButton)
        redraw(SkinState::Pressed);
}

void SkinButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton)
        return;
    redraw(SkinState::Normal);
    // A release off the button does not click.
    if (rect().contains(event->position().toPoint()))
        clickHandling();
}

void SkinButton::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (event->isAutoRepeat()) {
        // A held Space does not press again, while other repeats go on to the base class.
        if (key != Qt::Key_Space)
            QWidget::keyPressEvent(event);
        return;
    }
    switch (key) {
    case Qt::Key_Space:
        m_lastKey = key;
        m_lastButton = Qt::LeftButton;
        redraw(SkinState::Pressed);
        return;
    case Qt::Key_Down:
    case Qt::Key_Right:
        m_lastKey = key;
        // The arrows move the focus as Tab and Shift+Tab do.
        focusNextChild();
        return;
    case Qt::Key_Up:
    case Qt::Key_Left:
        m_lastKey = key;
        focusPreviousChild();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Only a plain Enter clicks; Enter with any other modifier goes on to the base class.
        if ((event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            m_lastKey = key;
            m_lastButton = Qt::LeftButton;
            clickHandling();
            return;
        }
        break;
    default:
        break;
    }
    m_lastKey = key;
    QWidget::keyPressEvent(event);
}

void SkinButton::keyReleaseEvent(QKeyEvent *event)
{
    // Only the release of a Space press this button saw clicks it.
    if (event->key() != Qt::Key_Space || event->isAutoRepeat() || m_lastKey != Qt::Key_Space) {
        QWidget::keyReleaseEvent(event);
        return;
    }
    m_lastKey = 0;
    redraw(SkinState::Normal);
    m_lastButton = Qt::LeftButton;
    clickHandling();
}

void SkinButton::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    m_focused = true;
    update();
}

void SkinButton::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    m_focused = false;
    if (m_lastKey == Qt::Key_Space) {
        // The key's release goes elsewhere now; do not leave the face down.
        m_lastKey = 0;
        m_state = SkinState::Normal;
    }
    update();
}

void SkinButton::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    applyRegion();
    // A resize drops any pressed face.
    m_state = SkinState::Normal;
    update();
}

void SkinButton::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    switch (event->type()) {
    case QEvent::EnabledChange:
        // A button disabled while pressed goes back to its resting face.
        m_state = SkinState::Normal;
        update();
        break;
    case QEvent::FontChange:
        // The size hint depends on the font.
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

} // namespace qiv
