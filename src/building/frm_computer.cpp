// The whole-drive window: its name box, volume list and progress, and the build it starts.
#include "building/frm_computer.h"

#include "building/folder_places.h"
#include "building/frm_patterns.h"
#include "building/window_parts.h"
#include "controls/block_progress_bar.h"
#include "controls/colour_scheme_block.h"
#include "controls/mod_balloon.h"
#include "controls/style_button.h"
#include "database/app_state.h"
#include "shell/form_load.h"
#include "shell/main_controls.h"
#include "shell/window_registry.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>

namespace qiv {

using namespace Qt::StringLiterals;

namespace {

using formLoad::text;

// Item data role that holds a volume's mount point. drives() reads this role rather than the
// item's display text, although Form_Load puts the same root in both.
constexpr int kRootRole = Qt::UserRole;

} // namespace

// The controls are placed in the same units as the size passed to twipsToPixelsSize. Their
// captions here are only defaults: Form_Load replaces them with the interface texts.
// cmdCreate_Click is defined with the build code.
frmComputer::frmComputer(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(u"frmComputer"_s);
    // The main window's commands are off while it is open.
    windows::ownByMainWindow(this);
    setWindowTitle(u"Computer Database"_s);
    setFixedSize(twipsToPixelsSize(7200, 5340));
    Label1 = makeControl<QLabel>(this, u"Label1"_s, 120, 120, 4200, 255);
    Label1->setText(u"Database Name:"_s);
    txtDName = makeControl<QLineEdit>(this, u"txtDName"_s, 120, 390, 4200, 315);
    cmdPatterns = makeCaptionButton(this, u"cmdPatterns"_s, u"File Patterns"_s, 120, 900, 1800);
    lstDrives = makeControl<QListWidget>(this, u"lstDrives"_s, 4440, 120, 2640, 1800);
    Label2 = makeControl<QLabel>(this, u"Label2"_s, 120, 2040, 6960, 255);
    Label2->setText(u"Creation Progress:"_s);
    Frame1 = makeControl<QGroupBox>(this, u"Frame1"_s, 120, 2310, 6960, 2220);
    ProgressBar1 = makeControl<BlockProgressBar>(Frame1, u"ProgressBar1"_s, 120, 300, 6720, 375);
    lblProgress = makeControl<QLabel>(Frame1, u"lblProgress"_s, 120, 810, 6720, 255);
    lblAna = makeControl<QLabel>(Frame1, u"lblAna"_s, 120, 1140, 6720, 255);
    lblDocs = makeControl<QLabel>(Frame1, u"lblDocs"_s, 120, 1470, 6720, 255);
    cmdCreate = makeCaptionButton(this, u"cmdCreate"_s, u"Create"_s, 2640, 4800, 1440);
    cmdStop = makeCaptionButton(this, u"cmdStop"_s, u"Stop"_s, 4140, 4800, 1440);
    cmdClose = makeCaptionButton(this, u"cmdClose"_s, u"Close"_s, 5640, 4800, 1440);
    connect(cmdCreate, &StyleButton::Click, this, [this] { cmdCreate_Click(); });
    connect(cmdStop, &StyleButton::Click, this, [this] { cmdStop_Click(); });
    connect(cmdPatterns, &StyleButton::Click, this, [this] { cmdPatterns_Click(); });
    connect(cmdClose, &StyleButton::Click, this, [this] { cmdClose_Click(); });
}

// Deleted with its owner, the window never saw its close: the main window's
// commands come back all the same.
frmComputer::~frmComputer()
{
    // Form_Unload sets m_unloaded, so a window that was closed normally does not re-enable the
    // main window's commands a second time here.
    if (!m_unloaded)
        Form_Unload();
}

// DisableMainControls here is paired with EnableMainControls in Form_Unload. Any balloon already
// on the name box is removed first. A new one appears only when ShowToolTips is set, titled with
// the same text 249 that becomes Label1's caption.
void frmComputer::Form_Load()
{
    const AppState &state = appState();
    mainMdl::DisableMainControls();
    modBalloon::RemoveBalloonTip(modBalloon::BalloonTipOf(txtDName));
    if (state.ShowToolTips)
        modBalloon::ShowBalloonTip(txtDName, text(364), modBalloon::kBalloonStyle, false, text(249), 1);
    Label1->setText(text(249) + u':');
    Label2->setText(text(250));
    cmdPatterns->setCaption(text(243));
    cmdCreate->setCaption(text(92));
    cmdStop->setCaption(text(77));
    cmdClose->setCaption(text(75));
    lblProgress->setText(text(142));
    lblAna->setText(text(143));
    // The volume list is rebuilt on every load from the current volumes, and volumes that are not
    // ready are skipped. As a result, drives() returns only volumes that were ready when the
    // window was loaded.
    lstDrives->clear();
    for (const building::Volume &volume : building::folderPlaces()().volumes) {
        if (!volume.ready)
            continue;
        auto *item = new QListWidgetItem(volume.root, lstDrives);
        item->setData(kRootRole, volume.root);
    }
    // Frame1 is listed among the scheme's containers, alongside the window's own scheme
    // parameters.
    ColourSchemeParams scheme = colourSchemeParamsFor(objectName());
    scheme.containers = schemeControlsNamed({ u"Frame1"_s });
    ApplyColourScheme(this, scheme, CheckedSchemeItem(), appState().SchemeNumber);
}

// Returns one mount point per list item, read from kRootRole in list order. An empty list gives an
// empty result.
QStringList frmComputer::drives() const
{
    QStringList out;
    for (int i = 0; i < lstDrives->count(); ++i)
        out.append(lstDrives->item(i)->data(kRootRole).toString());
    return out;
}

// Sets only the shared flag. cmdCreate_Click hands that flag to eventsStoppingWithout, and its
// step loop lets events run between steps.
void frmComputer::cmdStop_Click()
{
    appState().ComputerBuildStop = true;
}

// Create is kept off while the pattern chooser is open. Afterwards it returns to its earlier
// state, so it stays off after a finished build. The QPointer check is needed because choose may
// let this window be deleted before it returns.
void frmComputer::cmdPatterns_Click()
{
    const bool wasEnabled = cmdCreate->isEnabled();
    cmdCreate->setEnabled(false);
    QPointer<frmComputer> alive(this);
    frmPatterns::choose(true);
    if (alive)
        cmdCreate->setEnabled(wasEnabled);
}

void frmComputer::cmdClose_Click()
{
    windows::unload(this);
}

// During a build the close is refused. The stop flag is raised and m_closeAsked is recorded, and
// cmdCreate_Click unloads the window once the job has unwound. Otherwise the close proceeds and
// the main window's commands come back.
void frmComputer::closeEvent(QCloseEvent *event)
{
    if (m_building) {
        appState().ComputerBuildStop = true;
        m_closeAsked = true;
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
    Form_Unload();
}

// m_unloaded is set before the commands are re-enabled, so the destructor does not run this again.
void frmComputer::Form_Unload()
{
    m_unloaded = true;
    mainMdl::EnableMainControls();
}

} // namespace qiv
