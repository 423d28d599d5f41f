// The main window's commands that open the building windows.
#include "building/frm_choose.h"
#include "building/frm_computer.h"
#include "building/frm_create.h"
#include "building/frm_recover.h"
#include "building/frm_results.h"
#include "building/frm_submit.h"
#include "controls/style_button.h"
#include "database/app_state.h"
#include "platform/vb.h"
#include "shell/creation_wizard.h"
#include "shell/main_controls.h"
#include "shell/main_window.h"
#include "shell/window_registry.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>
#include <QTreeWidget>

namespace qiv {

using namespace Qt::StringLiterals;

// The start-up fills the folder chooser's tree ahead of its first use, and
// hands the main window the way to the creation wizard.
void frmMain::preloadFolderChooser()
{
    creation::setWizardOpener([]() -> QWidget * { return windows::show<frmCreate>(); });
    windows::load<frmChoose>();
}

void frmMain::itmComp_Click()
{
    windows::show<frmComputer>();
}

void frmMain::itmRecover_Click()
{
    windows::show<frmRecover>();
}

void frmMain::itmSubmit_Click()
{
    mainMdl::DisableMainControls(this);
    // A window that refused (no database loaded) gives the commands back,
    // after a message box that lets events run.
    const QPointer<frmMain> alive(this);
    if (!windows::show<frmSubmit>() && alive)
        mainMdl::EnableMainControls(this);
}

void frmMain::cmdResultsDatabase_Click()
{
    if (ListView1->topLevelItemCount() == 0) {
        cmdResultsDatabase->setEnabled(false);
        return;
    }
    windows::unload<frmResults>();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    frmResults *window = windows::load<frmResults>();
    if (!window)
        return;
    // Each kept row takes the document number of its own place in the list,
    // so a row left out (its file gone) shifts no other row's number.
    const QStringList numbers = vb::Split(appState().ResultList, u"|");
    for (int r = 0; r < ListView1->topLevelItemCount(); ++r) {
        const QString path = ListView1->topLevelItem(r)->text(0);
        if (QFileInfo(path).isFile() || path.startsWith(u"http"_s))
            window->addDocument(path, vb::Val(numbers.value(r)));
    }
    windows::raise(window);
}

} // namespace qiv
