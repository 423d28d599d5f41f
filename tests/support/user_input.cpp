// Driving a window as a person does: mouse and keys sent to the child widget the user touches.
#include "support/user_input.h"

#include "shell/window_registry.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QEventLoop>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

namespace qiv::test {

namespace {

// A null point stands for "no place given", so asking for (0, 0) lands at the centre instead.
QPoint pointIn(QWidget *widget, QPoint at)
{
    return at.isNull() ? widget->rect().center() : at;
}

// Press, context-menu request and release, in the order a desktop under X
// sends them for a right click. A pop-up opened by the press takes the
// release, as it grabs the pointer.
void sendRightClick(QWidget *target, QPoint at)
{
    // The press or the context-menu request may delete the target; QPointer turns null then, and
    // every later step checks it.
    QPointer<QWidget> widget(target);
    // Remembered so that only a popup opened by this press counts, not one that was already open.
    QWidget *popupBefore = QApplication::activePopupWidget();
    QTest::mouseMove(target, at);
    QTest::mousePress(target, Qt::RightButton, Qt::NoModifier, at);
    QWidget *popup = QApplication::activePopupWidget();
    if (popup && popup != popupBefore && widget) {
        // The release goes to the popup at the same screen point, mapped from the widget through
        // global coordinates; no context-menu request follows in this case.
        QTest::mouseRelease(popup, Qt::RightButton, Qt::NoModifier, popup->mapFromGlobal(widget->mapToGlobal(at)));
        return;
    }
    if (widget) {
        QContextMenuEvent request(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
        QApplication::sendEvent(widget, &request);
    }
    // The request may have closed the window the widget was in.
    if (widget && !(QApplication::activePopupWidget() && QApplication::activePopupWidget() != popupBefore))
        QTest::mouseRelease(widget, Qt::RightButton, Qt::NoModifier, at);
}

// Skips the menu that this action opens, so for a submenu's action the result is the menu it sits
// in.
QMenu *menuHolding(QAction *action)
{
    for (QObject *o : action->associatedObjects()) {
        auto *menu = qobject_cast<QMenu *>(o);
        if (menu && menu->menuAction() != action)
            return menu;
    }
    return nullptr;
}

QMenuBar *barHolding(QAction *action)
{
    for (QObject *o : action->associatedObjects())
        if (auto *bar = qobject_cast<QMenuBar *>(o))
            return bar;
    return nullptr;
}

// Opens the chain from the top down: recursion reaches the menu bar or an open parent menu, and
// each level clicks its opener. A menu already shown counts as open.
bool openMenu(QMenu *menu)
{
    if (menu->isVisible())
        return true;
    QAction *opener = menu->menuAction();
    if (!opener->isVisible() || !opener->isEnabled())
        return false;
    if (QMenuBar *bar = barHolding(opener)) {
        const QRect place = bar->actionGeometry(opener);
        if (!bar->isVisible() || place.isEmpty())
            return false;
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, place.center());
    } else if (QMenu *parent = menuHolding(opener)) {
        if (!openMenu(parent))
            return false;
        const QRect place = parent->actionGeometry(opener);
        if (place.isEmpty())
            return false;
        QTest::mouseMove(parent, place.center());
        QTest::mouseClick(parent, Qt::LeftButton, Qt::NoModifier, place.center());
    } else {
        return false;
    }
    // The click only starts the opening; the menu is open once it shows, within 5 seconds.
    return waitUntil([menu] { return menu->isVisible(); }, 5000);
}

} // namespace

void closeByTitleBar(QWidget *window)
{
    // On failure ASSERT_TRUE returns from this function, so no event is sent.
    ASSERT_TRUE(window && window->windowHandle()) << "a shown window";
    // What the window manager's button brings: a close event on the window's
    // frame, also while a close of the program's own is under way there
    // (QWindow::close() would quietly refuse to close it a second time).
    QCloseEvent close;
    QCoreApplication::sendEvent(window->windowHandle(), &close);
    // Delivers what the close posted before the test goes on.
    QCoreApplication::processEvents();
}

void closeWindowsNamed(const QStringList &names)
{
    // QPointer makes each window's deletion visible in the check below.
    QList<QPointer<QWidget>> closed;
    for (QWidget *w : windows::loadedWindows())
        if (names.contains(w->objectName())) {
            closed.append(w);
            w->close();
        }
    QCoreApplication::processEvents();
    // Deletions asked for with deleteLater are carried out here; processEvents alone leaves them
    // waiting.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const QPointer<QWidget> &w : closed)
        EXPECT_TRUE(w.isNull()) << "still there during the wait";
}

void closeWindowsNamedWhileADialogWaits(const QStringList &names)
{
    QEventLoop loop;
    // The timer fires from inside loop.exec(), so the windows close while a nested event loop
    // runs, as under a modal dialog's exec. Tying it to &loop drops it if the loop is gone.
    QTimer::singleShot(0, &loop, [&loop, names] {
        closeWindowsNamed(names);
        loop.quit();
    });
    loop.exec();
}

bool waitUntil(const std::function<bool()> &done, int limitMs)
{
    // qWaitFor lets events run in short steps until done() holds or the limit passes.
    return QTest::qWaitFor(done, limitMs);
}

void whenReady(QObject *context, std::function<bool()> ready, std::function<void()> action, int intervalMs)
{
    // The timer belongs to context, so it dies with it and never fires after; the connection's
    // receiver is the timer itself.
    auto *poll = new QTimer(context);
    poll->setInterval(intervalMs);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, ready = std::move(ready), action = std::move(action)] {
        if (!ready())
            return;
        // Stopped before action runs, so an action that runs events itself (answering a dialog)
        // cannot trigger a second call; deleteLater keeps the lambda's captures alive until it has
        // returned.
        poll->stop();
        poll->deleteLater();
        action();
    });
    poll->start();
}

