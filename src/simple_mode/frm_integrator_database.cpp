// The start page of the simple mode: its layout and where each of its buttons leads.
#include "simple_mode/frm_integrator_database.h"

#include "controls/colour_scheme_block.h"
#include "controls/style_button.h"
#include "controls/twips.h"
#include "database/app_state.h"
#include "shell/creation_wizard.h"
#include "shell/frm_pereferences.h"
#include "shell/main_window.h"
#include "shell/main_menu_state.h"
#include "shell/program_end.h"
#include "shell/window_registry.h"
#include "simple_mode/frm_integrator_exist.h"
#include "simple_mode/frm_use_mode.h"
#include "simple_mode/page_parts.h"
#include "simple_mode/simple_navigation.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace qiv {

namespace {

constexpr int kPictureLeft = 240;
constexpr int kTextLeft = 1560;
constexpr int kTextWidth = 3720;
constexpr int kButtonLeft = 5400;
constexpr int kRowHeight = 1440;

frmMain *mainWindow()
{
    return qobject_cast<frmMain *>(windows::mainWindow());
}

} // namespace

frmIntegratorDatabase::frmIntegratorDatabase(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(u"frmIntegratorDatabase"_s);
    setWindowTitle(u"What to do you wish to do?"_s);
    setFixedSize(twipsToPixelsSize(7680, 6660));
    // One choice a row: a picture, a title, a line of help and its button.
    const auto row = [this](int index, const QString &pictureName, const QString &picture, QLabel *&title,
                         const QString &titleName, const QString &titleText, QLabel *&help, const QString &helpName,
                         const QString &helpText, StyleButton *&button, const QString &buttonName) {
        const int top = 240 + index * kRowHeight;
        simple::makePicture(this, pictureName, { kPictureLeft, top, 1080, 1080 }, picture);
        title = simple::makeLabel(this, titleName, { kTextLeft, top, kTextWidth, 375 }, titleText, 12);
        help = simple::makeLabel(this, helpName, { kTextLeft, top + 420, kTextWidth, 660 }, helpText, 9);
        button = simple::makePageButton(this, buttonName, { kButtonLeft, top, 2040, 1200 }, titleText, picture);
    };
    row(0, u"Picture1"_s, u"create"_s, lblTitle, u"lblTitle"_s, u"Create New Database"_s, lblText, u"lblText"_s,
        u"In this mode, the program will create a new database using documents."_s, cmdCreate, u"cmdCreate"_s);
    row(1, u"Picture2"_s, u"open"_s, Label1, u"Label1"_s, u"Use Existing Database"_s, Label2, u"Label2"_s,
        u"Click the button in order to load existing database."_s, cmdUseExist, u"cmdUseExist"_s);
    row(2, u"Picture3"_s, u"settings"_s, Label4, u"Label4"_s, u"Settings"_s, Label3, u"Label3"_s,
        u"Click the button to adjust the settings."_s, cmdSettings, u"cmdSettings"_s);
    row(3, u"Picture4"_s, u"exit"_s, Label5, u"Label5"_s, u"Exit Qiv"_s, Label6, u"Label6"_s,
        u"Click on this button in order to exit Qiv (TM)."_s, cmdExitQiv, u"cmdExitQiv"_s);
    Picture1 = findChild<QLabel *>(u"Picture1"_s);
    Picture2 = findChild<QLabel *>(u"Picture2"_s);
    Picture3 = findChild<QLabel *>(u"Picture3"_s);
    Picture4 = findChild<QLabel *>(u"Picture4"_s);
    cmdExit = simple::makePageButton(this, u"cmdExit"_s, { 240, 6000, 1560, 420 }, u"<< Back"_s);
    cmdExit->setCaptionAlign(0);

    connect(cmdCreate, &StyleButton::Click, this, &frmIntegratorDatabase::cmdCreate_Click);
    connect(cmdUseExist, &StyleButton::Click, this, &frmIntegratorDatabase::cmdUseExist_Click);
    connect(cmdSettings, &StyleButton::Click, this, &frmIntegratorDatabase::cmdSettings_Click);
    connect(cmdExit, &StyleButton::Click, this, &frmIntegratorDatabase::cmdExit_Click);
    connect(cmdExitQiv, &StyleButton::Click, this, &frmIntegratorDatabase::cmdExitQiv_Click);
}

void frmIntegratorDatabase::Form_Load()
{
    ApplyColourScheme(this);
    simple::installTaskPageShower();
}

void frmIntegratorDatabase::cmdCreate_Click()
{
    appState().UseMode = u"B"_s;
    hide();
    // The wizard brings this page back when it closes; without one the page
    // must stay, or nothing would be left on screen.
    const QPointer<frmIntegratorDatabase> alive(this);
    if (!creation::showWizard() && alive)
        windows::raise(this);
}

void frmIntegratorDatabase::cmdUseExist_Click()
{
    hide();
    QPointer<frmIntegratorDatabase> self(this);
    // A database just built opens without the chooser, and a chooser
    // cancelled some time before must not count against it.
    const bool chooserShown = !appState().NewDatabaseReady;
    if (frmMain *main = mainWindow())
        main->itmOpen_Click();
    if (!self || program::ending())
        return;
    // A chooser that loaded nothing leaves nothing to work on.
    const AppState &state = appState();
    if ((chooserShown && state.OpenDialogCancelled) || state.LoadedDatabasePath.isEmpty())
        windows::raise(this);
    else
        windows::show<frmIntegratorExist>();
}

void frmIntegratorDatabase::cmdSettings_Click()
{
    windows::show<frmPereferences>();
}

void frmIntegratorDatabase::cmdExit_Click()
{
    windows::show<frmUseMode>();
    windows::unload(this);
}

void frmIntegratorDatabase::cmdExitQiv_Click()
{
    hide();
    // The main window's exit question lets events run.
    const QPointer<frmIntegratorDatabase> alive(this);
    QPointer<frmMain> main = mainWindow();
    if (main)
        windows::unload(main);
    if (program::ending())
        return;
    // The main window has saved and logged; its fade-out would end only a
    // window that is shown.
    if (appState().ExitConfirmed) {
        program::End();
        return;
    }
    if (alive)
        windows::raise(this);
}

void frmIntegratorDatabase::closeEvent(QCloseEvent *event)
{
    if (!program::ending())
        windows::show<frmUseMode>();
    event->accept();
}

} // namespace qiv
