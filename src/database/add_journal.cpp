// Keeping and replaying the old bytes of an add.
#include "database/add_journal.h"

#include "database/add_journal_check.h"
#include "database/companion_path.h"
#include "database/database_files.h"
#include "database/database_stamp.h"
#include "database/database_lock.h"
#include "database/member_identity.h"
#include "database/pending_install.h"
#include "database/record_file.h"
#include "platform/crc32c.h"
#include "platform/fault_point.h"
#include "platform/system_error.h"
#include "platform/text_file.h"
#include "platform/user_notifier.h"
#include "platform/whole_file_reader.h"

#include <QDateTime>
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

// What a journal set aside is named with, after the journal's own name.
const QString kSetAside = QStringLiteral(".set-aside-");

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

// The journalled members' paths, from one listing of the folder that must
// succeed: a member taken for missing would be journalled as empty, or
// left out of an undo.
Result<JournalledPaths> journalledPaths(const QString &dtaPath)
{
    const Result<FoundMembers> found = findMembers(dtaPath);
    if (!found)
        return found.status();
    JournalledPaths paths;
    for (Member member : kJournalled)
        paths[std::size_t(member)] = found.value().has(member) ? found.value().of(member) : QString();
    return paths;
}

// The journalled members' lengths now, by a status call each.
Result<MemberLengths> memberLengths(const JournalledPaths &paths)
{
    MemberLengths lengths {};
    for (Member member : kJournalled) {
        const Result<FileIdentity> file = lookAt(paths[std::size_t(member)]);
        if (!file)
            return file.status();
        lengths[std::size_t(member)] = file.value().exists() ? file.value().size : 0;
    }
    return lengths;
}

Status damagedJournal(const QString &dtaPath, const QString &why)
{
    return Status::corruption(QStringLiteral("The add journal %1 is damaged: %2. The database is left as it is.")
                                  .arg(addJournalPath(dtaPath), why));
}

