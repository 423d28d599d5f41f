// What the desktop opener's callers check before opening a local file.
#include "platform/desktop_opener.h"

#include <QFileInfo>

namespace qiv {

bool IsRunnableFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return false;
    return info.isExecutable() || info.suffix().compare(QLatin1String("desktop"), Qt::CaseInsensitive) == 0;
}

} // namespace qiv
