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

bool present(const QString &path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

JournalledFiles journalledFiles(const QString &dtaPath)
{
    JournalledFiles files;
    for (int i = 0; i < 4; ++i)
        files[i] = identityOf(memberPathAsIs(dtaPath, kJournalled[i]));
    return files;
}

// Replays the journal's bytes over the database once it has passed its
// checks; the journal is not touched.
Status replay(const QString &dtaPath, const QByteArray &journal)
{
    const JournalledFiles now = journalledFiles(dtaPath);
    const Result<CheckedJournal> checked = checkAddJournal(journal, now);
    if (!checked)
        return Status::corruption(QStringLiteral("The add journal %1 is damaged: %2. The database is left as it is.")
                                      .arg(addJournalPath(dtaPath), checked.status().message()));
    for (int i = 0; i < 4; ++i) {
        if (!now[i].exists())
            continue; // the checks let only a file that was not there and is not there now through
        const QString path = memberPathAsIs(dtaPath, kJournalled[i]);
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            return Status::ioError(QStringLiteral("Cannot open %1: %2").arg(path, systemErrorText()));
        bool ok = identityOfOpen(fd).sameFile(now[i]);
        if (!ok)
            errno = ESTALE;
        // The oldest bytes of a record are the ones it had before the add: written last.
        const QList<KeptRecord> &kept = checked.value().kept;
        for (qsizetype k = kept.size() - 1; ok && k >= 0; --k)
            if (kept[k].member == i)
                ok = ::pwrite(fd, kept[k].bytes.data(), size_t(kept[k].bytes.size()), kept[k].offset)
                    == kept[k].bytes.size();
        ok = ok && ::ftruncate(fd, checked.value().lengths[i]) == 0 && ::fsync(fd) == 0;
        const int failure = errno;
        ::close(fd);
        if (!ok)
            return Status::ioError(QStringLiteral("Cannot put back %1: %2").arg(path, systemErrorText(failure)));
    }
    return Status::ok();
}

} // namespace

QString addJournalPath(const QString &dtaPath)
{
    return companionPath(dtaPath, QStringLiteral("add"));
}

bool addInterrupted(const QString &dtaPath)
{
    if (dtaPath.isEmpty())
        return false;
    const QString journal = addJournalPath(dtaPath);
    if (!present(journal))
        return false;
    const QMutexLocker lock(&g_lock);
    return !busy().contains(journal);
}

Status undoInterruptedAdd(const QString &dtaPath, int waitMs)
{
    const QString journal = addJournalPath(dtaPath);
    if (dtaPath.isEmpty() || !present(journal))
        return Status::ok();
    // Under the writer lock a journal is an add that died: a live one holds the lock.
    const WriterLock writer(dtaPath, waitMs);
    if (!writer)
        return writer.status();
    if (!present(journal) || !claim(journal))
        return Status::ok();
    Status status = Status::ok();
    if (const auto bytes = textfile::readBytes(journal)) {
        status = replay(dtaPath, *bytes);
        if (status && !QFile::remove(journal))
            status = Status::ioError(QStringLiteral("Cannot delete %1: %2").arg(journal, systemErrorText()));
    } else if (present(journal)) {
        status = Status::ioError(QStringLiteral("Cannot read %1: %2").arg(journal, systemErrorText()));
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
    m_open = true;
    // Under the add's writer lock: no other journal or marker is being written.
    dbfiles::removeLeftTemporaries(m_dta);
    const dbfiles::JournalledFiles before = dbfiles::journalledFiles(m_dta);
    for (int i = 0; i < 4; ++i)
        m_lengths[i] = before[i].size;
    if (!faults::pass("write") || !textfile::writeAtomically(m_path, dbfiles::journalHeader(before))) {
        const Status failed = Status::ioError(QStringLiteral("Cannot write %1: %2").arg(m_path, systemErrorText()));
        m_open = false;
        dbfiles::release(m_path);
        return failed;
    }
    m_fd = ::open(QFile::encodeName(m_path).constData(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC);
    if (m_fd < 0) {
        const Status failed = Status::ioError(QStringLiteral("Cannot open %1: %2").arg(m_path, systemErrorText()));
        (void)undo();
        return failed;
    }
    return Status::ok();
}

Status AddJournal::keep(dbfiles::Member member, RecordFile &file, qint64 n)
{
    const int index = dbfiles::memberIndex(member);
    const qint64 offset = (n - 1) * file.recordLength();
    if (!m_open || index < 0 || n < 1 || offset >= m_lengths[index])
        return Status::ok();
    const QByteArrayView old = file.fetch(n);
    // Keeping nothing would let the add write over a record it cannot put back.
    if (!file.readStatus())
        return file.readStatus();
    if (old.isEmpty())
        return Status::ok(); // a partial record at the file's end: the undo cuts it off to its old length
    const QByteArray entry = dbfiles::journalEntry(index, offset, old);
    const bool ok = m_fd >= 0 && faults::pass("write")
        && ::write(m_fd, entry.constData(), size_t(entry.size())) == entry.size();
    const int failure = errno;
    if (!ok)
        return Status::ioError(QStringLiteral("Cannot write %1: %2").arg(m_path, systemErrorText(failure)));
    return Status::ok();
}

Status AddJournal::commit()
{
    if (!m_open)
        return Status::ok();
    if (m_fd >= 0)
        ::close(std::exchange(m_fd, -1));
    if (!faults::pass("delete") || !QFile::remove(m_path))
        return Status::ioError(QStringLiteral("Cannot delete %1: %2").arg(m_path, systemErrorText()));
    m_open = false;
    dbfiles::release(m_path);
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