QPoint itemCentre(QAbstractItemView *view, const QModelIndex &index)
{
    if (!view || !index.isValid())
        return {};
    view->scrollTo(index);
    // Cut to the viewport, so a partly shown item is clicked in its visible part; an item still
    // out of sight gives a null point, which callers take as "not there".
    const QRect place = view->visualRect(index).intersected(view->viewport()->rect());
    return place.isEmpty() ? QPoint() : place.center();
}

bool clickItem(QAbstractItemView *view, const QModelIndex &index, Qt::KeyboardModifiers modifiers)
{
    const QPoint at = itemCentre(view, index);
    // The point is checked before visibility, so a hidden view still gets scrolled but receives no
    // click.
    if (at.isNull() || !view->isVisible())
        return false;
    QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, at);
    // Windows take a row's click once the view's own handler has returned.
    QCoreApplication::sendPostedEvents();
    return true;
}

bool doubleClickItem(QAbstractItemView *view, const QModelIndex &index)
{
    const QPoint at = itemCentre(view, index);
    if (at.isNull() || !view->isVisible())
        return false;
    // The posted events are delivered only after all four mouse events, as with a single click.
    const bool sent = doubleClickWidget(view->viewport(), at);
    QCoreApplication::sendPostedEvents();
    return sent;
}

bool rightClickItem(QAbstractItemView *view, const QModelIndex &index)
{
    const QPoint at = itemCentre(view, index);
    if (at.isNull() || !view->isVisible())
        return false;
    sendRightClick(view->viewport(), at);
    return true;
}

bool clickHeaderSection(QHeaderView *header, int section)
{
    if (!header || !header->isVisible() || header->isSectionHidden(section))
        return false;
    // The section is taken by logical index; its viewport position already accounts for moved
    // sections and scrolling.
    const int from = header->sectionViewportPosition(section);
    const QRect place = header->orientation() == Qt::Horizontal
        ? QRect(from, 0, header->sectionSize(section), header->viewport()->height())
        : QRect(0, from, header->viewport()->width(), header->sectionSize(section));
    // A section scrolled out of the viewport is refused, not scrolled to.
    if (!header->viewport()->rect().contains(place.center()))
        return false;
    QTest::mouseMove(header->viewport(), place.center());
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, place.center());
    QCoreApplication::sendPostedEvents();
    return true;
}

