// The own push button's states from the pointer, the mouse buttons, the space key and the focus.
#include "controls/style_button.h"

#include <QEnterEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace qiv {

void StyleButton::setVisualState(ButtonState state)
{
    m_state = state;
    update();
}

void StyleButton::click()
{
    if (m_buttonType == 1)
        m_value = !m_value;
    setVisualState(ButtonState::Hot);
    Q_EMIT Click();
}

// One MouseEnter as the pointer comes in and one MouseLeave as it goes,
// however often it moves in between.
void StyleButton::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    if (m_pointerInside || !isEnabled())
        return;
    m_pointerInside = true;
    setVisualState(ButtonState::Hot);
    Q_EMIT MouseEnter();
}

void StyleButton::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    if (!m_pointerInside)
        return;
    m_pointerInside = false;
    setVisualState(ButtonState::Normal);
    Q_EMIT MouseLeave();
}

// A double click arrives here as its second press, and its release clicks again.
void StyleButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        setVisualState(ButtonState::Pressed);
}

void StyleButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (!rect().contains(event->position().toPoint())) {
        // Let go away from the button: no click, and no pressed look left behind.
        setVisualState(m_pointerInside ? ButtonState::Hot : ButtonState::Normal);
        return;
    }
    setVisualState(m_buttonType == 1 && !m_value ? ButtonState::Pressed : ButtonState::Hot);
    click();
}

void StyleButton::keyPressEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Space) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Holding the key down clicks once, not once per repeat.
    if (event->isAutoRepeat())
        return;
    m_spaceDown = true;
    setVisualState(ButtonState::Pressed);
    click();
}

void StyleButton::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Space) {
        QWidget::keyReleaseEvent(event);
        return;
    }
    if (event->isAutoRepeat() || !m_spaceDown)
        return;
    m_spaceDown = false;
    // The click came with the key going down, so the release only lifts the face.
    setVisualState(ButtonState::Hot);
}

void StyleButton::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    m_focused = true;
    update();
}

void StyleButton::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    m_focused = false;
    if (m_spaceDown) {
        // The key's release goes elsewhere now; do not leave the face down.
        m_spaceDown = false;
        m_state = m_pointerInside ? ButtonState::Hot : ButtonState::Normal;
    }
    update();
}

} // namespace qiv
