// Reading a database's identity from its member files.
#include "database/database_identity.h"

#include "database/member_files.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>

namespace qiv {

namespace {

using dbfiles::Member;

constexpr Member kIdentityMembers[] = { Member::Pth, Member::Wrd, Member::Dta };

Result<MemberIdentity> memberIdentity(const QString &path)
{
    struct statx status { };
    if (::statx(AT_FDCWD, QFile::encodeName(path).constData(), 0, STATX_INO | STATX_BTIME, &status) != 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR)
            return MemberIdentity {};
        return Status::ioError(
            QStringLiteral("%1 cannot be looked at: %2").arg(path, QString::fromLocal8Bit(std::strerror(error))));
    }
    MemberIdentity identity;
    identity.present = true;
    identity.device = (quint64(status.stx_dev_major) << 32) | status.stx_dev_minor;
    identity.inode = status.stx_ino;
    if (status.stx_mask & STATX_BTIME) {
        identity.hasBirth = true;
        identity.birthSeconds = status.stx_btime.tv_sec;
        identity.birthNanoseconds = status.stx_btime.tv_nsec;
    }
    return identity;
}

} // namespace

Result<DatabaseIdentity> DatabaseIdentity::of(const QString &dtaPath)
{
    if (dtaPath.isEmpty())
        return Status::invalidArgument(QStringLiteral("No database is named"));
    DatabaseIdentity identity;
    for (std::size_t i = 0; i < std::size(kIdentityMembers); ++i) {
        Result<MemberIdentity> member = memberIdentity(dbfiles::memberPath(dtaPath, kIdentityMembers[i]));
        if (!member)
            return member.status();
        identity.m_members[i] = member.value();
    }
    identity.m_database = dtaPath;
    identity.m_known = true;
    return identity;
}

DatabaseIdentity DatabaseIdentity::forListing(const QString &dtaPath)
{
    return of(dtaPath).valueOr(DatabaseIdentity {});
}

} // namespace qiv
