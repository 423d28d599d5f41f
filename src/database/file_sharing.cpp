// The one rule for the read permissions and the group a new file of a database gets.
#include "database/file_sharing.h"

#include "database/member_files.h"
#include "platform/fault_point.h"
#include "platform/system_error.h"
#include "platform/text_file.h"
#include "platform/user_notifier.h"

#include <QFile>

#include <cerrno>

#include <grp.h>
#include <unistd.h>

namespace qiv::dbfiles {
namespace {

QString groupName(gid_t gid)
{
    struct group entry { };
    struct group *found = nullptr;
    char buffer[4096];
    if (::getgrgid_r(gid, &entry, buffer, sizeof buffer, &found) == 0 && found && found->gr_name)
        return QStringLiteral("%1 (%2)").arg(QString::fromLocal8Bit(found->gr_name)).arg(gid);
    return QString::number(gid);
}

// Once for the database and the group: every new file of it meets the same
// refusal until someone who may gives the group back.
void tellNarrowed(const QString &dtaPath, gid_t group, int why)
{
    const QString name = groupName(group);
    tellUserOnce(dtaPath + QStringLiteral("\ngroup ") + QString::number(group),
        QStringLiteral("The database %1 is no longer shared with the group %2: its new files could not be given "
                       "that group (%3). Its owner, once in that group again, or the administrator can share it "
                       "again by giving its files that group (chgrp).")
            .arg(dtaPath, name, systemErrorText(why)),
        QStringLiteral("Database"), QStringLiteral("Sharing narrowed"));
}

std::optional<Sharing> regularSharing(int looked, const struct stat &st)
{
    return looked == 0 && S_ISREG(st.st_mode) ? std::optional<Sharing>(sharingOf(st)) : std::nullopt;
}

} // namespace

Sharing sharingOf(const struct stat &st)
{
    return { st.st_mode & 0444, st.st_gid };
}

Result<std::optional<Sharing>> sharingOf(const QString &path)
{
    struct stat st { };
    if (path.isEmpty())
        return std::optional<Sharing>();
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
        if (errno == ENOENT)
            return std::optional<Sharing>();
        return Status::ioError(QStringLiteral("%1 cannot be looked at: %2").arg(path, systemErrorText()));
    }
    return regularSharing(0, st);
}

Result<int> giveSharing(int fd, const QString &path, const Sharing &like, mode_t kept)
{
    struct stat st { };
    if (::fstat(fd, &st) != 0)
        return Status::ioError(QStringLiteral("%1 cannot be looked at: %2").arg(path, systemErrorText()));
    mode_t readable = like.readable;
    int refused = 0;
    // The group first: read permissions given before it would be its old
    // group's for a moment.
    if (st.st_gid != like.group && ::fchown(fd, uid_t(-1), like.group) != 0) {
        if (errno != EPERM && errno != EINVAL && errno != EOPNOTSUPP)
            return Status::ioError(
                QStringLiteral("Cannot give %1 the group of the file it replaces: %2").arg(path, systemErrorText()));
        refused = errno;
        readable = (readable & ~mode_t(S_IRGRP)) | ((readable & S_IROTH) ? S_IRGRP : 0);
    }
    const mode_t now = st.st_mode & 07777;
    const mode_t mode = (now & ~mode_t(0444)) | readable | (now & kept & 0444);
    // Unchanged on a file system of one mode for all its files (FAT, exFAT),
    // which refuses any other.
    if (mode != now && ::fchmod(fd, mode) != 0)
        return Status::ioError(
            QStringLiteral("Cannot give %1 the permissions of the file it replaces: %2").arg(path, systemErrorText()));
    const bool groupRead = (like.readable & S_IRGRP) != 0 && (like.readable & S_IROTH) == 0;
    return groupRead ? refused : 0;
}

Status NewFileSharing::shareTo(int fd, const QString &path) const
{
    if (!like)
        return Status::ok();
    const Result<int> given = giveSharing(fd, path, *like);
    if (!given)
        return given.status();
    if (given.value() != 0)
        tellNarrowed(dtaPath, like->group, given.value());
    return Status::ok();
}

Status writeShared(const QString &path, const QByteArray &bytes, const NewFileSharing &sharing)
{
    // Made its owner's alone, so that no other group reads it before it has
    // its group and read permissions; as the file it replaces, or the
    // creation mask, with nothing to be like.
    Status shared;
    const auto share = [&](int fd) { return (shared = sharing.shareTo(fd, path)).isOk(); };
    if (!faults::pass("write") || !textfile::writeAtomically(path, bytes, sharing.like ? 0600 : -1, share))
        return shared ? Status::ioError(QStringLiteral("Cannot write %1: %2").arg(path, systemErrorText())) : shared;
    return Status::ok();
}

NewFileSharing sharedLike(const QString &dtaPath, const QString &path)
{
    struct stat st { };
    return { dtaPath, regularSharing(::lstat(QFile::encodeName(path).constData(), &st), st) };
}

NewFileSharing sharedLikeDta(const QString &dtaPath)
{
    const Result<QString> dta = findMemberPath(dtaPath, Member::Dta);
    return dta ? sharedLike(dtaPath, dta.value()) : NewFileSharing { dtaPath, std::nullopt };
}

} // namespace qiv::dbfiles
