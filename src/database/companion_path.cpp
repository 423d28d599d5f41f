// The hidden files a database keeps beside its members.
#include "database/companion_path.h"

#include <QDir>
#include <QFileInfo>

namespace qiv::dbfiles {

QString companionPath(const QString &dtaPath, const QString &suffix)
{
    const QFileInfo info(dtaPath);
    const QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    return info.dir().filePath(u'.' + (dot < 0 ? name : name.left(dot)) + u'.' + suffix);
}

} // namespace qiv::dbfiles
