// The common steps of a window's load.
#include "shell/form_load.h"

#include "database/app_state.h"
#include "shell/main_menu_state.h"
#include "shell/message.h"
#include "shell/window_registry.h"

#include <QAction>
#include <QGroupBox>
#include <QPointer>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace qiv::formLoad {

QString text(int k)
{
    // A number outside the table gives an empty string, so the caption is cleared rather than left
    // as designed.
    return appState().InterfaceText.value(k);
}

void setCaption(QObject *control, const QString &caption)
{
    if (!control)
        return;
    // The order matters: a window gets its title and a group box its title before the "Caption"
    // property is tried, then "text"; a control with neither is left unchanged.
    if (auto *w = qobject_cast<QWidget *>(control); w && w->isWindow()) {
        w->setWindowTitle(caption);
        return;
    }
    if (auto *frame = qobject_cast<QGroupBox *>(control)) {
        frame->setTitle(caption);
        return;
    }
    for (const char *property : { "Caption", "text" })
        if (control->metaObject()->indexOfProperty(property) >= 0) {
            control->setProperty(property, caption);
            return;
        }
}

void setCaptions(QWidget *window, const QList<CaptionEntry> &entries)
{
    for (const CaptionEntry &e : entries) {
        // A name with no matching child gives null, which setCaption ignores; the suffix follows
        // the language text.
        QObject *control = e.control.isEmpty() ? window : window->findChild<QObject *>(e.control);
        setCaption(control, text(e.text) + e.suffix);
    }
}

bool readHebrew(QWidget *window, const QList<HebrewCaption> &captions)
{
    // In the English interface nothing is touched, and the window keeps its designed captions and
    // direction.
    if (!windows::hebrewInterface())
        return false;
    for (const HebrewCaption &c : captions)
        setCaption(c.control.isEmpty() ? window : window->findChild<QObject *>(c.control), c.text);
    // Controls placed by numbers are mirrored by hand; laid-out ones follow the direction.
    window->setLayoutDirection(Qt::RightToLeft);
    // Only windows without a layout are mirrored, each direct child by x' = width - x - w: in a
    // 400-pixel window a child at 10 that is 100 wide moves to 290.
    if (!window->layout())
        for (QWidget *child : window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (!child->isWindow())
                child->move(window->width() - child->x() - child->width(), child->y());
    return true;
}

bool refuseWithoutDatabase(QWidget *window, int buttonLook)
{
    if (!appState().LoadedDatabasePath.isEmpty())
        return false;
    // The message box lets events run, and they may close the window.
    const QPointer<QWidget> alive(window);
    const bool hebrew = windows::hebrewInterface();
    Message::ShowMessage(hebrew ? u"נא טען מסד נתונים. "_s : u"Please load database. "_s, 4, 3, {}, 0, 0,
        hebrew ? u"מסד נתונים"_s : u"Database"_s, hebrew ? u"טעינה"_s : u"No Database Loaded"_s, 0, buttonLook);
    if (alive)
        windows::unload(alive.data());
    return true;
}

void refuseUnreadable(QWidget *window, const Status &why, int buttonLook)
{
    // The error box also lets events run, so the window is checked again before it is unloaded.
    const QPointer<QWidget> alive(window);
    Message::ShowDatabaseError(why, buttonLook);
    if (alive)
        windows::unload(alive.data());
}

void applyScheme(QWidget *window, SchemeMoment moment)
{
    ApplyColourScheme(window, moment);
}

bool run(QWidget *window, const Steps &steps)
{
    // A refused window has already been unloaded, so the captions and scheme must not touch it.
    if (steps.needsDatabase && refuseWithoutDatabase(window))
        return false;
    setCaptions(window, steps.captions);
    if (steps.followsScheme)
        applyScheme(window);
    return true;
}

} // namespace qiv::formLoad
