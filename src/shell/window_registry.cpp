// The registry of loaded windows.
#include "shell/window_registry.h"

#include "shell/main_menu_state.h"
#include "shell/window_placement.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QKeyEvent>
#include <QWindow>

#include <vector>

namespace qiv::windows {
namespace {

struct Entry {
    const QMetaObject *type;
    QPointer<QWidget> window;
};

std::vector<Entry> &entries()
{
    static std::vector<Entry> list;
    return list;
}

void forget(const QWidget *window)
{
    auto &list = entries();
    std::erase_if(list, [window](const Entry &e) { return e.window.isNull() || e.window == window; });
}

// Marks a window that has opened once: only its first opening places it.
constexpr char kPlaced[] = "qivPlaced";
// Marks a window that the main window owns.
constexpr char kOwnedByMain[] = "qivOwnedByMainWindow";
// Marks a window whose activation the program asked for and the window
// system has not handed out yet.
constexpr char kActivationAsked[] = "qivActivationAsked";

// A message box waiting for its answer, and the windows to make active
// once it has it, in the order they came.
struct AnswerWait {
    QPointer<QWidget> box;
    QList<QPointer<QWidget>> activateAfter;
};

std::vector<AnswerWait> &answerWaits()
{
    static std::vector<AnswerWait> list;
    return list;
}

// The wait of the newest box on the screen, or null.
AnswerWait *keyboardKeeper()
{
    auto &list = answerWaits();
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (it->box && it->box->isVisible())
            return &*it;
    return nullptr;
}

// The window goes behind the box, which takes the keyboard (back).
void keepKeyboard(AnswerWait &wait, QWidget *window)
{
    if (!wait.activateAfter.contains(window))
        wait.activateAfter.append(window);
    wait.box->raise();
    wait.box->activateWindow();
}

// The window system may hand the keyboard to a window the program raised
// behind a waiting box just as a key is typed, and the program hides that
// window on its activation (the main window behind the mode chooser): the
// key then comes to the hidden window's focused control, which would act
// unseen (New Database under a notice). A hidden window takes no key; while
// a box waits for its answer, the key is the box's.
class KeysOfHiddenWindows : public QObject {
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
            return false;
        auto *widget = qobject_cast<QWidget *>(watched);
        if (!widget || widget->window()->isVisible())
            return false;
        const AnswerWait *wait = keyboardKeeper();
        if (wait) {
            QWidget *to = wait->box->focusWidget() ? wait->box->focusWidget() : wait->box.data();
            const auto *key = static_cast<const QKeyEvent *>(event);
            QKeyEvent forwarded(type, key->key(), key->modifiers(), key->text(), key->isAutoRepeat(), key->count());
            QCoreApplication::sendEvent(to, &forwarded);
        }
        return true;
    }
};

void watchKeysOfHiddenWindows()
{
    static QObject *watcher = [] {
        auto *w = new KeysOfHiddenWindows;
        w->setParent(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(w);
        return w;
    }();
    (void)watcher;
}

// The owner is named to the window system before it sees the window, at
// each showing: a change of flags (makeTopmost) makes the native window anew.
// A main window that is hidden (the simple mode's windows stand in for it)
// owns nothing.
void nameOwner(QWidget *window)
{
    QWidget *main = mainWindow();
    QWindow *handle = window->windowHandle();
    if (!handle || !main || main == window || !main->isVisible() || !main->windowHandle())
        return;
    handle->setTransientParent(main->windowHandle());
}

// A window opens wholly on the screen, wherever its own code or the window
// system would have put it. The show event comes before the window system
// sees the window, so it is never shown anywhere else first.
//
// A close the window accepted leaves it hidden; one it refused leaves it
// shown. The check waits until the close event has been handled. A window
// that was hidden already tells nothing by its visibility (a hidden main
// window refusing the close at the exit question must stay loaded); such a
// close comes from code, and unload() forgets the window itself.
class CloseWatcher : public QObject {
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && !event->spontaneous()) {
            auto *window = qobject_cast<QWidget *>(watched);
            if (window && window->isWindow() && !window->property(kPlaced).toBool()) {
                window->setProperty(kPlaced, true);
                placeOnScreen(window);
            }
            if (window && window->isWindow() && window->property(kOwnedByMain).toBool())
                nameOwner(window);
            return false;
        }
        if (event->type() == QEvent::WindowActivate) {
            auto *window = qobject_cast<QWidget *>(watched);
            if (!window || !window->property(kActivationAsked).toBool())
                return false;
            window->setProperty(kActivationAsked, false);
            if (AnswerWait *wait = keyboardKeeper())
                keepKeyboard(*wait, window);
            return false;
        }
        if (event->type() == QEvent::Close) {
            QPointer<QWidget> window = qobject_cast<QWidget *>(watched);
            if (!window || !window->isVisible())
                return false;
            QMetaObject::invokeMethod(
                this,
                [window] {
                    if (window && !window->isVisible() && detail::isRegistered(window)) {
                        forget(window);
                        window->deleteLater();
                    }
                },
                Qt::QueuedConnection);
        }
        return false;
    }
};

