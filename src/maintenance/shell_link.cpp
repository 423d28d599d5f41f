// The maintenance windows' calls into the main window.
#include "maintenance/shell_link.h"

namespace qiv::maintenance {

bool EnglishMarked()
{
    return true;
}

bool HebrewMarked()
{
    return false;
}

void ReloadMainKeywords() {}
void RunMainSearch() {}
void ClearMainSearchBox() {}
void ClearMainResults() {}
void ShowMainWindow() {}

} // namespace qiv::maintenance
