// Reading the window manager's properties and sending input through the X server's test extension.
#include "support/x_windows.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace qiv::test::x {
namespace {

// The xcb connection Qt itself uses, taken from its X11 native interface. It is null when the
// application runs on another platform, and each caller then returns an empty result, false, or
// nothing.
xcb_connection_t *connection()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// Takes the root of the first screen in the setup. The test display is started with one screen, so
// that is where the window manager keeps its root properties.
xcb_window_t root(xcb_connection_t *c)
{
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

// Interns with only_if_exists set to 0, so a name the server does not know yet is created rather
// than failing. A failed request gives XCB_ATOM_NONE. xcb allocates the reply with malloc, hence
// std::free as the deleter.
xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::uint16_t(strlen(name)), name), nullptr), &std::free);
    return reply ? reply->atom : XCB_ATOM_NONE;
}

// The window-id values of a property (WINDOW or ATOM type, 32-bit items).
QList<std::uint32_t> windowsIn(xcb_window_t window, const char *property, xcb_atom_t type)
{
    QList<std::uint32_t> out;
    xcb_connection_t *c = connection();
    if (!c)
        return out;
    const xcb_atom_t name = atom(c, property);
    // Reads from offset 0 up to 4096 32-bit units without deleting the property. A property of
    // another type, or one the window does not have, comes back with no value, so the list stays
    // empty.
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, name, type, 0, 4096), nullptr), &std::free);
    if (!reply || reply->format != 32)
        return out;
    const auto *values = static_cast<const std::uint32_t *>(xcb_get_property_value(reply.get()));
    // The length is in bytes: a 12-byte value holds three ids.
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    for (int i = 0; i < count; ++i)
        out.append(values[i]);
    return out;
}

// The point is relative to the root window and only moves the pointer for motion events; key and
// button events leave it at its default.
void fake(xcb_connection_t *c, std::uint8_t type, std::uint8_t detail, QPoint at = {})
{
    xcb_test_fake_input(c, type, detail, XCB_CURRENT_TIME, root(c), std::int16_t(at.x()), std::int16_t(at.y()), 0);
}

// The key code the server's keyboard map gives a key symbol, or 0.
xcb_keycode_t keycodeOf(xcb_connection_t *c, xcb_keysym_t symbol)
{
    const xcb_setup_t *setup = xcb_get_setup(c);
    // Asks for the whole map at once, from min_keycode to max_keycode.
    const int codes = setup->max_keycode - setup->min_keycode + 1;
    const std::unique_ptr<xcb_get_keyboard_mapping_reply_t, decltype(&std::free)> map(
        xcb_get_keyboard_mapping_reply(
            c, xcb_get_keyboard_mapping(c, setup->min_keycode, std::uint8_t(codes)), nullptr),
        &std::free);
    // A width of zero would divide by zero below.
    if (!map || map->keysyms_per_keycode == 0)
        return 0;
    const xcb_keysym_t *symbols = xcb_get_keyboard_mapping_keysyms(map.get());
    const int count = xcb_get_keyboard_mapping_keysyms_length(map.get());
    // Symbols come in rows of keysyms_per_keycode per code, so index i belongs to min_keycode + i
    // / width. With min 8 and width 7, index 15 is code 10. The first code whose row holds the
    // symbol, in any column, is returned.
    for (int i = 0; i < count; ++i)
        if (symbols[i] == symbol)
            return xcb_keycode_t(setup->min_keycode + i / map->keysyms_per_keycode);
    return 0;
}

} // namespace

std::uint32_t windowOf(const QWidget *window)
{
    // A null widget gives 0, which no list of the window manager contains.
    return window ? std::uint32_t(window->winId()) : 0;
}

QList<std::uint32_t> stacking()
{
    xcb_connection_t *c = connection();
    return c ? windowsIn(root(c), "_NET_CLIENT_LIST_STACKING", XCB_ATOM_WINDOW) : QList<std::uint32_t>();
}

bool isStackedAbove(const QWidget *upper, const QWidget *lower)
{
    const QList<std::uint32_t> order = stacking();
    // The list is bottom first, so the larger index is the higher window. A widget absent from the
    // list gives -1 and so false.
    const qsizetype up = order.indexOf(windowOf(upper));
    const qsizetype down = order.indexOf(windowOf(lower));
    return up >= 0 && down >= 0 && up > down;
}

std::uint32_t transientFor(const QWidget *window)
{
    // A null widget asks window 0, whose request fails and gives 0 here.
    const QList<std::uint32_t> owner = windowsIn(windowOf(window), "WM_TRANSIENT_FOR", XCB_ATOM_WINDOW);
    return owner.isEmpty() ? 0 : owner.front();
}

std::uint32_t activeWindow()
{
    xcb_connection_t *c = connection();
    const QList<std::uint32_t> active
        = c ? windowsIn(root(c), "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW) : QList<std::uint32_t>();
    return active.isEmpty() ? 0 : active.front();
}

bool pressKey(Qt::Key key)
{
    // The X key symbols of the keys the tests press.
    const xcb_keysym_t symbol = key == Qt::Key_Return ? 0xff0d
        : key == Qt::Key_Escape                        ? 0xff1b
        : key == Qt::Key_Space                         ? 0x0020
                                                       : 0;
    xcb_connection_t *c = connection();
    const xcb_keycode_t code = c && symbol ? keycodeOf(c, symbol) : 0;
    if (code == 0)
        return false;
    // Press and release go out together and are flushed at once, so the key does not stay held
    // down.
    fake(c, XCB_KEY_PRESS, code);
    fake(c, XCB_KEY_RELEASE, code);
    xcb_flush(c);
    return true;
}

bool shownAndActive(const QWidget *shown)
{
    // The QPointer turns null if the widget is deleted during the wait. The condition then reads
    // false instead of touching a dead widget. A frame geometry that differs from the geometry
    // shows the window manager has framed it.
    const QPointer<const QWidget> window(shown);
    return QTest::qWaitFor([&window] {
        return window && window->isVisible() && window->frameGeometry() != window->geometry()
            && activeWindow() == windowOf(window);
    });
}

bool keepsTheKeyboard(const QWidget *window, const QWidget *focus)
{
    const QPointer<const QWidget> shown(window);
    int steady = 0;
    return shownAndActive(window) && QTest::qWaitFor([&] {
        const bool holds = shown && activeWindow() == windowOf(shown) && QApplication::focusWidget() == focus;
        // Counts polls in a row where all three conditions hold; any miss starts again. For
        // example: hold, hold, miss, then five holds in a row is needed.
        steady = holds ? steady + 1 : 0;
        return steady >= 5;
    });
}

bool goneFromTheScreen(std::uint32_t window)
{
    // The id is captured by value, since the widget may already be gone. Without a connection the
    // list is empty and this is true at once.
    return QTest::qWaitFor([window] { return !stacking().contains(window); });
}

void click(QPoint global)
{
    xcb_connection_t *c = connection();
    if (!c)
        return;
    // Moves the pointer to the point first, so the press of button 1 lands on the window under it.
    fake(c, XCB_MOTION_NOTIFY, 0, global);
    fake(c, XCB_BUTTON_PRESS, 1);
    fake(c, XCB_BUTTON_RELEASE, 1);
    xcb_flush(c);
}

} // namespace qiv::test::x
