// Driving a window as a person does: mouse and keys sent to the child widget the user touches.
#pragma once

#include <QKeySequence>
#include <QModelIndex>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <functional>

class QAbstractItemView;
class QAction;
class QComboBox;
class QHeaderView;
class QMenu;
class QObject;
class QWidget;

namespace qiv::test {

// The user closes the shown window by its title bar: the close comes from the
// window system, as the window manager's button sends it, and what it posts
// is delivered.
void closeByTitleBar(QWidget *window);

// The user closes the loaded windows with these object names by their title
// bars, and what that posts is delivered at once: they are deleted before a
// wait under way ends. Each is expected gone.
void closeWindowsNamed(const QStringList &names);
// The same from the event loop of a modal dialog that stands in for a real
// one (a replaced chooser): the windows go while the dialog waits.
void closeWindowsNamedWhileADialogWaits(const QStringList &names);

// Lets events run until done() holds; false when it does not within the limit
// (a generous one: a wait for an event, never a measurement).
bool waitUntil(const std::function<bool()> &done, int limitMs = 20000);

// Runs `action` once, the first time `ready()` holds while events run (a
// window that waits in its own loop for a dialog: the test answers the
// dialog from here). Dropped when `context` goes. `ready` is asked every
// `intervalMs`; 0 asks at every pass of the events (a job that lets events
// run between its items, perhaps only a few times).
void whenReady(QObject *context, std::function<bool()> ready, std::function<void()> action, int intervalMs = 5);

// The centre of an item as the view draws it, on its viewport. Scrolls the
// item into sight first, as a person would.
QPoint itemCentre(QAbstractItemView *view, const QModelIndex &index);

// Each returns false (and sends nothing) when the item or widget is not
// there to be touched: hidden, or the item outside the view.
bool clickItem(QAbstractItemView *view, const QModelIndex &index, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
bool doubleClickItem(QAbstractItemView *view, const QModelIndex &index);
// The press, the release and the context-menu request a right click brings.
bool rightClickItem(QAbstractItemView *view, const QModelIndex &index);
// A left click in the middle of a header section (`section` as the model
// counts columns, from 0), on the header's viewport.
bool clickHeaderSection(QHeaderView *header, int section);

// A press and release at the widget's centre (or at `at`), the own buttons
// included. A disabled widget gets the events too, and ignores them as it
// would under a real pointer.
bool clickWidget(QWidget *widget, Qt::MouseButton button = Qt::LeftButton, QPoint at = {});
bool doubleClickWidget(QWidget *widget, QPoint at = {});
bool rightClickWidget(QWidget *widget, QPoint at = {});

// Opens the drop-down list with the mouse and clicks the entry at `index`.
bool chooseComboEntry(QComboBox *combo, int index);

// Keys to the widget that has (or is given) the focus.
void typeText(QWidget *widget, const QString &text);
void pressKey(QWidget *widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// A shortcut pressed while `window` is the active window, going through the
// shortcut map as a real key press does.
void pressShortcut(QWidget *window, const QKeySequence &keys);

// Opens the menus that lead to `action` (from the menu bar, a parent menu,
// or a popup already open) with the mouse, then clicks the action where the
// menu draws it. False when some menu on the way or the action is not shown
// or not enabled.
bool chooseMenuAction(QAction *action);
// The popup that is open now clicks its item with this text ("&" ignored).
bool choosePopupItem(const QString &text);
// The popup open now, or null.
QMenu *openPopup();

} // namespace qiv::test
