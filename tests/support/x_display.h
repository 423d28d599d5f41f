// A private X server with a window manager, for the tests of what only a real window system does: framing windows.
#pragma once

#include <QString>

#include <sys/types.h>

namespace qiv::test {

// Xvfb on a free display with one screen of the given geometry ("1024x600x24"),
// and openbox on it; Qt's xcb platform is pointed there. Both end with this
// object, by their process ids.
class XDisplay {
public:
    XDisplay() = default;
    ~XDisplay();
    XDisplay(const XDisplay &) = delete;
    XDisplay &operator=(const XDisplay &) = delete;

    // Run before the application object exists; "" or why it failed.
    QString start(const char *screen);
    // Run once the application exists: true once the window manager frames a
    // window (before that, windows open without frames).
    static bool waitForWindowManager();

private:
    pid_t m_server = 0;
    pid_t m_manager = 0;
};

} // namespace qiv::test
