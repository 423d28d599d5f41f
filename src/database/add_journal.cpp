// Writing an add's journal, and settling one a dead add left by the members it was written for.
#include "database/add_journal.h"

#include "database/add_journal_format.h"
#include "database/add_journal_judge.h"
#include "database/companion_file.h"
#include "database/companion_path.h"
#include "database/database_files.h"
#include "database/database_lock.h"
#include "database/database_stamp.h"
#include "database/member_identity.h"
#include "database/pending_install.h"
#include "database/record_file.h"
#include "database/set_aside.h"
#include "platform/fault_point.h"
#include "platform/system_error.h"
#include "platform/text_file.h"
#include "platform/user_notifier.h"

#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <utility>

#include <unistd.h>

namespace qiv {
namespace dbfiles {
namespace {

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

Status syncFolderOf(const QString &path)
{
    return syncFile(QFileInfo(path).absolutePath());
}

QString documentOf(const AddJournalContent &content)
{
    const QString document = content.document();
    return document.isEmpty() ? QStringLiteral("a document") : document;
}

// What a settle found a journal to be.
enum class Verdict {
    Finished, // the stamp has had the add's finished state and describes the members
    Unwritten, // the members hold nothing of the add
    Undo, // the members hold part or all of the add, which never finished
    Other, // the members are not the ones the journal was written for
};

struct Judged {
    Verdict verdict = Verdict::Other;
    QString why; // for Other
    StampFile stamp; // the stamp now; none when there is none this user can read whole
};

Result<Judged> judge(const QString &dtaPath, const AddJournalContent &content, const JournalledMembers &members)
{
    Judged judged;
    const Result<StampFile> stamp = readStampOrNone(dtaPath);
    if (!stamp)
        return stamp.status();
    judged.stamp = stamp.value();
    // A stamp that still describes the members speaks for them: it has had
    // the add's finished state, or it names a state of another history (a
    // copy that added the very same document, byte for byte, has one of its
    // own). One that is gone, damaged, or left beside other members says
    // nothing, and the members are judged on their own.
    if (judged.stamp.exists()) {
        const Result<StampPrint> print = stampPrintOf(dtaPath);
        if (!print)
            return print.status();
        const DatabaseStamp &now = judged.stamp.now;
        const AddStates &states = content.states;
        if (judged.stamp.describes(print.value())) {
            if (judged.stamp.hasHad(states.done)) {
                judged.verdict = Verdict::Finished;
                return judged;
            }
            if (now != states.before && now != states.during) {
                judged.why = QStringLiteral("its stamp names another state of the database than the add began on");
                return judged;
            }
        }
    }
    const Result<MembersJudged> held = judgeMembers(content, members);
    if (!held)
        return held.status();
    switch (held.value().hold) {
    case MembersHold::Before: judged.verdict = Verdict::Unwritten; break;
    case MembersHold::Partly:
    case MembersHold::Done: judged.verdict = Verdict::Undo; break;
    case MembersHold::Other:
        judged.verdict = Verdict::Other;
        judged.why = held.value().why;
        break;
    }
    return judged;
}

// The stamp of the state before the add, over members that hold that state
// again: byte for byte the one the add found when it is there at the state
// the add counted; rebuilt from the journal where the stamp is gone, damaged
// or another database's (its older states then unknown, so listings of them
// are told the database changed).
Status putStampBack(const QString &dtaPath, const AddStates &states, const StampFile &now)
{
    if (now.now == states.before)
        return Status::ok();
    StampFile before;
    if (now.now == states.during) {
        before = now.rewoundTo(states.before, states.replaced);
    } else {
        before.now = states.before;
        before.ids[std::size_t(states.before.writes % kStampHistory)] = states.before.id;
        before.ids[std::size_t((states.before.writes + 1) % kStampHistory)] = states.replaced;
        before.print = StampPrint {}; // of the members as the undo left them
    }
    if (Status written = writeStamp(dtaPath, before); !written)
        return written;
    return syncFolderOf(dtaPath);
}

// Writes the old bytes back over every record the add wrote over and cuts
// every member to its old length, each synced. Each step may be done again.
Status takeBack(const AddJournalContent &content, const JournalledMembers &members)
{
    for (Member member : kJournalled) {
        const int fd = members.fd(member);
        if (fd < 0)
            continue; // the judge lets a member that is not there through only where it had no bytes
        bool ok = true;
        for (const WrittenRecord &record : content.records)
            if (ok && record.member == member && !record.old.isEmpty())
                ok = faults::pass("write")
                    && ::pwrite(fd, record.old.constData(), size_t(record.old.size()), off_t(record.offset))
                        == record.old.size();
        ok = ok && ::ftruncate(fd, content.before[std::size_t(member)]) == 0 && faults::pass("sync")
            && ::fsync(fd) == 0;
        if (!ok)
            return Status::ioError(QStringLiteral("Cannot put back %1: %2").arg(members.path(member), systemErrorText()));
    }
    return Status::ok();
}

// A journal over which the database is whole, that this program cannot
// remove (a folder it may not write): said once, and left.
Status leaveOver(const QString &dtaPath, const QString &document, const Status &why)
{
    const QString text = QStringLiteral("Qiv keeps a record beside the database %1 of an add of %2 that is over, and "
                                        "could not remove it: %3\r\nThe database is read as it is.")
                             .arg(dtaPath, document, why.message());
    tellUserOnce(addJournalPath(dtaPath) + u'\n' + document, text, QStringLiteral("Database"),
        QStringLiteral("Add record left"));
    return Status::ok();
}

Status removeJournal(const QString &journal)
{
    if (Status removed = removeFile(journal); !removed)
        return removed;
    return syncFolderOf(journal);
}

// Moves a journal of other members out of the way and says which
// document's add did not finish. One that was set aside already (a sync
// that brings it back each time) is only deleted.
Status setAsideJournal(const QString &dtaPath, const QString &journal, const QByteArray &bytes,
    const AddJournalContent &content, const QString &why)
{
    const Result<bool> already = setAsideAlready(journal, bytes);
    if (!already)
        return already.status();
    if (already.value())
        return removeJournal(journal);
    const Result<QString> aside = setAside({ journal });
    if (!aside)
        return aside.status();
    if (Status synced = syncFolderOf(journal); !synced)
        return synced;
    tellUser(QStringLiteral("The document %1 was being added to the database %2 when the add was cut short, and "
                            "the database's files have been replaced since (put back from a copy, or copied over: "
                            "%3). Nothing of that add was taken back or finished. Add the document again if it "
                            "should be in the database.\r\nWhat Qiv kept of the add is in %4.")
                 .arg(documentOf(content), dtaPath, why, aside.value()),
        QStringLiteral("Database"), QStringLiteral("Add not finished"));
    return Status::ok();
}

Status settleJournal(const QString &dtaPath, const QString &journal, const QByteArray &bytes)
{
    const Result<AddJournalContent> content = decodeAddJournal(bytes);
    if (!content)
        return damagedJournal(dtaPath, content.status().message());
    JournalledMembers members;
    // A reader that may not write judges what it can read: a journal that is
    // over stops nobody.
    Status opened = members.open(dtaPath, JournalledMembers::Access::ReadWrite);
    JournalledMembers readOnly;
    const bool writable = opened.isOk();
    if (!writable)
        opened = readOnly.open(dtaPath, JournalledMembers::Access::Read);
    if (!opened)
        return opened;
    const JournalledMembers &judgedMembers = writable ? members : readOnly;
    const Result<Judged> judged = judge(dtaPath, content.value(), judgedMembers);
    if (!judged)
        return judged.status().code() == Status::Code::Corruption ? damagedJournal(dtaPath, judged.status().message())
                                                                   : judged.status();
    const QString document = documentOf(content.value());
    Status done = Status::ok();
    switch (judged.value().verdict) {
    case Verdict::Finished:
        done = removeJournal(journal);
        break;
    case Verdict::Other:
        done = setAsideJournal(dtaPath, journal, bytes, content.value(), judged.value().why);
        break;
    case Verdict::Unwritten:
        done = putStampBack(dtaPath, content.value().states, judged.value().stamp);
        if (done)
            done = removeJournal(journal);
        break;
    case Verdict::Undo:
        if (!writable)
            return Status::ioError(QStringLiteral("The add of %1 was cut short, and it cannot be taken back: %2")
                                       .arg(document, opened.message()));
        if (Status back = takeBack(content.value(), members); !back)
            return back;
        if (Status stamped = putStampBack(dtaPath, content.value().states, judged.value().stamp); !stamped)
            return stamped;
        return removeJournal(journal);
    }
    return done ? done : leaveOver(dtaPath, document, done);
}

// A journal of the earlier form is obeyed by the stamp alone, which it names
// its states by: it cannot show what the add wrote.
Status settleEarlierJournal(const QString &dtaPath, const QString &journal, const QByteArray &bytes)
{
    const Result<AddStates> states = journalStates(bytes);
    if (!states)
        return damagedJournal(dtaPath, states.status().message());
    const Result<StampFile> stamp = readStamp(dtaPath);
    if (!stamp && stamp.status().code() != Status::Code::Corruption)
        return stamp.status();
    if (!stamp || !stamp.value().exists())
        return damagedJournal(dtaPath,
            QStringLiteral("an earlier version of Qiv wrote it for the state the database's stamp named, and the "
                           "stamp is gone or damaged, so it cannot show that the files beside it are the ones it "
                           "was written for. A build of the database replaces it"));
    switch (journalFate(states.value(), stamp.value().now)) {
    case JournalFate::Finished:
        return removeJournal(journal);
    case JournalFate::Foreign: {
        const Result<QString> aside = setAside({ journal });
        if (!aside)
            return aside.status();
        tellUser(QStringLiteral("The add journal %1 beside the database %2 was written by an earlier version of Qiv "
                                "for another state of the database, so it was not obeyed. It is kept as %3.")
                     .arg(journal, dtaPath, aside.value()),
            QStringLiteral("Database"), QStringLiteral("Add not finished"));
        return syncFolderOf(journal);
    }
    case JournalFate::Undo:
        break;
    }
    if (Status replayed = replayEarlierJournal(dtaPath, stamp.value(), bytes); !replayed)
        return replayed.code() == Status::Code::Corruption ? damagedJournal(dtaPath, replayed.message()) : replayed;
    if (Status synced = syncFolderOf(dtaPath); !synced)
        return synced;
    return removeJournal(journal);
}

// The journal's bytes, once it is a regular file of a journal's size.
Result<QByteArray> readJournal(const QString &dtaPath, const QString &journal)
{
    // A journal that is not a file (a folder, a pipe, a link) is no add's.
    const Result<FileIdentity> file = lookAt(journal);
    if (!file)
        return file.status();
    if (!file.value().regular)
        return damagedJournal(dtaPath, QStringLiteral("it is not a file"));
    const Result<QByteArray> bytes = readCompanion(
        journal, std::max(mostAddJournalBytes(), mostJournalBytes()), QStringLiteral("the journal of one document's add"));
    if (!bytes && bytes.status().code() == Status::Code::Corruption)
        return damagedJournal(dtaPath, bytes.status().message());
    return bytes;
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

Result<bool> addJournalIsOver(const QString &dtaPath)
{
    const QString journal = addJournalPath(dtaPath);
    if (const Result<bool> there = isThere(journal); !there || !there.value())
        return there ? Result<bool>(true) : there;
    const Result<QByteArray> bytes = readJournal(dtaPath, journal);
    if (!bytes)
        return bytes.status();
    if (!isAddJournal(bytes.value()))
        return false; // an earlier form is judged by the stamp, under the writer lock only
    const Result<AddJournalContent> content = decodeAddJournal(bytes.value());
    if (!content)
        return false;
    JournalledMembers members;
    if (Status opened = members.open(dtaPath, JournalledMembers::Access::Read); !opened)
        return opened;
    const Result<Judged> judged = judge(dtaPath, content.value(), members);
    if (!judged)
        return judged.status();
    return judged.value().verdict != Verdict::Undo;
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
    if (const Result<QByteArray> bytes = readJournal(dtaPath, journal); !bytes)
        status = bytes.status();
    else if (isAddJournal(bytes.value()))
        status = settleJournal(dtaPath, journal, bytes.value());
    else
        status = settleEarlierJournal(dtaPath, journal, bytes.value());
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
    (void)undo();
}

Status AddJournal::begin()
{
    if (!dbfiles::claim(m_path))
        return Status::ioError(QStringLiteral("%1 is being added to already").arg(m_dta));
    m_claimed = true;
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
        (void)undo();
        return stamp.status();
    }
    m_paths = paths.value();
    m_lengths = lengths.value();
    m_stamp = stamp.value();
    // A stamp of an earlier form names its members from this add on; one of
    // today's already names them as they are.
    if (!m_stamp.print) {
        const Result<dbfiles::StampPrint> members = dbfiles::stampPrintOf(m_dta);
        if (!members) {
            (void)undo();
            return members.status();
        }
        m_stamp.print = members.value();
    }
    m_states = dbfiles::AddStates::drawn(m_stamp);
    return Status::ok();
}

Status AddJournal::write(const std::array<RecordFile *, dbfiles::kJournalledCount> &files)
{
    if (!m_claimed || m_written)
        return Status::invalidArgument(QStringLiteral("The add to %1 was not begun").arg(m_dta));
    // The old bytes from the members as they are on the disk: the files hold
    // the add's writes in memory still.
    dbfiles::JournalledMembers members;
    if (Status opened = members.open(m_dta, dbfiles::JournalledMembers::Access::Read); !opened)
        return opened;
    dbfiles::AddJournalContent content;
    content.states = m_states;
    content.before = m_lengths;
    content.after = m_lengths;
    QList<dbfiles::PendingWrite> pending;
    for (dbfiles::Member member : dbfiles::kJournalled) {
        const std::size_t i = std::size_t(member);
        const qint64 record = dbfiles::recordLength(member);
        for (const auto &[n, bytes] : files[i]->heldRecords()) {
            const qint64 offset = (n - 1) * record;
            const Result<QByteArray> old
                = members.read(member, offset, std::clamp<qint64>(m_lengths[i] - offset, 0, record));
            if (!old)
                return old.status();
            content.records.append({ member, offset, old.value(), bytes });
            content.after[i] = std::max(content.after[i], offset + record);
            pending.append({ member, { offset, bytes } });
        }
    }
    // Both states the add leaves are worked out now, while nothing is
    // written: after the members are, a read that fails could only leave the
    // add unfinished and unable to take itself back.
    m_during = m_stamp.advancedTo(m_states.during.id);
    m_done = m_stamp.advancedTo(m_states.done.id);
    const Result<dbfiles::StampPrint> after = dbfiles::stampPrintOf(m_dta, pending);
    if (!after)
        return after.status();
    m_done.print = after.value();
    // On the disk whole, with its name, before any member is written.
    if (!faults::pass("write") || !textfile::writeAtomically(m_path, dbfiles::encodeAddJournal(content), dbfiles::stampMode(m_dta).value_or(-1)))
        return Status::ioError(QStringLiteral("Cannot write %1: %2").arg(m_path, systemErrorText()));
    m_written = true;
    if (Status synced = dbfiles::syncFolderOf(m_path); !synced)
        return synced;
    // The write is counted once the journal that takes it back is there: a
    // build begun before it then knows the database changed.
    if (Status counted = writeStamp(m_during); !counted)
        return counted;
    for (RecordFile *file : files)
        if (Status written = file->writeHeld(); !written)
            return written;
    return Status::ok();
}

Status AddJournal::commit()
{
    if (!m_written)
        return Status::invalidArgument(QStringLiteral("The add to %1 wrote no journal").arg(m_dta));
    // The members reach the disk before the state that says the add is done.
    for (dbfiles::Member member : dbfiles::kJournalled) {
        const QString &path = m_paths[std::size_t(member)];
        if (Status synced = dbfiles::syncFile(path.isEmpty() ? dbfiles::canonicalMemberPath(m_dta, member) : path);
            !synced)
            return synced;
    }
    // The add's own state, written before its journal goes: a journal found
    // beside it afterwards (a power loss that kept the stamp and not the
    // deletion, or the journal put back by hand or by a copy) is of a
    // finished add, and never takes it out again.
    if (!faults::pass("commit"))
        return Status::ioError(QStringLiteral("Cannot finish the add to %1: %2").arg(m_dta, systemErrorText()));
    if (Status done = writeStamp(m_done); !done)
        return done;
    if (!faults::pass("delete") || ::unlink(QFile::encodeName(m_path).constData()) != 0) {
        // Back to the state the journal takes back, so the undo that follows
        // is obeyed; failing that, the next program finds the add finished.
        const Status failed = Status::ioError(QStringLiteral("Cannot delete %1: %2").arg(m_path, systemErrorText()));
        (void)writeStamp(m_during);
        return failed;
    }
    m_written = false;
    m_claimed = false;
    dbfiles::release(m_path);
    // Should this fail, the add is whole and in place; a power loss before
    // the folder reaches the disk could only bring the journal back, and
    // with it the add taken back whole.
    (void)dbfiles::syncFolderOf(m_path);
    return Status::ok();
}

Status AddJournal::writeStamp(const dbfiles::StampFile &stamp) const
{
    return dbfiles::writeStampFile(dbfiles::stampPath(m_dta), stamp, dbfiles::stampMode(m_dta));
}

Status AddJournal::undo()
{
    if (!m_claimed)
        return Status::ok();
    m_claimed = false;
    dbfiles::release(m_path);
    // Nothing reached the members before the journal did.
    if (!std::exchange(m_written, false))
        return Status::ok();
    return dbfiles::undoInterruptedAdd(m_dta);
}

} // namespace qiv
