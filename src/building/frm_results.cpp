// The results-database window: its name box, its list of documents and the window's states around a build.
#include "building/frm_results.h"

#include "building/window_parts.h"
#include "controls/block_progress_bar.h"
#include "controls/colour_scheme_block.h"
#include "controls/style_button.h"
#include "database/app_state.h"
#include "shell/form_load.h"
#include "shell/main_controls.h"
#include "shell/main_menu_state.h"
#include "shell/window_registry.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace qiv {

using namespace Qt::StringLiterals;

namespace {

using formLoad::text;

// Each list row carries its document number under this role, beside the path shown as its text.
constexpr int kDocumentNumberRole = Qt::UserRole;

} // namespace

frmResults::frmResults(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(u"frmResults"_s);
    // The main window's commands are off while it is open.
    windows::ownByMainWindow(this);
    setWindowTitle(u"Results Database"_s);
    setFixedSize(twipsToPixelsSize(6600, 4860));
    Label3 = makeControl<QLabel>(this, u"Label3"_s, 120, 120, 6360, 255);
    Label3->setText(u"Database Name:"_s);
    // A 15 by 15 placeholder that frameAround places around txtPath2 in Form_Load.
    txtBorder = makeCaptionButton(this, u"txtBorder"_s, QString(), 0, 0, 15, 15);
    txtPath2 = makeControl<QLineEdit>(this, u"txtPath2"_s, 170, 440, 6260, 315);
    File1 = makeControl<QListWidget>(this, u"File1"_s, 120, 960, 6360, 2280);
    lblAna = makeControl<QLabel>(this, u"lblAna"_s, 120, 3360, 6360, 255);
    ProgressBar1 = makeControl<BlockProgressBar>(this, u"ProgressBar1"_s, 120, 3690, 6360, 375);
    cmdCreate = makeCaptionButton(this, u"cmdCreate"_s, u"    Create"_s, 2040, 4290, 1440);
    cmdStop = makeCaptionButton(this, u"cmdStop"_s, u"Stop"_s, 3540, 4290, 1440);
    cmdClose = makeCaptionButton(this, u"cmdClose"_s, u"Close"_s, 5040, 4290, 1440);
    connect(cmdCreate, &StyleButton::Click, this, [this] { cmdCreate_Click(); });
    connect(cmdStop, &StyleButton::Click, this, [this] { cmdStop_Click(); });
    connect(cmdClose, &StyleButton::Click, this, [this] { cmdClose_Click(); });
}

// Deleted with its owner, the window never saw its close: the main window's
// commands come back all the same.
frmResults::~frmResults()
{
    // Form_Unload sets m_unloaded, so the main controls are enabled once, however the window ends.
    if (!m_unloaded)
        Form_Unload();
}

void frmResults::Form_Load()
{
    // Disabled here and enabled again in Form_Unload, which runs either from an accepted close or
    // from the destructor.
    mainMdl::DisableMainControls();
    windows::makeTopmost(this);
    cmdStop->setEnabled(false);
    setWindowTitle(text(306));
    lblAna->setText(text(303));
    Label3->setText(text(249) + u':');
    cmdCreate->setCaption(u"    "_s + text(92));
    cmdStop->setCaption(text(77));
    cmdClose->setCaption(text(75));
    // The name box starts with the text of the main window's cmbSearch, when that combo box
    // exists.
    if (QWidget *main = windows::mainWindow())
        if (auto *search = main->findChild<QComboBox *>(u"cmbSearch"_s))
            txtPath2->setText(search->currentText());
    building::frameAround(txtBorder, txtPath2);
    ApplyColourScheme(this);
}

void frmResults::addDocument(const QString &path, double documentNumber)
{
    // The item is owned by File1, and the number is stored as a double under kDocumentNumberRole.
    auto *item = new QListWidgetItem(path, File1);
    item->setData(kDocumentNumberRole, documentNumber);
}

void frmResults::cmdStop_Click()
{
    appState().ResultsDatabaseStop = true;
}

void frmResults::cmdClose_Click()
{
    windows::unload(this);
}

void frmResults::closeEvent(QCloseEvent *event)
{
    // During a build, a close only asks the build to stop and records m_closeAsked; the window
    // stays open.
    if (m_building) {
        appState().ResultsDatabaseStop = true;
        m_closeAsked = true;
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
    Form_Unload();
}

void frmResults::Form_Unload()
{
    // Set first so that the destructor does not call this a second time.
    m_unloaded = true;
    mainMdl::EnableMainControls();
}

} // namespace qiv
