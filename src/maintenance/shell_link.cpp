// The maintenance windows' calls into the main window.
#include "maintenance/shell_link.h"

#include "shell/main_menu_state.h"

#include <QWidget>

namespace qiv::maintenance {

bool EnglishMarked()
{
    return !windows::hebrewInterface();
}

bool HebrewMarked()
{
    return windows::isMenuItemChecked(QStringLiteral("itmHebrew"));
}

void ReloadMainKeywords() { }
void RunMainSearch() { }
void ClearMainSearchBox() { }
void ClearMainResults() { }
void ShowMainWindow()
{
    if (QWidget *main = windows::mainWindow())
        main->show();
}

} // namespace qiv::maintenance
