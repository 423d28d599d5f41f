// The mode chooser: its layout, the fonts that mark the mode chosen last, and the two choices.
#include "simple_mode/frm_use_mode.h"

#include "controls/colour_scheme_block.h"
#include "controls/style_button.h"
#include "controls/twips.h"
#include "database/app_state.h"
#include "shell/main_menu_state.h"
#include "shell/program_end.h"
#include "shell/window_registry.h"
#include "simple_mode/frm_integrator_database.h"
#include "simple_mode/page_parts.h"
#include "simple_mode/simple_navigation.h"

#include <QCloseEvent>
#include <QLabel>

using namespace Qt::StringLiterals;

namespace qiv {

namespace {

// Lets a window close only when the program itself closes it: a close the
// user asks for arrives while no unload of the program's is under way.
class CloseRefuser : public QObject {
public:
    // Parented to the window, so it lives as long as the window does, and watches that window's
    // events through the filter installed below.
    explicit CloseRefuser(QWidget *window)
        : QObject(window)
    {
        // The fixed name is how `of` finds this filter again among the window's children, so a
        // window gets one refuser however often DisableCloseButton runs on it.
        setObjectName(kName);
        window->installEventFilter(this);
    }
    static inline const QString kName = u"qivCloseRefuser"_s;

    // Only direct children are searched; the cast gives null when some other direct child happens
    // to bear the same name.
    static CloseRefuser *of(QWidget *window)
    {
        return dynamic_cast<CloseRefuser *>(window->findChild<QObject *>(kName, Qt::FindDirectChildrenOnly));
    }
    // Raised by the chooser just before its own unload; once true, every close passes.
    bool allowClose = false;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A close is refused only when it is aimed at the window this filter belongs to, the
        // program has not allowed it and the program is not ending; ignoring the event and
        // returning true keeps it from the window. Every other event passes through untouched.
        if (event->type() == QEvent::Close && watched == parent() && !allowClose && !program::ending()) {
            event->ignore();
            return true;
        }
        return false;
    }
};

// Copies the label's current font and changes only its weight, so family and size set by makeLabel
// stay.
void setBold(QLabel *label, bool bold)
{
    QFont font = label->font();
    font.setBold(bold);
    label->setFont(font);
}

} // namespace

frmUseMode::frmUseMode(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(u"frmUseMode"_s);
    setWindowTitle(u"Use Mode"_s);
    // The window's size and every placement rectangle below are in twips, as x, y, width, height,
    // converted to pixels.
    setFixedSize(twipsToPixelsSize(7320, 3960));
    Picture1 = simple::makePicture(this, u"Picture1"_s, { 240, 300, 1080, 1080 }, u"expert"_s);
    Label2 = simple::makeLabel(this, u"Label2"_s, { 1560, 300, 3720, 375 }, u"Advanced Mode"_s, 12);
    Label1 = simple::makeLabel(this, u"Label1"_s, { 1560, 720, 3720, 780 },
        u"In this mode, you will be able to perform advanced actions from the main form and control the database "
        u"directly."_s,
        9);
    cmdExpert = simple::makePageButton(this, u"cmdExpert"_s, { 5520, 240, 1560, 1200 }, u"Advanced"_s, u"expert"_s);
    Picture2 = simple::makePicture(this, u"Picture2"_s, { 240, 1800, 1080, 1080 }, u"guided"_s);
    lblTitle = simple::makeLabel(this, u"lblTitle"_s, { 1560, 1800, 3720, 375 }, u"Begginer Mode"_s, 12);
    lblText = simple::makeLabel(this, u"lblText"_s, { 1560, 2220, 3720, 780 },
        u"In this mode, you will be guided step-by-step in creating database, or working on an existing "
        u"database."_s,
        9);
    cmdSimple = simple::makePageButton(this, u"cmdSimple"_s, { 5520, 1740, 1560, 1200 }, u"Begginer"_s, u"guided"_s);
    Label3 = simple::makeLabel(this, u"Label3"_s, { 240, 3240, 6840, 300 }, u"Choose working mode from above:"_s, 9);
    connect(cmdExpert, &StyleButton::Click, this, &frmUseMode::cmdExpert_Click);
    connect(cmdSimple, &StyleButton::Click, this, &frmUseMode::cmdSimple_Click);
}

void frmUseMode::Form_Load()
{
    // The mode chosen last stands out when the user comes back here.
    const QString &mode = appState().UseMode;
    // Any other value, such as an empty one while no mode has been chosen, leaves all four labels
    // at makeLabel's default, not bold.
    if (mode == u"A" || mode == u"B") {
        // "A" bolds the advanced pair (Label1, Label2), "B" the beginner pair (lblText, lblTitle);
        // the other pair is set back to normal.
        const bool expert = mode == u"A";
        setBold(Label1, expert);
        setBold(Label2, expert);
        setBold(lblText, !expert);
        setBold(lblTitle, !expert);
    }
    // Runs on each load, so the task page shower is registered with the research windows again
    // whenever the chooser comes back.
    DisableCloseButton(this);
    ApplyColourScheme(this);
    simple::installTaskPageShower();
}

void frmUseMode::DisableCloseButton(QWidget *window)
{
    if (!window)
        return;
    // Taken before the flags change, since the change hides the window.
    const bool shown = window->isVisible();
    // The title bar keeps its title and minimise button; only the close hint is removed.
    window->setWindowFlags((window->windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                               | Qt::WindowMinimizeButtonHint)
        & ~Qt::WindowCloseButtonHint);
    if (!CloseRefuser::of(window))
        new CloseRefuser(window);
    // Changing a window's flags hides it.
    if (shown)
        window->show();
}

void frmUseMode::unloadChooser()
{
    // Allowed first, so the refuser lets the program's own unload close the window.
    if (CloseRefuser *refuser = CloseRefuser::of(this))
        refuser->allowClose = true;
    windows::unload(this);
}

void frmUseMode::cmdExpert_Click()
{
    // Form_Load reads "A" to bold the advanced labels next time, and the main window's pending
    // search runs after this window is destroyed only when the mode is "A".
    appState().UseMode = u"A"_s;
    // Raised only when a main window exists.
    if (QWidget *main = windows::mainWindow())
        windows::raise(main);
    unloadChooser();
}

void frmUseMode::cmdSimple_Click()
{
    // The guided mode's database window is shown before the chooser goes, so some window stays on
    // screen.
    appState().UseMode = u"B"_s;
    windows::show<frmIntegratorDatabase>();
    unloadChooser();
}

} // namespace qiv
