// Placing a window inside the screen's available area when it first opens.
#include "shell/window_placement.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace qiv::windows {
namespace {

QMargins frameMargins(const QWidget *window)
{
    const QRect frame = window->frameGeometry();
    const QRect inner = window->geometry();
    return { inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
        frame.bottom() - inner.bottom() };
}

// A window that has not been shown yet may have no frame the window system
// told of; the frame of a window already open stands in for it, so that the
// title bar counts when the window is placed.
QMargins expectedFrame(const QWidget *window)
{
    if (const QMargins own = frameMargins(window);
        !own.isNull() || window->windowFlags().testFlag(Qt::FramelessWindowHint))
        return own;
    for (const QWidget *other : QApplication::topLevelWidgets()) {
        if (other == window || !other->isVisible() || other->windowFlags().testFlag(Qt::FramelessWindowHint))
            continue;
        if (const QMargins margins = frameMargins(other); !margins.isNull())
            return margins;
    }
    return {};
}

int placedAlong(int start, int length, int areaStart, int areaLength)
{
    if (length >= areaLength)
        return areaStart;
    return std::clamp(start, areaStart, areaStart + areaLength - length);
}

} // namespace

QPoint placedInside(const QRect &frame, const QRect &available)
{
    return { placedAlong(frame.left(), frame.width(), available.left(), available.width()),
        placedAlong(frame.top(), frame.height(), available.top(), available.height()) };
}

void placeOnScreen(QWidget *window)
{
    // The window system fits a maximised or full-screen window to the screen itself.
    if (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const QMargins margins = expectedFrame(window);
    QRect frame = window->geometry().marginsAdded(margins);
    if (!window->testAttribute(Qt::WA_Moved))
        frame.moveCenter(available.center());
    const QPoint corner = placedInside(frame, available);
    // A window's position is that of its frame.
    if (corner != window->frameGeometry().topLeft() || !window->testAttribute(Qt::WA_Moved))
        window->move(corner);
    // A window manager frames a window only once it is on the screen: until
    // then the move above places the window's inside at the corner and its
    // title bar above it. The window system is asked to put the frame there.
    if (frameMargins(window).isNull() && !window->windowFlags().testFlag(Qt::FramelessWindowHint))
        if (QWindow *handle = window->windowHandle())
            handle->setFramePosition(corner);
}

} // namespace qiv::windows
