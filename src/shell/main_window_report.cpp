// The main window's Database Info command: the loaded database's report in the message box.
#include "shell/main_window.h"

#include "database/app_state.h"
#include "shell/database_report.h"
#include "shell/message.h"

using namespace Qt::StringLiterals;

namespace qiv {

void frmMain::itmDataInfo_Click()
{
    const QString db = appState().LoadedDatabasePath;
    // The command is off while no database is loaded; a report on nothing says nothing.
    if (db.isEmpty())
        return;
    Message::ShowMessage(dbreport::reportText(dbreport::measure(db)), 4, 1, QString(), 0, 0, u"Database Info"_s,
        u"General Info"_s, 0, 1, -1, -1);
}

} // namespace qiv
