// The recovery window: choosing the backup set and the destination, and the window's states around a recovery.
#include "building/frm_recover.h"

#include "building/backup_set.h"
#include "building/window_parts.h"
#include "controls/block_progress_bar.h"
#include "controls/colour_scheme_block.h"
#include "controls/style_button.h"
#include "database/app_state.h"
#include "shell/form_load.h"
#include "shell/main_menu_state.h"
#include "shell/message.h"
#include "shell/window_registry.h"
#include "summaries/toolbar_icons.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

namespace qiv {

using namespace Qt::StringLiterals;

namespace {

using formLoad::text;

// One filter serves both the backup dialog and the destination dialog.
const QString kDatabaseFilter = u"Database Files (*.dta)|*.dta"_s;

// Reports a rejected choice under fixed titles; the text box keeps its previous value.
void refuse(const QString &message)
{
    Message::ShowMessage(message, 4, 3, QString(), 0, 0, u"Recover Database"_s, u"Backup File"_s);
}

} // namespace

frmRecover::frmRecover(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(u"frmRecover"_s);
    // A refused choice or a failed recovery returns the user here.
    windows::ownByMainWindow(this);
    setWindowTitle(u"Recover Database From Backup"_s);
    setFixedSize(twipsToPixelsSize(7320, 3420));
    Label1 = makeControl<QLabel>(this, u"Label1"_s, 120, 120, 6960, 255);
    Label1->setText(u"Backup File:"_s);
    // Created at 15 by 15 in the corner; Form_Load calls frameAround to place it around its text
    // box.
    txtBorder = makeCaptionButton(this, u"txtBorder"_s, QString(), 0, 0, 15, 15);
    txtFileName = makeControl<QLineEdit>(this, u"txtFileName"_s, 170, 440, 6240, 315);
    cmdPath = makeCaptionButton(this, u"cmdPath"_s, QString(), 6600, 410, 540);
    Label3 = makeControl<QLabel>(this, u"Label3"_s, 120, 960, 6960, 255);
    Label3->setText(u"Destination File:"_s);
    txtBorder2 = makeCaptionButton(this, u"txtBorder2"_s, QString(), 0, 0, 15, 15);
    txtDestination = makeControl<QLineEdit>(this, u"txtDestination"_s, 170, 1280, 6240, 315);
    cmdDestPath = makeCaptionButton(this, u"cmdDestPath"_s, QString(), 6600, 1250, 540);
    // Both browse buttons show only an icon, with an empty caption.
    for (StyleButton *browse : { cmdPath, cmdDestPath }) {
        browse->setIcon(summaries::toolbarIcon(u"document-open"_s, u'.'));
        browse->setIconAlign(0);
    }
    lblAna = makeControl<QLabel>(this, u"lblAna"_s, 120, 1860, 7020, 255);
    ProgressBar1 = makeControl<BlockProgressBar>(this, u"ProgressBar1"_s, 120, 2190, 7020, 375);
    cmdRecover = makeCaptionButton(this, u"cmdRecover"_s, u"Recover"_s, 2760, 2820, 1440);
    cmdStop = makeCaptionButton(this, u"cmdStop"_s, u"Stop"_s, 4230, 2820, 1440);
    cmdClose = makeCaptionButton(this, u"cmdClose"_s, u"Close"_s, 5700, 2820, 1440);
    connect(cmdPath, &StyleButton::Click, this, [this] { cmdPath_Click(); });
    connect(cmdDestPath, &StyleButton::Click, this, [this] { cmdDestPath_Click(); });
    connect(cmdRecover, &StyleButton::Click, this, [this] { cmdRecover_Click(); });
    connect(cmdStop, &StyleButton::Click, this, [this] { cmdStop_Click(); });
    connect(cmdClose, &StyleButton::Click, this, [this] { cmdClose_Click(); });
}

void frmRecover::Form_Load()
{
    // Recover and Stop start disabled; enableRecover turns Recover on once both paths are filled.
    cmdRecover->setEnabled(false);
    cmdStop->setEnabled(false);
    // The title comes from the main window's itmRecover action with its "&" markers removed, so
    // "&Recover" gives "Recover". Without that action, the title set in the constructor stays.
    if (QWidget *main = windows::mainWindow())
        if (auto *item = main->findChild<QAction *>(u"itmRecover"_s))
            setWindowTitle(item->text().remove(u'&'));
    lblAna->setText(text(296));
    cmdRecover->setCaption(text(299));
    cmdStop->setCaption(text(77));
    cmdClose->setCaption(text(75));
    Label1->setText(text(257));
    Label3->setText(text(258));
    ApplyColourScheme(this);
    building::frameAround(txtBorder, txtFileName);
    building::frameAround(txtBorder2, txtDestination);
}

void frmRecover::enableRecover()
{
    // Only ever enables the button; turning Recover off is left to the callers and to resetAfter.
    if (!txtFileName->text().isEmpty() && !txtDestination->text().isEmpty())
        cmdRecover->setEnabled(true);
}

void frmRecover::cmdPath_Click()
{
    QPointer<frmRecover> self(this);
    const std::optional<QString> chosen
        = building::platformDialogs().openFile(this, text(257), appState().DatabasesFolder, kDatabaseFilter);
    if (!chosen || !self)
        return;
    // The extension is checked first, then the backup-set name, and the boxes are filled only when
    // both checks pass.
    if (!building::hasDatabaseExtension(*chosen)) {
        refuse(u"Unknown format."_s);
        return;
    }
    if (!building::isBackupSetName(*chosen)) {
        refuse(u"The following file is not a backup file."_s);
        return;
    }
    txtFileName->setText(*chosen);
    // Choosing a backup replaces any destination entered earlier with the proposed one.
    txtDestination->setText(building::proposedDestination(*chosen));
    lblAna->setText(u"Now your ready for recovery."_s);
    enableRecover();
}

void frmRecover::cmdDestPath_Click()
{
    QPointer<frmRecover> self(this);
    const std::optional<QString> chosen
        = building::platformDialogs().saveFile(this, text(258), appState().DatabasesFolder, kDatabaseFilter);
    if (!chosen || !self)
        return;
    // The destination needs only the database extension; it need not have a backup-set name.
    if (!building::hasDatabaseExtension(*chosen)) {
        refuse(u"Unknown format."_s);
        return;
    }
    txtDestination->setText(*chosen);
    enableRecover();
}

void frmRecover::cmdStop_Click()
{
    appState().RecoverStop = true;
}

void frmRecover::cmdClose_Click()
{
    windows::unload(this);
}

void frmRecover::closeEvent(QCloseEvent *event)
{
    // While a recovery runs, closing asks it to stop and records m_closeAsked instead of closing
    // now.
    if (m_recovering) {
        appState().RecoverStop = true;
        m_closeAsked = true;
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void frmRecover::resetAfter(const QString &status)
{
    lblAna->setText(status);
    txtDestination->clear();
    txtFileName->clear();
    cmdPath->setEnabled(true);
    cmdDestPath->setEnabled(true);
    cmdStop->setEnabled(false);
    cmdRecover->setEnabled(false);
    // The stop flag is cleared so that the next recovery does not stop at once.
    appState().RecoverStop = false;
    // A maximum of 1 with a value of 0 shows an empty bar.
    ProgressBar1->setMax(1);
    ProgressBar1->setValue(0);
}

} // namespace qiv
