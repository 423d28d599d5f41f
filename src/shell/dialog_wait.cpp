// The local wait for a window's answer.
#include "shell/dialog_wait.h"

#include <QEventLoop>
#include <QPointer>
#include <QTimer>

namespace qiv::windows {

bool waitUntil(const std::function<bool()> &done, QWidget *window)
{
    if (done())
        return true;
    QPointer<QWidget> watched(window);
    const bool watching = window != nullptr;
    QEventLoop loop;
    QTimer tick;
    tick.setInterval(10);
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        if (done() || (watching && (!watched || !watched->isVisible())))
            loop.quit();
    });
    tick.start();
    loop.exec();
    return done();
}

} // namespace qiv::windows
