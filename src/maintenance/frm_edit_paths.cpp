// The paths editor.
#include "maintenance/frm_edit_paths.h"

#include "controls/colour_scheme_block.h"
#include "controls/skin_button.h"
#include "database/app_state.h"
#include "maintenance/frm_new_path.h"
#include "maintenance/maintenance_messages.h"
#include "maintenance/path_edit.h"
#include "maintenance/shell_link.h"
#include "maintenance/window_parts.h"
#include "shell/form_load.h"
#include "shell/window_registry.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>

namespace qiv {

using namespace maintenance;

// A top-level window placed in twips; the captions are set in Form_Load.
frmEditPaths::frmEditPaths(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmEditPaths"));
    setClientTwips(this, 7200, 5400);
    Label2 = addLabel(this, "Label2", 240, 180, 6720, 255);
    lstPaths = new QListWidget(this);
    lstPaths->setObjectName(QStringLiteral("lstPaths"));
    placeTwips(lstPaths, 240, 540, 6720, 4080);
    txtBorder2 = addSkinButton(this, "txtBorder2", 0, 0, 300, 300);
    frameBehind(txtBorder2, lstPaths);
    cmdOK = addSkinButton(this, "cmdOK", 3960, 4800, 1455, 435);
    cmdClose = addSkinButton(this, "cmdClose", 5505, 4800, 1455, 435);

    // A double click on a path opens the path dialog for it.
    connect(lstPaths, &QListWidget::itemDoubleClicked, this, &frmEditPaths::lstPaths_DblClick);
    connect(cmdOK, &SkinButton::Click, this, &frmEditPaths::cmdOK_Click);
    connect(cmdClose, &SkinButton::Click, this, &frmEditPaths::cmdClose_Click);
}

void frmEditPaths::Form_Load()
{
    setWindowTitle(formLoad::text(120));
    Label2->setText(formLoad::text(185));
    cmdOK->setCaption(formLoad::text(76));
    cmdClose->setCaption(formLoad::text(75));
    ApplyColourScheme(this);
    // The button takes the look of the editors' other messages.
    if (formLoad::refuseWithoutDatabase(this, 1))
        return;
    const QString db = appState().LoadedDatabasePath;
    // Cleared before the read, so a failure leaves no stale paths.
    lstPaths->clear();
    // The identity is taken before ListPaths, and it goes to each path dialog opened from this
    // list.
    m_listed = DatabaseIdentity::forListing(db);
    const Result<QStringList> paths = ListPaths(db);
    // Part of the paths would pass for all of them: the editor says why and goes.
    if (!paths) {
        formLoad::refuseUnreadable(this, paths.status(), 1);
        return;
    }
    lstPaths->addItems(paths.value());
}

void frmEditPaths::lstPaths_DblClick()
{
    const QListWidgetItem *chosen = lstPaths->currentItem();
    // Without a current item, the double click does nothing.
    if (!chosen)
        return;
    frmNewPath *dialog = windows::load<frmNewPath>();
    if (!dialog)
        return;
    dialog->txtOld->setText(chosen->text());
    dialog->txtNew->setText(chosen->text());
    // FromResults false tells the path dialog it was opened from this editor, and ListedFrom ties
    // its change to this listing.
    dialog->ListedFrom = m_listed;
    dialog->FromResults = false;
    windows::show<frmNewPath>();
}

void frmEditPaths::cmdOK_Click()
{
    // The keyword list and the search let events run: the window may be
    // closed meanwhile.
    const QPointer<frmEditPaths> alive(this);
    // Refreshes the main window in a fixed order: keywords, clear the search box, search, clear
    // the results; the window is unloaded only then.
    ContinueMainKeywords();
    ClearMainSearchBox();
    RunMainSearch();
    ClearMainResults();
    windows::unload(alive);
}

void frmEditPaths::cmdClose_Click()
{
    windows::unload(this);
}

} // namespace qiv
