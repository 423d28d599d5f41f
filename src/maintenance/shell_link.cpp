// The maintenance windows' calls into the main window.
#include "maintenance/shell_link.h"

#include "database/app_state.h"
#include "shell/main_menu_state.h"
#include "shell/main_window.h"

#include <QComboBox>
#include <QListWidget>
#include <QTreeWidget>

namespace qiv::maintenance {
namespace {

// Null when there is no main window or when it is not a frmMain; every caller here checks for this
// and then does nothing.
frmMain *mainWindow()
{
    return qobject_cast<frmMain *>(windows::mainWindow());
}

} // namespace

bool EnglishMarked()
{
    // English is taken as the opposite of the Hebrew interface setting, not read from its own menu
    // item.
    return !windows::hebrewInterface();
}

bool HebrewMarked()
{
    // Reads the check state of the menu item named itmHebrew directly.
    return windows::isMenuItemChecked(QStringLiteral("itmHebrew"));
}

void ContinueMainKeywords()
{
    if (frmMain *main = mainWindow())
        main->GetKeywords();
}

void ReloadMainKeywords()
{
    frmMain *main = mainWindow();
    if (!main)
        return;
    // As opening the database does: the lists empty, the fill from record 1.
    main->ForgetKeywords();
    // GetKeywords called after ForgetKeywords starts again from the first record.
    main->GetKeywords();
}

void RunMainSearch()
{
    if (frmMain *main = mainWindow())
        main->cmdSearch_Click();
}

void ClearMainSearchBox()
{
    if (frmMain *main = mainWindow())
        main->cmbSearch->setEditText(QString());
}

void ClearMainResults()
{
    if (frmMain *main = mainWindow())
        main->ListView1->clear();
}

void ShowMainWindow()
{
    if (QWidget *main = windows::mainWindow())
        main->show();
}

} // namespace qiv::maintenance
