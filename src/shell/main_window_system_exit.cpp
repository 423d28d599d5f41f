// The main window's share of a system shutdown: the normal exit's saving, without its question or fade.
#include "shell/main_window.h"

#include "database/app_state.h"
#include "platform/program_folders.h"
#include "shell/database_folders.h"
#include "shell/program_log.h"
#include "shell/settings_file.h"

#include <QTimer>

namespace qiv {

void frmMain::SaveForSystemExit()
{
    AppState &state = appState();
    Timer1->stop();
    Timer2->stop();
    dbfolders::removeEmptyDatabaseFolders(state.DatabasesFolder, folders::programFolder());
    settings::SettingsFile().save(state, windowSettings());
    programlog::AppendLogLine(u"Application Ended.");
    dbfolders::removeWorkFolder(folders::workFolder());
}

} // namespace qiv