CloseWatcher *closeWatcher()
{
    static CloseWatcher *watcher = [] {
        auto *w = new CloseWatcher;
        if (QCoreApplication::instance())
            w->setParent(QCoreApplication::instance());
        return w;
    }();
    return watcher;
}

} // namespace

namespace detail {

QWidget *registered(const QMetaObject *type)
{
    for (const Entry &e : entries())
        if (e.type == type && e.window)
            return e.window;
    return nullptr;
}

void registerWindow(const QMetaObject *type, QWidget *window)
{
    forget(nullptr);
    entries().push_back({type, window});
    window->installEventFilter(closeWatcher());
    QObject::connect(window, &QObject::destroyed, closeWatcher(), [window] { forget(window); });
}

bool isRegistered(const QWidget *window)
{
    for (const Entry &e : entries())
        if (e.window == window)
            return true;
    return false;
}

} // namespace detail

void raise(QWidget *window)
{
    AnswerWait *wait = keyboardKeeper();
    if (wait && wait->box == window)
        wait = nullptr;
    // Behind a waiting box a window shows without asking for the keyboard;
    // a platform that makes every window it shows active anyway (the
    // offscreen one) sees the box ask for it after.
    const bool quiet = window->testAttribute(Qt::WA_ShowWithoutActivating);
    if (wait)
        window->setAttribute(Qt::WA_ShowWithoutActivating);
    if (window->isMinimized())
        window->showNormal();
    else
        window->show();
    window->setAttribute(Qt::WA_ShowWithoutActivating, quiet);
    window->raise();
    if (wait) {
        keepKeyboard(*wait, window);
        return;
    }
    window->setProperty(kActivationAsked, true);
    window->activateWindow();
}

AwaitedAnswer::AwaitedAnswer(QWidget *box)
{
    watchKeysOfHiddenWindows();
    answerWaits().push_back({ box, {} });
}

AwaitedAnswer::~AwaitedAnswer()
{
    const QList<QPointer<QWidget>> later = answerWaits().back().activateAfter;
    answerWaits().pop_back();
    // Once the handler that showed the box has gone on; a window hidden
    // meanwhile stays hidden.
    for (const QPointer<QWidget> &window : later)
        if (window)
            QMetaObject::invokeMethod(
                window,
                [window] {
                    if (window && window->isVisible())
                        raise(window);
                },
                Qt::QueuedConnection);
}

bool unload(QWidget *window)
{
    if (!window || !detail::isRegistered(window))
        return true;
    if (!window->close())
        return false;
    forget(window);
    window->deleteLater();
    return true;
}

QList<QWidget *> loadedWindows()
{
    QList<QWidget *> list;
    for (const Entry &e : entries())
        if (e.window)
            list.append(e.window);
    return list;
}

void deleteAll()
{
    QList<QPointer<QWidget>> loaded;
    for (QWidget *window : loadedWindows())
        loaded.append(window);
    for (const QPointer<QWidget> &window : loaded)
        delete window.data();
}

void makeTopmost(QWidget *window, bool onTop)
{
    if (!window || window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == onTop)
        return;
    const bool shown = window->isVisible();
    window->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    // Changing a window's flags hides it.
    if (shown)
        window->show();
}

void ownByMainWindow(QWidget *window)
{
    // The window system keeps an owned window above its owner only for a
    // dialog: an ordinary window names no owner to it. The buttons the
    // window had in its title bar stay.
    window->setWindowFlags((window->windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
    window->setProperty(kOwnedByMain, true);
}

} // namespace qiv::windows
