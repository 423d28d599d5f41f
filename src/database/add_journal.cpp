// Keeping and replaying the old bytes of an add.
#include "database/add_journal.h"

#include "database/add_journal_check.h"
#include "database/companion_path.h"
#include "database/database_lock.h"
#include "database/pending_install.h"
#include "database/record_file.h"
#include "platform/fault_point.h"
#include "platform/system_error.h"
#include "platform/text_file.h"
#include "platform/whole_file_reader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSet>

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qiv {
namespace dbfiles {
namespace {

int memberIndex(Member member)
{
    for (int i = 0; i < 4; ++i)
        if (kJournalled[i] == member)
            return i;
    return -1;
}

// Journals this program is writing or replaying: their database is left alone.
QMutex g_lock;
QSet<QString> &busy()
{
    static QSet<QString> journals;
    return journals;
}

bool claim(const QString &journal)
{
    const QMutexLocker lock(&g_lock);
    if (busy().contains(journal))
        return false;
    busy().insert(journal);
    return true;
}

void release(const QString &journal)
{
    const QMutexLocker lock(&g_lock);
    busy().remove(journal);
}

Result<JournalledFiles> journalledFiles(const QString &dtaPath)
{
    JournalledFiles files;
    for (int i = 0; i < 4; ++i) {
        const Result<FileIdentity> member = lookAt(memberPathAsIs(dtaPath, kJournalled[i]));
        if (!member)
            return member.status();
        files[i] = member.value();
    }
    return files;
}

Status damagedJournal(const QString &dtaPath, const QString &why)
{
    return Status::corruption(QStringLiteral("The add journal %1 is damaged: %2. The database is left as it is.")
                                  .arg(addJournalPath(dtaPath), why));
}

// What the undo would cut off the information file below the add's own
// record must be the zeros the add filled that gap with.
Status checkFilledGap(int fd, const QString &dtaPath, const CheckedJournal &checked)
{
    QByteArray block;
    for (qint64 at = checked.gapFrom; at < checked.gapTo;) {
        block.resize(qsizetype(qMin<qint64>(checked.gapTo - at, 64 * 1024)));
        const ssize_t got = ::pread(fd, block.data(), size_t(block.size()), off_t(at));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return Status::ioError(QStringLiteral("Cannot read %1: %2")
                                       .arg(memberPathAsIs(dtaPath, Member::Dnf),
                                           got < 0 ? systemErrorText() : QStringLiteral("it ended early")));
        if (block.first(got).count('\0') != got)
            return damagedJournal(
                dtaPath, QStringLiteral("it would cut off information records that were there before the add"));
        at += got;
    }
    return Status::ok();
}

Status syncFolderOf(const QString &path)
{
    return syncFile(QFileInfo(path).absolutePath());
}

// Replays the journal's bytes over the database once it and the members have
// passed every check; the journal is not touched. Each step may be done
// again, so a replay cut short is finished by the next.
Status replay(const QString &dtaPath, const QByteArray &journal)
{
    const Result<JournalledFiles> now = journalledFiles(dtaPath);
    if (!now)
        return now.status();
    const Result<CheckedJournal> checked = checkAddJournal(journal, now.value());
    if (!checked)
        return damagedJournal(dtaPath, checked.status().message());

    struct Opened {
        int fd = -1;
        ~Opened()
        {
            if (fd >= 0)
                ::close(fd);
        }
    } files[4];
    // Everything is checked before anything is written.
    for (int i = 0; i < 4; ++i) {
        if (!now.value()[i].exists())
            continue; // the checks let only a file that was not there and is not there now through
        const QString path = memberPathAsIs(dtaPath, kJournalled[i]);
        files[i].fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
        if (files[i].fd < 0)
            return Status::ioError(QStringLiteral("Cannot open %1: %2").arg(path, systemErrorText()));
        const Result<FileIdentity> opened = lookAtOpen(files[i].fd);
        if (!opened)
            return Status::ioError(QStringLiteral("Cannot look at %1: %2").arg(path, opened.status().message()));
        if (!opened.value().sameFile(now.value()[i]))
            return Status::ioError(QStringLiteral("Cannot put back %1: %2").arg(path, systemErrorText(ESTALE)));
    }
    if (Status gap = checkFilledGap(files[1].fd, dtaPath, checked.value()); !gap)
        return gap;

    for (int i = 0; i < 4; ++i) {
        if (files[i].fd < 0)
            continue;
        const int fd = files[i].fd;
        bool ok = true;
        // The oldest bytes of a record are the ones it had before the add: written last.
        const QList<KeptRecord> &kept = checked.value().kept;
        for (qsizetype k = kept.size() - 1; ok && k >= 0; --k)
            if (kept[k].member == i)
                ok = ::pwrite(fd, kept[k].bytes.data(), size_t(kept[k].bytes.size()), kept[k].offset)
                    == kept[k].bytes.size();
        ok = ok && ::ftruncate(fd, checked.value().lengths[i]) == 0 && faults::pass("sync") && ::fsync(fd) == 0;
        if (!ok)
            return Status::ioError(QStringLiteral("Cannot put back %1: %2")
                                       .arg(memberPathAsIs(dtaPath, kJournalled[i]), systemErrorText()));
    }
    return Status::ok();
}

} // namespace

QString addJournalPath(const QString &dtaPath)
{
    return companionPath(dtaPath, QStringLiteral("add"));
}

Result<bool> addInterrupted(const QString &dtaPath)
{
    if (dtaPath.isEmpty())
        return false;
    const QString journal = addJournalPath(dtaPath);
    const Result<bool> there = isThere(journal);
    if (!there || !there.value())
        return there;
    const QMutexLocker lock(&g_lock);
    return !busy().contains(journal);
}

Status undoInterruptedAdd(const QString &dtaPath, int waitMs)
{
    if (dtaPath.isEmpty())
        return Status::ok();
    const QString journal = addJournalPath(dtaPath);
    if (const Result<bool> there = isThere(journal); !there || !there.value())
        return there.status();
    // Under the writer lock a journal is an add that died: a live one holds the lock.
    const WriterLock writer(dtaPath, waitMs);
    if (!writer)
        return writer.status();
    if (const Result<bool> there = isThere(journal); !there || !there.value())
        return there.status();
    if (!claim(journal))
        return Status::ok();
    Status status = Status::ok();
    // Read with a cap: a file larger than any add's journal is none, and
    // reading it whole could take more memory than there is.
    WholeFileReader reader;
    switch (reader.read(journal, mostJournalBytes())) {
    case WholeFileReader::Outcome::TooLarge:
        status = damagedJournal(dtaPath, QStringLiteral("it is longer than the journal of one document's add can be"));
        break;
    case WholeFileReader::Outcome::Failed:
        status = Status::ioError(QStringLiteral("Cannot read %1: %2").arg(journal, systemErrorText()));
        break;
    case WholeFileReader::Outcome::Read:
        status = replay(dtaPath, reader.takeBytes());
        if (status)
            status = removeFile(journal);
        if (status)
            status = syncFolderOf(journal);
        break;
    }
    release(journal);
    return status;
}

} // namespace dbfiles

AddJournal::AddJournal(QString dtaPath)
    : m_dta(std::move(dtaPath))
    , m_path(dbfiles::addJournalPath(m_dta))
{
}

AddJournal::~AddJournal()
{
    if (m_open)
        (void)undo();
    if (m_fd >= 0)
        ::close(m_fd);
}

Status AddJournal::begin()
{
    if (!dbfiles::claim(m_path))
        return Status::ioError(QStringLiteral("%1 is being added to already").arg(m_dta));
    // Under the add's writer lock: no other journal or marker is being written.
    dbfiles::removeLeftTemporaries(m_dta);
    // A member that cannot be looked at would be journalled as empty, and
    // the undo would empty it: the add stops before it writes anything.
    const Result<dbfiles::JournalledFiles> before = dbfiles::journalledFiles(m_dta);
    if (!before) {
        dbfiles::release(m_path);
        return before.status();
    }
    m_open = true;
    for (int i = 0; i < 4; ++i) {
        m_lengths[i] = before.value()[i].size;
        m_kept[i].clear();
    }
    if (!faults::pass("write") || !textfile::writeAtomically(m_path, dbfiles::journalHeader(before.value()))) {
        const Status failed = Status::ioError(QStringLiteral("Cannot write %1: %2").arg(m_path, systemErrorText()));
        m_open = false;
        dbfiles::release(m_path);
        return failed;
    }
    // The journal's name reaches the disk before any member is written.
    Status ready = dbfiles::syncFolderOf(m_path);
    if (ready) {
        m_fd = ::open(QFile::encodeName(m_path).constData(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC);
        if (m_fd < 0)
            ready = Status::ioError(QStringLiteral("Cannot open %1: %2").arg(m_path, systemErrorText()));
    }
    if (!ready) {
        (void)undo();
        return ready;
    }
    m_synced = true;
    return Status::ok();
}

Status AddJournal::keep(dbfiles::Member member, RecordFile &file, qint64 n)
{
    const int index = dbfiles::memberIndex(member);
    const qint64 offset = (n - 1) * file.recordLength();
    if (!m_open || index < 0 || n < 1 || offset >= m_lengths[index] || m_kept[index].contains(offset))
        return Status::ok();
    const QByteArrayView old = file.fetch(n);
    // Keeping nothing would let the add write over a record it cannot put back.
    if (!file.readStatus())
        return file.readStatus();
    if (old.isEmpty())
        return Status::ok(); // a partial record at the file's end: the undo cuts it off to its old length
    const QByteArray entry = dbfiles::journalEntry(index, offset, old);
    const bool ok
        = m_fd >= 0 && faults::pass("write") && ::write(m_fd, entry.constData(), size_t(entry.size())) == entry.size();
    const int failure = errno;
    if (!ok)
        return Status::ioError(QStringLiteral("Cannot write %1: %2").arg(m_path, systemErrorText(failure)));
    m_kept[index].insert(offset);
    m_synced = false;
    return Status::ok();
}

Status AddJournal::sync()
{
    if (m_synced)
        return Status::ok();
    if (m_fd < 0 || !faults::pass("sync") || ::fdatasync(m_fd) != 0)
        return Status::ioError(QStringLiteral("Cannot write %1 to the disk: %2").arg(m_path, systemErrorText()));
    m_synced = true;
    return Status::ok();
}

Status AddJournal::protect(dbfiles::Member member, RecordFile &file, qint64 n)
{
    if (Status kept = keep(member, file, n); !kept)
        return kept;
    return sync();
}

Status AddJournal::commit()
{
    if (!m_open)
        return Status::ok();
    // The members reach the disk before the journal that would undo them goes.
    for (dbfiles::Member member : dbfiles::kJournalled)
        if (Status synced = dbfiles::syncFile(dbfiles::memberPathAsIs(m_dta, member)); !synced)
            return synced;
    if (m_fd >= 0)
        ::close(std::exchange(m_fd, -1));
    if (!faults::pass("delete") || ::unlink(QFile::encodeName(m_path).constData()) != 0)
        return Status::ioError(QStringLiteral("Cannot delete %1: %2").arg(m_path, systemErrorText()));
    m_open = false;
    dbfiles::release(m_path);
    // Should this fail, the add is whole and in place; a power loss before
    // the folder reaches the disk could only bring the journal back, and
    // with it the add taken back whole.
    (void)dbfiles::syncFolderOf(m_path);
    return Status::ok();
}

Status AddJournal::undo()
{
    if (m_fd >= 0)
        ::close(std::exchange(m_fd, -1));
    if (!m_open)
        return Status::ok();
    m_open = false;
    dbfiles::release(m_path);
    return dbfiles::undoInterruptedAdd(m_dta);
}

} // namespace qiv