// Reads length bytes at offset of an open member: an error unless all are there.
Result<QByteArray> readAt(int fd, qint64 offset, qint64 length, const QString &path)
{
    QByteArray bytes(qsizetype(length), Qt::Uninitialized);
    for (qint64 done = 0; done < length;) {
        const ssize_t got = ::pread(fd, bytes.data() + done, size_t(length - done), off_t(offset + done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return Status::ioError(QStringLiteral("Cannot read %1: %2")
                                       .arg(path, got < 0 ? systemErrorText() : QStringLiteral("it ended early")));
        done += got;
    }
    return bytes;
}

// What the undo would cut off the information file below the add's own
// record must be the zeros the add filled that gap with.
Status checkFilledGap(int fd, const QString &path, const QString &dtaPath, const CheckedJournal &checked)
{
    for (qint64 at = checked.gapFrom; at < checked.gapTo;) {
        const qint64 chunk = qMin<qint64>(checked.gapTo - at, 64 * 1024);
        const Result<QByteArray> block = readAt(fd, at, chunk, path);
        if (!block)
            return block.status();
        if (block.value().count('\0') != chunk)
            return damagedJournal(
                dtaPath, QStringLiteral("it would cut off information records that were there before the add"));
        at += chunk;
    }
    return Status::ok();
}

Status syncFolderOf(const QString &path)
{
    return syncFile(QFileInfo(path).absolutePath());
}

// The journalled members, each opened where it is (never through a link)
// and looked at through its descriptor, so that what is checked is what is
// written; a member that is not there stays closed.
struct OpenedMembers {
    int fd[kJournalledCount] = { -1, -1, -1, -1 };
    MemberLengths lengths {};
    OpenedMembers() = default;
    OpenedMembers(const OpenedMembers &) = delete;
    OpenedMembers &operator=(const OpenedMembers &) = delete;
    ~OpenedMembers()
    {
        for (int f : fd)
            if (f >= 0)
                ::close(f);
    }
};

Status openMembers(const JournalledPaths &paths, OpenedMembers &members)
{
    for (Member member : kJournalled) {
        const QString &path = paths[std::size_t(member)];
        if (path.isEmpty())
            continue;
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0 && errno == ENOENT)
            continue;
        if (fd < 0)
            return Status::ioError(QStringLiteral("Cannot open %1: %2").arg(path, systemErrorText()));
        members.fd[std::size_t(member)] = fd;
        const Result<FileIdentity> opened = lookAtOpen(fd);
        if (!opened)
            return Status::ioError(QStringLiteral("Cannot look at %1: %2").arg(path, opened.status().message()));
        members.lengths[std::size_t(member)] = opened.value().size;
    }
    return Status::ok();
}

// The bytes of record `offset` of a member as the undo leaves it: the old
// bytes a sealed entry keeps for it, else what it holds now.
Result<QByteArray> asUndoLeavesIt(const CheckedJournal &checked, Member member, int fd, qint64 offset,
    qint64 record, const QString &path)
{
    for (const KeptRecord &kept : checked.kept)
        if (kept.member == member && kept.offset == offset && kept.sealed)
            return kept.bytes.toByteArray();
    return readAt(fd, offset, record, path);
}

// Replays the journal's bytes over the database once it and the members have
// passed every check; the journal is not touched. Each step may be done
// again, so a replay cut short is finished by the next.
Status replay(const QString &dtaPath, const StampFile &stamp, const QByteArray &journal)
{
    const Result<JournalledPaths> paths = journalledPaths(dtaPath);
    if (!paths)
        return paths.status();
    const auto path = [&](Member member) { return paths.value()[std::size_t(member)]; };
    OpenedMembers members;
    if (Status opened = openMembers(paths.value(), members); !opened)
        return opened;
    const Result<CheckedJournal> checked = checkAddJournal(journal, { stamp.now, members.lengths });
    if (!checked)
        return damagedJournal(dtaPath, checked.status().message());
    // Everything is checked before anything is written.
    if (Status gap = checkFilledGap(members.fd[std::size_t(Member::Dnf)], path(Member::Dnf), dtaPath, checked.value());
        !gap)
        return gap;
    std::array<QByteArray, kJournalledCount> tails;
    std::array<QByteArray, kJournalledCount> lastKept;
    for (Member member : kJournalled) {
        const std::size_t i = std::size_t(member);
        const qint64 from = cutRecordsOffset(checked.value(), member);
        if (members.fd[i] < 0)
            continue;
        if (members.lengths[i] > from) {
            const Result<QByteArray> tail = readAt(members.fd[i], from, members.lengths[i] - from, path(member));
            if (!tail)
                return tail.status();
            tails[i] = tail.value();
        }
        const qint64 record = recordLength(member);
        if (from >= record) {
            const Result<QByteArray> last
                = asUndoLeavesIt(checked.value(), member, members.fd[i], from - record, record, path(member));
            if (!last)
                return last.status();
            lastKept[i] = last.value();
        }
    }
    if (Status cut = checkCutRecords(checked.value(), tails, lastKept); !cut)
        return damagedJournal(dtaPath, cut.message());
    // An entry no seal covers keeps a record the add never wrote over: its
    // record still holds those bytes, or the entry is none of the add's.
    for (const KeptRecord &kept : checked.value().kept) {
        if (kept.sealed)
            continue;
        const int fd = members.fd[std::size_t(kept.member)];
        const Result<QByteArray> now = fd < 0 ? Result<QByteArray>(QByteArray())
                                              : readAt(fd, kept.offset, kept.bytes.size(), path(kept.member));
        if (!now)
            return now.status();
        if (now.value() != kept.bytes)
            return damagedJournal(dtaPath,
                QStringLiteral("a record it kept after its last seal is not what the .%1 file holds there")
                    .arg(canonicalExtension(kept.member)));
    }

    const QList<KeptRecord> &kept = checked.value().kept;
    for (Member member : kJournalled) {
        const int fd = members.fd[std::size_t(member)];
        if (fd < 0)
            continue; // the checks let only a file that was not there and is not there now through
        bool ok = true;
        // The oldest bytes of a record are the ones it had before the add: written last.
        for (qsizetype k = kept.size() - 1; ok && k >= 0; --k)
            if (kept[k].member == member && kept[k].sealed)
                ok = ::pwrite(fd, kept[k].bytes.data(), size_t(kept[k].bytes.size()), kept[k].offset)
                    == kept[k].bytes.size();
        ok = ok && ::ftruncate(fd, checked.value().lengths[std::size_t(member)]) == 0 && faults::pass("sync")
            && ::fsync(fd) == 0;
        if (!ok)
            return Status::ioError(QStringLiteral("Cannot put back %1: %2").arg(path(member), systemErrorText()));
    }
    // The write the add counted is taken back with it, on the disk before
    // the journal goes: a stamp left counted would tell a build begun before
    // the add that the database changed.
    if (stamp.now == checked.value().states.before)
        return Status::ok();
    const AddStates &states = checked.value().states;
    if (Status stamped = writeStampFile(stampPath(dtaPath), stamp.rewoundTo(states.before, states.replaced));
        !stamped)
        return stamped;
    return syncFolderOf(dtaPath);
}

// Where a journal that names no state of this database is kept: beside it,
// under a name no program obeys, so that nothing it held is lost.
QString setAsidePath(const QString &journal)
{
    return journal + kSetAside
        + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
}

// Moves a journal of another history out of the way and says so.
Status setAside(const QString &dtaPath, const QString &journal, const QString &why)
{
    const QString aside = setAsidePath(journal);
    if (!faults::pass("rename")
        || std::rename(QFile::encodeName(journal).constData(), QFile::encodeName(aside).constData()) != 0)
        return Status::ioError(QStringLiteral("Cannot move %1 to %2: %3").arg(journal, aside, systemErrorText()));
    if (Status synced = syncFolderOf(journal); !synced)
        return synced;
    tellUser(QStringLiteral("The add journal %1 beside the database %2 %3, so it was not obeyed. It is kept as "
                            "%4. The database is read as it is.")
                 .arg(journal, dtaPath, why, aside),
        QStringLiteral("Database"), QStringLiteral("Add journal set aside"));
    return Status::ok();
}

// Takes back the add the journal's bytes were written for, deletes the
// journal of an add that finished, or sets aside one of another history.
Status settleJournal(const QString &dtaPath, const QString &journal, const QByteArray &bytes)
{
    const Result<AddStates> states = journalStates(bytes);
    if (!states)
        return damagedJournal(dtaPath, states.status().message());
    const Result<StampFile> stamp = readStamp(dtaPath);
    if (!stamp)
        return stamp.status();
    switch (journalFate(states.value(), stamp.value().now)) {
    case JournalFate::Finished:
        // Its add is whole and counted: there is nothing to take back.
        break;
    case JournalFate::Foreign:
        return setAside(dtaPath, journal,
            stamp.value().exists() ? QStringLiteral("was written for a state the database is not in (another copy "
                                                    "of it, or a state before it was built or written again)")
                                   : QStringLiteral("was written for a database with a stamp, and it has none"));
    case JournalFate::Undo:
        if (Status replayed = replay(dtaPath, stamp.value(), bytes); !replayed)
            return replayed;
        break;
    }
    if (Status removed = removeFile(journal); !removed)
        return removed;
    return syncFolderOf(journal);
}

} // namespace

