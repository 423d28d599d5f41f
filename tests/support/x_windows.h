// What the X server and its window manager say of the program's windows, and a click that goes through the server.
#pragma once

#include <QList>
#include <QPoint>
#include <Qt>

#include <cstdint>

class QWidget;

namespace qiv::test::x {

// The shown client windows, bottom first, as the window manager stacks them
// (_NET_CLIENT_LIST_STACKING).
QList<std::uint32_t> stacking();
// Whether the window manager stacks `upper` above `lower`; false when either
// is not in its list.
bool isStackedAbove(const QWidget *upper, const QWidget *lower);
// The window the window's WM_TRANSIENT_FOR names, or 0.
std::uint32_t transientFor(const QWidget *window);
// The X window of a shown top-level widget.
std::uint32_t windowOf(const QWidget *window);
// The window the window manager made active (_NET_ACTIVE_WINDOW), or 0.
std::uint32_t activeWindow();

// A left click at this point of the screen, made by the server's test
// extension: the window manager sees it as a person's click, and does with
// it what its bindings say (focus and raise the window under it).
void click(QPoint global);

// A press and release of the key (Return, Escape, Space) made by the server's test
// extension: it goes where the keyboard's focus is, as a person's key does,
// whichever window the program meant it for. False when the server's
// keyboard has no such key.
bool pressKey(Qt::Key key);

// Waits until the window is on the screen in its frame and the window
// manager made it the active one; false when it does not within the limit.
bool shownAndActive(const QWidget *window);
// Waits until the window is shown and active (as shownAndActive) with the
// focus widget holding the keyboard, and both hold over a few turns of the
// events: the window manager may still be going through activations asked
// of it before. A key pressed then goes to that widget.
bool keepsTheKeyboard(const QWidget *window, const QWidget *focus);
// Waits until the window manager has let the window go: it is no longer
// among the windows it stacks.
bool goneFromTheScreen(std::uint32_t window);

} // namespace qiv::test::x
