// The log "Qiv.LOG": one line per event, only ever appended.
#pragma once

#include <QString>
#include <QStringView>

namespace qiv::programlog {

// The log in the program's folder.
QString logPath();

// The local date and time in the short date and long time form, directly
// followed by "-------" and the event text.
QString logLine(double oleNow, QStringView eventText);

// Appends one line for the event, creating the log when it is missing. A
// failure is not reported to the user; the result says whether it worked.
bool AppendLogLine(QStringView eventText);

} // namespace qiv::programlog