QString addJournalPath(const QString &dtaPath)
{
    return companionPath(dtaPath, QStringLiteral("add"));
}

void removeSetAsideJournals(const QString &dtaPath)
{
    const QFileInfo journal(addJournalPath(dtaPath));
    const QDir dir = journal.dir();
    const QString prefix = journal.fileName() + kSetAside;
    for (const QString &entry : dir.entryList({ prefix + u'*' }, QDir::Files | QDir::System | QDir::Hidden))
        if (entry.startsWith(prefix))
            (void)removeFile(dir.filePath(entry));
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
    // A journal that is not a file (a folder, a pipe, a link) is no add's.
    if (const Result<FileIdentity> file = lookAt(journal); !file || !file.value().regular) {
        release(journal);
        return file ? damagedJournal(dtaPath, QStringLiteral("it is not a file")) : file.status();
    }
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
        status = settleJournal(dtaPath, journal, reader.takeBytes());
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
    const Result<dbfiles::JournalledPaths> paths = dbfiles::journalledPaths(m_dta);
    const Result<dbfiles::MemberLengths> lengths
        = paths ? dbfiles::memberLengths(paths.value()) : Result<dbfiles::MemberLengths>(paths.status());
    const Result<dbfiles::StampFile> stamp
        = lengths ? dbfiles::ensureStamp(m_dta) : Result<dbfiles::StampFile>(lengths.status());
    if (!stamp) {
        dbfiles::release(m_path);
        return stamp.status();
    }
    m_open = true;
    m_paths = paths.value();
    m_lengths = lengths.value();
    m_stamp = stamp.value();
    m_states = dbfiles::AddStates::drawn(m_stamp);
    for (QSet<qint64> &kept : m_kept)
        kept.clear();
    m_count = 0;
    m_sequence = 1;
    m_checksum = 0;
    const QByteArray header = dbfiles::journalHeader(m_states, m_lengths);
    if (!faults::pass("write") || !textfile::writeAtomically(m_path, header)) {
        const Status failed = Status::ioError(QStringLiteral("Cannot write %1: %2").arg(m_path, systemErrorText()));
        m_open = false;
        dbfiles::release(m_path);
        return failed;
    }
    m_end = header.size();
    // The journal's name reaches the disk before any member is written.
    Status ready = dbfiles::syncFolderOf(m_path);
    if (ready) {
        m_fd = ::open(QFile::encodeName(m_path).constData(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
        if (m_fd < 0)
            ready = Status::ioError(QStringLiteral("Cannot open %1: %2").arg(m_path, systemErrorText()));
    }
    // The write is counted once the journal that takes it back is there: a
    // build begun before it then knows the database changed.
    if (ready)
        ready = dbfiles::writeStampFile(dbfiles::stampPath(m_dta), m_stamp.advancedTo(m_states.during.id));
    if (ready)
        ready = keepPartialRecords();
    if (!ready) {
        (void)undo();
        return ready;
    }
    return Status::ok();
}

Status AddJournal::keepPartialRecords()
{
    for (dbfiles::Member member : dbfiles::kJournalled) {
        const qint64 length = m_lengths[std::size_t(member)];
        const qint64 record = dbfiles::recordLength(member);
        if (length % record == 0)
            continue;
        const qint64 tail = length / record * record;
        const QString &path = m_paths[std::size_t(member)];
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            return Status::ioError(QStringLiteral("Cannot open %1: %2").arg(path, systemErrorText()));
        const Result<QByteArray> bytes = dbfiles::readAt(fd, tail, length - tail, path);
        ::close(fd);
        if (!bytes)
            return bytes.status();
        if (Status kept = append(member, tail, bytes.value()); !kept)
            return kept;
    }
    return sync();
}

Status AddJournal::append(dbfiles::Member member, qint64 offset, QByteArrayView old)
{
    const QByteArray entry = dbfiles::journalEntry(member, offset, old);
    const bool ok = m_fd >= 0 && faults::pass("write")
        && ::pwrite(m_fd, entry.constData(), size_t(entry.size()), off_t(m_end)) == entry.size();
    const int failure = errno;
    if (!ok)
        return Status::ioError(QStringLiteral("Cannot write %1: %2").arg(m_path, systemErrorText(failure)));
    m_end += entry.size();
    ++m_count;
    m_checksum = crc32c::extend(m_checksum, entry);
    m_kept[std::size_t(member)].insert(offset);
    m_synced = false;
    return Status::ok();
}

Status AddJournal::keep(dbfiles::Member member, RecordFile &file, qint64 n)
{
    const std::size_t index = std::size_t(member);
    if (!m_open || index >= dbfiles::kJournalledCount || n < 1)
        return Status::ok();
    const qint64 offset = (n - 1) * file.recordLength();
    if (offset >= m_lengths[index] || m_kept[index].contains(offset))
        return Status::ok();
    const QByteArrayView old = file.fetch(n);
    // Keeping nothing would let the add write over a record it cannot put back.
    if (!file.readStatus())
        return file.readStatus();
    if (old.isEmpty())
        return Status::ok(); // the partial record at the file's end, which begin kept
    return append(member, offset, old);
}

Status AddJournal::sync()
{
    if (m_synced)
        return Status::ok();
    const auto failed = [&] {
        return Status::ioError(QStringLiteral("Cannot write %1 to the disk: %2").arg(m_path, systemErrorText()));
    };
    // The records first, then the seal that says they are there: a seal on
    // the disk before its records would call a torn journal damaged.
    if (m_fd < 0 || !faults::pass("sync") || ::fdatasync(m_fd) != 0)
        return failed();
    const dbfiles::JournalSeal seal { m_sequence + 1, m_count, m_end - dbfiles::journalEntriesOffset(), m_checksum };
    const QByteArray bytes = dbfiles::encodeSeal(seal);
    if (!faults::pass("write")
        || ::pwrite(m_fd, bytes.constData(), size_t(bytes.size()), off_t(dbfiles::sealOffset(seal.sequence)))
            != bytes.size())
        return Status::ioError(QStringLiteral("Cannot write %1: %2").arg(m_path, systemErrorText()));
    if (!faults::pass("sync") || ::fdatasync(m_fd) != 0)
        return failed();
    m_sequence = seal.sequence;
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
        if (Status synced = dbfiles::syncFile(m_paths[std::size_t(member)]); !synced)
            return synced;
    if (m_fd >= 0)
        ::close(std::exchange(m_fd, -1));
    // The add's own state, written before its journal goes: a journal found
    // beside it afterwards (a power loss that kept the stamp and not the
    // deletion, or the journal put back by hand or by a copy) is of a
    // finished add, and never takes it out again.
    if (!faults::pass("commit"))
        return Status::ioError(QStringLiteral("Cannot finish the add to %1: %2").arg(m_dta, systemErrorText()));
    if (Status done = dbfiles::writeStampFile(dbfiles::stampPath(m_dta), m_stamp.advancedTo(m_states.done.id));
        !done)
        return done;
    if (!faults::pass("delete") || ::unlink(QFile::encodeName(m_path).constData()) != 0) {
        // Back to the state the journal takes back, so the undo that follows
        // is obeyed; failing that, the next program finds the add finished.
        const Status failed = Status::ioError(QStringLiteral("Cannot delete %1: %2").arg(m_path, systemErrorText()));
        (void)dbfiles::writeStampFile(dbfiles::stampPath(m_dta), m_stamp.advancedTo(m_states.during.id));
        return failed;
    }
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
