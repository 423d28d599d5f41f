// File identities from lstat(2) and fstat(2).
#include "database/member_identity.h"

#include <QFile>

#include <sys/stat.h>

namespace qiv::dbfiles {
namespace {

FileIdentity fromStat(const struct stat &st)
{
    return { quint64(st.st_dev), quint64(st.st_ino), qint64(st.st_size),
        qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec };
}

} // namespace

FileIdentity identityOf(const QString &path)
{
    struct stat st {};
    if (path.isEmpty() || ::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return fromStat(st);
}

FileIdentity identityOfOpen(int fd)
{
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0)
        return {};
    return fromStat(st);
}

DatabaseStamp stampOf(const QString &dtaPath)
{
    DatabaseStamp stamp;
    for (std::size_t i = 0; i < std::size(kAllMembers); ++i)
        stamp.members[i] = identityOf(memberPathAsIs(dtaPath, kAllMembers[i]));
    return stamp;
}

bool sameContent(const DatabaseStamp &before, const DatabaseStamp &after)
{
    for (std::size_t i = 0; i < before.members.size(); ++i) {
        const FileIdentity &was = before.members[i];
        const FileIdentity &is = after.members[i];
        const bool unchanged = was.exists() ? was == is : !is.exists() || is.size == 0;
        if (!unchanged)
            return false;
    }
    return true;
}

} // namespace qiv::dbfiles
