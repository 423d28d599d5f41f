// The main window's Database Info command: the loaded database's report in the message box.
#include "shell/main_window.h"

#include "controls/twips.h"
#include "database/app_state.h"
#include "shell/database_report.h"
#include "shell/message.h"

#include <QFontMetrics>

using namespace Qt::StringLiterals;

namespace qiv {

namespace {

// The plain message box holds the report's five lines only while none of
// them wraps; a long path would push the last count out of sight, so such a
// report takes the box with a scroll bar instead.
bool fitsPlainMessageBox(const QString &text)
{
    QFont font(u"Tahoma"_s);
    font.setPointSizeF(8.25);
    const QFontMetrics metrics(font);
    const int width = twipsToPixels(5355) - 12; // the text box less its margins
    for (const QString &line : text.split(u"\r\n"_s))
        if (metrics.horizontalAdvance(line) > width)
            return false;
    return true;
}

} // namespace

void frmMain::itmDataInfo_Click()
{
    const QString db = appState().LoadedDatabasePath;
    // The command is off while no database is loaded; a report on nothing says nothing.
    if (db.isEmpty())
        return;
    const QString text = dbreport::reportText(dbreport::measure(db));
    Message::ShowMessage(text, 4, 1, QString(), 0, fitsPlainMessageBox(text) ? 0 : 1, u"Database Info"_s,
        u"General Info"_s, 0, 1, -1, -1);
}

} // namespace qiv