bool clickWidget(QWidget *widget, Qt::MouseButton button, QPoint at)
{
    if (!widget || !widget->isVisible())
        return false;
    const QPoint place = pointIn(widget, at);
    // A right click goes through sendRightClick so that the context-menu request follows; other
    // buttons get a move, then a press and release.
    if (button == Qt::RightButton) {
        sendRightClick(widget, place);
        return true;
    }
    QTest::mouseMove(widget, place);
    QTest::mouseClick(widget, button, Qt::NoModifier, place);
    return true;
}

// Press, release, the second press that arrives as a double click, release:
// what a widget sees of a real double click.
bool doubleClickWidget(QWidget *widget, QPoint at)
{
    if (!widget || !widget->isVisible())
        return false;
    const QPoint place = pointIn(widget, at);
    // A press or the double click may delete the widget (closing its window), so each later event
    // is sent only while it lives. The result is true even then.
    QPointer<QWidget> guard(widget);
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, place);
    if (guard)
        QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, place);
    if (guard)
        QTest::mouseDClick(widget, Qt::LeftButton, Qt::NoModifier, place);
    if (guard)
        QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, place);
    return true;
}

bool rightClickWidget(QWidget *widget, QPoint at)
{
    return clickWidget(widget, Qt::RightButton, at);
}

bool chooseComboEntry(QComboBox *combo, int index)
{
    // Refused before any click: hidden or disabled box, or an index outside 0 to count() - 1.
    if (!combo || !combo->isVisible() || !combo->isEnabled() || index < 0 || index >= combo->count())
        return false;
    QAbstractItemView *list = combo->view();
    if (!list->isVisible()) {
        // An editable box opens from its arrow, at the right end.
        const QPoint arrow = combo->isEditable() ? QPoint(combo->width() - 6, combo->height() / 2) : QPoint();
        clickWidget(combo, Qt::LeftButton, arrow);
        if (!waitUntil([list] { return list->isVisible(); }, 5000))
            return false;
    }
    // The list ignores a release that comes as quickly as the opening click's.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    // The entry is looked up in the combo's model column under the list's root index, since the
    // box may show a column other than 0 or a branch of a tree.
    const QModelIndex entry = list->model()->index(index, combo->modelColumn(), list->rootIndex());
    const QPoint at = itemCentre(list, entry);
    if (at.isNull())
        return false;
    QTest::mouseMove(list->viewport(), at);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    // The list hides once the choice is taken, which confirms that the click was accepted.
    return waitUntil([list] { return !list->isVisible(); }, 5000);
}

void typeText(QWidget *widget, const QString &text)
{
    // Gives the widget the focus as a click would, so it receives the keys as the focus widget.
    widget->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(widget, text);
}

void pressKey(QWidget *widget, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(widget, key, modifiers);
    // Delivers what the key posted, so its effects can be seen on return.
    QCoreApplication::sendPostedEvents();
}

void pressShortcut(QWidget *window, const QKeySequence &keys)
{
    // The top-level window is made active both ways, because the shortcut map only fires window
    // shortcuts of the active window; keys go to its focus widget, or to the window when none has
    // focus.
    window = window->window();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    QWidget *target = window->focusWidget() ? window->focusWidget() : window;
    QTest::keySequence(target, keys);
}

bool chooseMenuAction(QAction *action)
{
    if (!action || !action->isVisible() || !action->isEnabled())
        return false;
    QMenu *menu = menuHolding(action);
    if (!menu || !openMenu(menu))
        return false;
    // An empty place means the menu does not lay out the action, so there is nothing to click.
    const QRect place = menu->actionGeometry(action);
    if (place.isEmpty())
        return false;
    QTest::mouseMove(menu, place.center());
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, place.center());
    return true;
}

QMenu *openPopup()
{
    return qobject_cast<QMenu *>(QApplication::activePopupWidget());
}

bool choosePopupItem(const QString &text)
{
    QMenu *menu = openPopup();
    if (!menu)
        return false;
    for (QAction *action : menu->actions()) {
        // '&' is removed from both texts, so "&Open" matches "Open"; the first action that matches
        // is chosen, and none matching gives false.
        if (QString(action->text()).remove(u'&') == QString(text).remove(u'&'))
            return chooseMenuAction(action);
    }
    return false;
}

} // namespace qiv::test
