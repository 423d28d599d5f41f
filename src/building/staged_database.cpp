// The hidden staging folder of a build, its two record files, and the move into place.
#include "building/staged_database.h"

#include "building/database_install.h"
#include "database/database_check.h"
#include "database/members_vouched.h"
#include "database/database_lock.h"
#include "database/document_info_record.h"
#include "database/member_identity.h"
#include "database/path_record.h"
#include "database/record_appender.h"
#include "platform/fault_point.h"
#include "platform/folder_entries.h"
#include "platform/system_error.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace qiv::building {

using dbfiles::Member;

StagedDatabase::StagedDatabase() = default;

StagedDatabase::~StagedDatabase()
{
    discard();
}

namespace {

QString stagingPattern(const QString &name)
{
    return u"."_s + name + u"-building-"_s;
}

// Opens a staging folder (never through a link) and takes the lock its build
// holds for its whole life: -1 when the folder is gone or a live build owns it.
int lockStagingFolder(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int failure = errno;
        ::close(fd);
        errno = failure;
        return -1;
    }
    return fd;
}

// Removes the folder and all it holds, never through a link; 0, or the errno
// of the first removal that failed and *failedAt naming what it removed.
int removeTree(const QString &folder, QString *failedAt)
{
    const folderentries::Listing listing = folderentries::list(folder);
    if (listing.error == ENOENT)
        return 0;
    if (listing.error != 0) {
        *failedAt = folder;
        return listing.error;
    }
    for (const folderentries::Entry &entry : listing.entries) {
        const QString path = folder + u'/' + entry.name;
        if (entry.folder && !entry.link) {
            if (const int failure = removeTree(path, failedAt); failure != 0)
                return failure;
        } else if (!faults::pass("delete") || (::unlink(QFile::encodeName(path).constData()) != 0 && errno != ENOENT)) {
            *failedAt = path;
            return errno;
        }
    }
    if (!faults::pass("delete") || (::rmdir(QFile::encodeName(folder).constData()) != 0 && errno != ENOENT)) {
        *failedAt = folder;
        return errno;
    }
    return 0;
}

// The staging folder and all it holds, or why not.
Status removeStagingFolder(const QString &folder)
{
    QString failedAt;
    const int failure = removeTree(folder, &failedAt);
    if (failure == 0)
        return Status::ok();
    return Status::ioError(u"The temporary folder %1 of the build could not be removed (%2: %3). It holds no part "
                           "of the database and may be deleted."_s.arg(folder, failedAt, systemErrorText(failure)));
}

} // namespace

void removeLeftStagingFolders(const QString &folder, const QString &name)
{
    const QDir dir(folder);
    const QString pattern = name.isEmpty() ? u".*-building-??????"_s : stagingPattern(name) + u"??????"_s;
    const QFileInfoList left
        = dir.entryInfoList({pattern}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QFileInfo &info : left) {
        if (info.isSymLink() || !info.isDir() || info.ownerId() != ::getuid())
            continue;
        const int fd = lockStagingFolder(info.absoluteFilePath());
        if (fd < 0)
            continue; // its build is alive
        // One that cannot be removed now is tried again by the next build.
        (void)removeStagingFolder(info.absoluteFilePath());
        ::close(fd);
    }
}

Status StagedDatabase::create(const QString &destinationFolder, const QString &name)
{
    discard();
    m_left = Status::ok();
    const QString folder = QDir::cleanPath(QFileInfo(destinationFolder).absoluteFilePath());
    const bool made = !QFileInfo(folder).exists();
    if (!QDir().mkpath(folder))
        return Status::ioError(u"Cannot make the folder %1: %2"_s.arg(folder, systemErrorText()));
    // Under the database's writer lock no other build is between making its
    // staging folder and locking it, so the sweep takes only dead builds' ones.
    const QString targetDta = QDir(folder).filePath(name + u".dta"_s);
    if (made)
        m_madeFor = targetDta;
    const dbfiles::WriterLock writer(targetDta);
    if (!writer) {
        removeMadeFolder();
        return writer.status();
    }
    removeLeftStagingFolders(folder, name);
    // Refused before anything is built: the install would not put the new
    // stamp over a user's file of its name.
    if (Status free = dbfiles::stampPlaceIsFree(dbfiles::stampPath(targetDta)); !free) {
        removeMadeFolder();
        return free;
    }
    // Whatever a dead writer left is settled first, so that only what
    // another program writes from now on tells at the install. Left
    // unsettled (a journal that cannot be read), the stamp taken now would
    // be the dead add's, which another program's undo and next add could
    // come back to: the build does not begin. A damaged one blocks every
    // other program too, and the install replaces it with the rest.
    if (Status settled = settleBeforeReplacing(targetDta, 0);
        !settled && settled.code() != Status::Code::Corruption) {
        removeMadeFolder();
        return settled;
    }
    // A stamp that cannot be read would leave what another program writes
    // meanwhile untold at the install; a damaged one is made anew, so that
    // the install has one to compare.
    Result<dbfiles::StampFile> stamp = dbfiles::readStamp(targetDta);
    if (!stamp && stamp.status().code() == Status::Code::Corruption)
        stamp = dbfiles::stampAnew(targetDta);
    Result<DatabaseIdentity> start = stamp ? DatabaseIdentity::of(targetDta) : Result<DatabaseIdentity>(stamp.status());
    if (!start) {
        removeMadeFolder();
        return start.status();
    }
    m_start = std::move(start).value();
    auto temp = std::make_unique<QTemporaryDir>(folder + u'/' + stagingPattern(name) + u"XXXXXX"_s);
    if (!temp->isValid()) {
        const Status failed
            = Status::ioError(u"Cannot make a temporary folder in %1: %2"_s.arg(folder, temp->errorString()));
        removeMadeFolder();
        return failed;
    }
    // Removed by discard, which says when it cannot be.
    temp->setAutoRemove(false);
    m_lock = lockStagingFolder(temp->path());
    if (m_lock < 0) {
        const int failure = errno;
        const Status failed
            = Status::ioError(u"Cannot lock the temporary folder %1: %2"_s.arg(temp->path(), systemErrorText(failure)));
        (void)removeStagingFolder(temp->path());
        return failed;
    }
    m_temp = std::move(temp);
    m_base = m_temp->path() + u'/' + name;
    // The review window lists from the staged database and writes into it:
    // a stamp from the start keeps its listings good across its own writes,
    // and one whose print describes growing members across the build's,
    // which add to its members meanwhile. The install gives the database a
    // stamp of its own.
    dbfiles::StampFile growing = dbfiles::freshStamp();
    growing.print = dbfiles::StampPrint::growing();
    if (Status stamped = dbfiles::writeStamp(member(Member::Dta), growing); !stamped) {
        discard();
        return stamped;
    }
    return Status::ok();
}

