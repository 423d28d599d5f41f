// Appending events to the program's log.
#include "shell/program_log.h"

#include "platform/program_folders.h"
#include "platform/text_file.h"
#include "platform/vb.h"

namespace qiv::programlog {

QString logPath()
{
    return folders::programFolder() + QStringLiteral("/Qiv.LOG");
}

QString logLine(double oleNow, QStringView eventText)
{
    return vb::ShortDate(oleNow) + u' ' + vb::LongTime(oleNow) + QStringLiteral("-------") + eventText.toString();
}

bool AppendLogLine(QStringView eventText)
{
    // Each call stamps its line with the moment of the call; callers such as the system exit and
    // the notifier discard the returned success.
    return textfile::appendSystemLine(logPath(), logLine(vb::Now(), eventText));
}

} // namespace qiv::programlog
