// Every window exists at most once: showing one creates and loads it, or brings the loaded one to the front.
#pragma once

#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>

#include <concepts>

namespace qiv::windows {

namespace detail {
QWidget *registered(const QMetaObject *type);
void registerWindow(const QMetaObject *type, QWidget *window);
bool isRegistered(const QWidget *window);
} // namespace detail

// The loaded window of type W, or null.
template <typename W>
W *find()
{
    return qobject_cast<W *>(detail::registered(&W::staticMetaObject));
}

// The window of type W, created and loaded when it is not loaded yet (not
// shown). A window loads itself in `Form_Load()` when it has one: captions,
// colour scheme, its own checks. A window that unloads itself there (for
// example when no database is loaded) is gone: the result is then null.
template <typename W>
W *load()
{
    if (W *existing = find<W>())
        return existing;
    auto *window = new W();
    QPointer<QWidget> guard(window);
    detail::registerWindow(&W::staticMetaObject, window);
    if constexpr (requires(W *w) { w->Form_Load(); })
        window->Form_Load();
    return guard && detail::isRegistered(window) ? window : nullptr;
}

// Shows the window modeless, brings it to the front and makes it the active
// window; while a message box waits for its answer, see AwaitedAnswer.
void raise(QWidget *window);
// Loads the window of type W when needed, and raises it.
template <typename W>
W *show()
{
    W *window = load<W>();
    if (window)
        raise(window);
    return window;
}

// Closes the window as its title bar would (its close handler may refuse);
// when it closes it is forgotten at once and deleted later. Returns whether
// it closed. A window closed any other way is forgotten in the same way.
bool unload(QWidget *window);
template <typename W>
bool unload()
{
    W *window = find<W>();
    return !window || unload(window);
}

// A message box keeps the keyboard while it waits for the user's answer,
// whatever the program shows meanwhile, so that Return, Escape and Space
// answer it and never press a button of a window under it. A window raised
// while it waits comes up behind it. The window system hands out an
// activation the program asked for only once the window is on the screen,
// which may be after the box has shown (the main window raised as the start
// goes on, the database chooser shown just before its readers raised a
// notice): such an activation goes back to the box. Those windows are made
// active, in the order they came, once the box has been answered. The user
// may still click any window. Held by the box's wait; waits nest, and the
// newest box keeps the keyboard.
class AwaitedAnswer {
public:
    explicit AwaitedAnswer(QWidget *box);
    ~AwaitedAnswer();
    AwaitedAnswer(const AwaitedAnswer &) = delete;
    AwaitedAnswer &operator=(const AwaitedAnswer &) = delete;
};

// Every loaded window, in the order they were loaded.
QList<QWidget *> loadedWindows();

// Deletes every loaded window, as the program's end does. A window owned by
// another (a review window by the window whose job waits on it) goes with its
// owner, and only once.
void deleteAll();

// Keeps the window above the others, or lets it go back among them; a shown
// window stays shown.
void makeTopmost(QWidget *window, bool onTop = true);

// Makes the window the main window's own, called once from its constructor:
// a window that holds the main window's commands while it is open, or that
// a message box returns the user to. The window system then keeps it above
// the shown main window, also when the user clicks the main window (which
// would otherwise hide it behind a window that looks frozen); both stay
// usable, and the window is not deleted with the main window.
void ownByMainWindow(QWidget *window);

} // namespace qiv::windows
