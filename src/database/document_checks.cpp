// The checks that keep a build or an add from dropping or damaging a document in silence.
#include "database/document_checks.h"

#include "database/coding.h"
#include "database/document_text.h"
#include "database/path_format.h"
#include "platform/regular_file.h"
#include "platform/system_error.h"
#include "text_engine/string_helpers.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <sys/stat.h>

namespace qiv::documentchecks {

// Name and path problems are checked before the file system, so a path that cannot be stored is
// never stat'ed.
QString leftOutReason(const QString &path)
{
    if (QString why = unstorableReason(path); !why.isEmpty())
        return why;
    return unreadableReason(path);
}

QString unstorableReason(const QString &path)
{
    // A byte that is not UTF-8 decodes as the replacement character, and the
    // name made of it names no file.
    if (path.contains(QChar::ReplacementCharacter) || QFile::decodeName(QFile::encodeName(path)) != path)
        return QStringLiteral("its name is not valid UTF-8");
    if (path.contains(u'|') || path.contains(u';'))
        return QStringLiteral("its path holds \"|\" or \";\", which the list format cannot hold");
    // The path's encoded size must fit the path field's width.
    if (!coding::fitsField(path, path_format::kPathWidth))
        return QStringLiteral("its path is longer than the %1 bytes a database can hold").arg(path_format::kPathWidth);
    return {};
}

QString unreadableReason(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat status;
    // An empty path is reported as ENOENT without calling stat, so it reads as "cannot be found".
    // stat follows links, so a link that loops comes back as ELOOP.
    if (path.isEmpty() || ::stat(name.constData(), &status) != 0) {
        const int error = path.isEmpty() ? ENOENT : errno;
        if (error == ELOOP)
            return QStringLiteral("it is a link that loops");
        if (error == ENOENT || error == ENOTDIR)
            return QStringLiteral("it cannot be found");
        return readFailedReason(error);
    }
    struct stat own;
    // stat has already followed the link, so only lstat on the name itself can tell that a folder
    // was reached through a link.
    if (S_ISDIR(status.st_mode) && ::lstat(name.constData(), &own) == 0 && S_ISLNK(own.st_mode))
        return folderLinkReason();
    // This is decided from stat alone, before any open.
    if (!S_ISREG(status.st_mode))
        return QStringLiteral("it is not a regular file");
    qint64 size = 0;
    // Opening is the last check. When it fails, errno from that open gives the reason.
    const regularfile::Descriptor file { regularfile::open(path, &size) };
    if (file.fd < 0)
        return readFailedReason(errno);
    return {};
}

QString folderLinkReason()
{
    return QStringLiteral("it is a link to a folder, and links to folders are not followed");
}

namespace {

// isFailedRead tests for this same prefix, so the two always agree.
constexpr QLatin1StringView kReadFailed("it cannot be read: ");

} // namespace

QString readFailedReason(int errorNumber)
{
    return kReadFailed + systemErrorText(errorNumber);
}

bool isFailedRead(const QString &why)
{
    return why.startsWith(kReadFailed);
}

// The extension is compared as written, so a ".TXT" file gets no cut note. A size exactly equal to
// DocumentByteCap also gives an empty result.
QString cutReason(const QString &path)
{
    static const QStringList kRead { QStringLiteral("txt"), QStringLiteral("htm"), QStringLiteral("html"),
        QStringLiteral("xml") };
    if (!kRead.contains(mdlStrings::GetExtension(path)) || QFileInfo(path).size() <= mainMdl::DocumentByteCap)
        return {};
    return QStringLiteral("only its first %1 bytes are indexed").arg(mainMdl::DocumentByteCap);
}

} // namespace qiv::documentchecks