QString StagedDatabase::member(Member member) const
{
    return m_base + u'.' + dbfiles::canonicalExtension(member);
}

Status StagedDatabase::openRecords()
{
    m_pth = std::make_unique<RecordAppender>(member(Member::Pth), PathRecord::kLength);
    m_dnf = std::make_unique<RecordAppender>(member(Member::Dnf), DocumentInfoRecord::kLength);
    for (RecordAppender *file : { m_pth.get(), m_dnf.get() })
        if (Status opened = file->open(RecordAppender::Start::Truncate); !opened)
            return opened;
    return Status::ok();
}

Status StagedDatabase::finishRecords()
{
    Status status = m_pth->finish();
    if (status)
        status = m_dnf->finish();
    return status;
}

Status StagedDatabase::install(const QString &targetDta, const QList<Member> &produced)
{
    if (!m_temp)
        return Status::ioError(u"No database was built for %1"_s.arg(targetDta));
    if (!faults::pass("install"))
        return Status::ioError(u"Cannot install %1: %2"_s.arg(targetDta, systemErrorText()));
    const Result<QList<Member>> members = withWhatTheReviewWrote(produced);
    if (!members)
        return members.status();
    if (Status sound = checkedWhole(); !sound)
        return sound;
    if (Status installed = installDatabase(member(Member::Dta), targetDta, members.value(), m_start); !installed)
        return installed;
    m_madeFor.clear(); // the folder holds the database now
    discard();
    return Status::ok();
}

Result<QList<Member>> StagedDatabase::withWhatTheReviewWrote(const QList<Member> &produced) const
{
    // The review window writes into the database under review, here the
    // staged one: the sources it adds, and categories where the build makes
    // none of its own. Left in the hidden folder they would go with it, and
    // the answers naming them would name nothing.
    QList<Member> members = produced;
    for (Member staged : dbfiles::kAllMembers) {
        if (members.contains(staged))
            continue;
        const Result<dbfiles::FileIdentity> file = dbfiles::lookAt(member(staged));
        if (!file)
            return file.status();
        if (file.value().exists())
            members.append(staged);
    }
    return members;
}

Status StagedDatabase::checkedWhole() const
{
    // The whole check costs a few percent of the build that wrote what it walks.
    const CheckReport report = checkDatabase(member(Member::Dta));
    if (report.isSound())
        return Status::ok();
    QStringList errors;
    for (const CheckFinding &finding : report.findings)
        if (finding.severity == CheckFinding::Severity::Error && errors.size() < 5)
            errors.append(finding.member + (finding.record > 0 ? u' ' + QString::number(finding.record) : QString())
                + u": "_s + finding.message);
    return Status::corruption(u"The new database is not sound (%1), and the one that was there is kept:\r\n%2"_s.arg(
        findingCount(report.errors, CheckFinding::Severity::Error), errors.join(u"\r\n"_s)));
}

void StagedDatabase::removeMadeFolder()
{
    if (m_madeFor.isEmpty())
        return;
    // A build that made the database's folder and leaves no database leaves no folder.
    (void)dbfiles::removeUnusedLockFile(dbfiles::lockFilePath(m_madeFor));
    QDir().rmdir(QFileInfo(m_madeFor).absolutePath());
    m_madeFor.clear();
}

void StagedDatabase::discard()
{
    m_pth.reset();
    m_dnf.reset();
    if (m_temp) {
        if (Status removed = removeStagingFolder(m_temp->path()); !removed)
            m_left = removed;
        m_temp.reset();
    }
    // Let go only once the folder is gone, so no sweep meets it half deleted.
    if (m_lock >= 0)
        ::close(m_lock);
    m_lock = -1;
    removeMadeFolder();
}

} // namespace qiv::building
