// Keeping and replaying the old bytes of an add.
#include "database/add_journal.h"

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
#include <QtEndian>

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qiv {
namespace dbfiles {
namespace {

constexpr QByteArrayView kMagic = "QIVADD1\n";
constexpr Member kJournalled[4] = {Member::Pth, Member::Dnf, Member::Wrd, Member::Dta};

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

qint64 readNumber(QByteArrayView bytes, qsizetype at)
{
    return qFromLittleEndian<qint64>(bytes.data() + at);
}

void putNumber(QByteArray &bytes, qint64 value)
{
    char raw[8];
    qToLittleEndian<qint64>(value, raw);
    bytes.append(raw, 8);
}

// Replays the journal's bytes over the database; the journal is not touched.
Status replay(const QString &dtaPath, const QByteArray &journal)
{
    if (!journal.startsWith(kMagic) || journal.size() < kMagic.size() + 4 * 8)
        return Status::corruption(QStringLiteral("The add journal %1 is damaged").arg(addJournalPath(dtaPath)));
    qint64 lengths[4];
    for (int i = 0; i < 4; ++i)
        lengths[i] = readNumber(journal, kMagic.size() + i * 8);
    struct Kept {
        int member;
        qint64 offset;
        QByteArrayView bytes;
    };
    QList<Kept> kept;
    // An entry cut short by a kill was kept before its record was written, so the record is still whole.
    for (qsizetype at = kMagic.size() + 4 * 8; at + 17 <= journal.size();) {
        const int member = journal[at];
        const qint64 offset = readNumber(journal, at + 1);
        const qint64 length = readNumber(journal, at + 9);
        if (member < 0 || member > 3 || offset < 0 || length < 0 || at + 17 + length > journal.size())
            break;
        kept.append({member, offset, QByteArrayView(journal).sliced(at + 17, length)});
        at += 17 + length;
    }
    for (int i = 0; i < 4; ++i) {
        const QString path = memberPath(dtaPath, kJournalled[i]);
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) {
            if (errno == ENOENT)
                continue;
            return Status::ioError(QStringLiteral("Cannot open %1: %2").arg(path, systemErrorText()));
        }
        bool ok = true;
        // The oldest bytes of a record are the ones it had before the add: written last.
        for (qsizetype k = kept.size() - 1; ok && k >= 0; --k)
            if (kept[k].member == i)
                ok = ::pwrite(fd, kept[k].bytes.data(), size_t(kept[k].bytes.size()), kept[k].offset)
                    == kept[k].bytes.size();
        ok = ok && ::ftruncate(fd, lengths[i]) == 0 && ::fsync(fd) == 0;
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
        status = Status::ioError(QStringLiteral("Cannot read %1").arg(journal));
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
    QByteArray header = dbfiles::kMagic.toByteArray();
    for (int i = 0; i < 4; ++i) {
        m_lengths[i] = QFileInfo(dbfiles::memberPath(m_dta, dbfiles::kJournalled[i])).size();
        dbfiles::putNumber(header, m_lengths[i]);
    }
    if (!faults::pass("write") || !textfile::writeAtomically(m_path, header)) {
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
    const QByteArray old = file.fetch(n).toByteArray();
    QByteArray entry(1, char(index));
    dbfiles::putNumber(entry, offset);
    dbfiles::putNumber(entry, old.size());
    entry += old;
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
