// Writing an add's journal, and settling one a dead add left by the members it was written for.
#include "database/add_journal.h"

#include "database/add_journal_format.h"
#include "database/add_journal_judge.h"
#include "database/add_journal_verdict.h"
#include "database/companion_file.h"
#include "database/companion_path.h"
#include "database/database_check.h"
#include "database/database_files.h"
#include "database/database_lock.h"
#include "database/database_stamp.h"
#include "database/file_sharing.h"
#include "database/members_vouched.h"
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
#include <optional>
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

// The stamp of the state before the add, over members that hold that state
// again: byte for byte the one the add found when it is there at a state
// the add wrote; rebuilt from the journal where the stamp is gone, damaged
// or another database's (its older states then unknown, so listings of them
// are told the database changed).
Status putStampBack(const QString &dtaPath, const AddStates &states, const StampFile &now)
{
    if (now.now == states.before)
        return Status::ok();
    StampFile before;
    if (now.now == states.during || now.now == states.done) {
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

// The add's finished state over members that hold the whole add where no
// stamp spoke for them (it was deleted, cut, or another database's): the
// history the journal names goes on, its earlier states unknown.
Status stampTheFinish(const QString &dtaPath, const AddStates &states)
{
    StampFile done;
    done.now = states.done;
    done.ids[std::size_t(states.before.writes % kStampHistory)] = states.before.id;
    done.ids[std::size_t(states.done.writes % kStampHistory)] = states.done.id;
    done.print = StampPrint {}; // of the members as they are
    if (Status written = writeStamp(dtaPath, done); !written)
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

// What a journal of another copy's add tells the user: which document's add
// did not finish, and why nothing of it was taken back.
QString notFinishedText(const QString &dtaPath, const AddJournalContent &content, const QString &why)
{
    return QStringLiteral("The document %1 was being added to the database %2 when the add was cut short, and the "
                          "database's files have been replaced since (put back from a copy, or copied over: %3). "
                          "Nothing of that add was taken back or finished. Add the document again if it should be in "
                          "the database.")
        .arg(documentOf(content), dtaPath, why);
}

// A journal over which the database is whole, that this program cannot
// remove (a folder it may not write): said once a run, and left.
Status leaveOver(const QString &journal, const QString &document, const QString &text, const Status &why)
{
    tellUserOnce(journal + u'\n' + document,
        text + QStringLiteral("\r\nQiv could not remove its record of that add beside the database: %1\r\nThe "
                              "database is whole without it, and is read as it is.")
                   .arg(why.message()),
        QStringLiteral("Database"), QStringLiteral("Add record left"));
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
    tellUser(notFinishedText(dtaPath, content, why)
            + QStringLiteral("\r\nWhat Qiv kept of the add is in %1.").arg(aside.value()),
        QStringLiteral("Database"), QStringLiteral("Add not finished"));
    return Status::ok();
}

// Members that are not whole are not taken back over: the undo would write
// the add's old bytes into a file that lacks others.
Status damagedMembers(const QString &dtaPath, const QString &document, const QString &why)
{
    return Status::corruption(QStringLiteral("The database %1 is damaged: %2. An add of %3 was cut short over it, "
                                             "and Qiv takes an add back only over the files it was written for, "
                                             "whole; its record of the add is kept in %4.\r\n%5")
                                  .arg(dtaPath, why, document, addJournalPath(dtaPath), mendWithoutLoss()));
}

// A finished add's members that a disk check lengthened past its ends are
// cut back to them, each synced.
Status cutToTheAdd(const AddJournalContent &content, const JournalledMembers &members)
{
    for (Member member : kJournalled) {
        const int fd = members.fd(member);
        const qint64 end = content.after[std::size_t(member)];
        if (fd < 0 || members.length(member) <= end)
            continue;
        if (::ftruncate(fd, end) != 0 || !faults::pass("sync") || ::fsync(fd) != 0)
            return Status::ioError(QStringLiteral("Cannot cut %1 back to the end the add left: %2")
                                       .arg(members.path(member), systemErrorText()));
    }
    return Status::ok();
}

Status settleJournal(const QString &dtaPath, const QString &journal, const QByteArray &bytes)
{
    const Result<AddJournalContent> content = decodeAddJournal(bytes);
    if (!content)
        return damagedJournal(dtaPath, content.status().message());
    // A reader that may not write judges what it can read: a journal that is
    // over stops nobody. Why it may not write is kept for a half add it then
    // cannot take back.
    JournalledMembers members;
    const Status writable = members.open(dtaPath, JournalledMembers::Access::ReadWrite);
    JournalledMembers readOnly;
    if (!writable)
        if (Status opened = readOnly.open(dtaPath, JournalledMembers::Access::Read); !opened)
            return opened;
    const Result<AddVerdict> judged = judgeJournal(dtaPath, content.value(), writable ? members : readOnly);
    if (!judged)
        return judged.status().code() == Status::Code::Corruption ? damagedJournal(dtaPath, judged.status().message())
                                                                   : judged.status();
    const QString document = documentOf(content.value());
    const AddStates &states = content.value().states;
    const MembersJudged &held = judged.value().members;
    if (judged.value().finished) {
        if (judged.value().cutPastTheAdd) {
            if (!writable)
                return Status::ioError(QStringLiteral("The add of %1 finished, and its files are longer than it left "
                                                      "them; they cannot be cut back: %2")
                                           .arg(document, writable.message()));
            if (Status cut = cutToTheAdd(content.value(), members); !cut)
                return cut;
        }
        Status removed = judged.value().stampSpoke ? Status::ok() : stampTheFinish(dtaPath, states);
        if (removed)
            removed = removeJournal(journal);
        return removed ? removed
                       : leaveOver(journal, document,
                           QStringLiteral("The add of %1 to the database %2 finished.").arg(document, dtaPath),
                           removed);
    }
    switch (held.hold) {
    case MembersHold::AnotherCopy: {
        // Members no stamp spoke for held together: a stamp left of the
        // dead add's history would go on naming its half add beside them.
        Status moved = judged.value().stampSpoke ? Status::ok() : stampAnew(dtaPath).status();
        if (moved)
            moved = setAsideJournal(dtaPath, journal, bytes, content.value(), held.why);
        if (!moved)
            return leaveOver(journal, document, notFinishedText(dtaPath, content.value(), held.why), moved);
        return Status::ok();
    }
    case MembersHold::Damaged:
        return damagedMembers(dtaPath, document, held.why);
    case MembersHold::Old: {
        Status done = putStampBack(dtaPath, states, judged.value().stamp);
        if (done)
            done = removeJournal(journal);
        return done ? done
                    : leaveOver(journal, document,
                        QStringLiteral("The add of %1 to the database %2 was cut short before it wrote anything.")
                            .arg(document, dtaPath),
                        done);
    }
    case MembersHold::New:
    case MembersHold::PartWay:
        break;
    }
    // Whoever may write the database takes it back at their next opening:
    // the reader is told who, so that the refusal has a way on.
    if (!writable)
        return Status::ioError(
            QStringLiteral("The add of %1 was cut short, and it cannot be taken back: %2\r\nThe database's owner, or "
                           "anyone who may write its folder and files, takes the add back by opening the database (a "
                           "lookup or a search is enough); after that it reads again.")
                .arg(document, writable.message()));
    if (Status back = takeBack(content.value(), members); !back)
        return back;
    if (Status stamped = putStampBack(dtaPath, states, judged.value().stamp); !stamped)
        return stamped;
    if (Status removed = removeJournal(journal); !removed)
        return removed;
    // Bytes past an old end tell a file system's stale bytes from the add of
    // a copy put back without its stamp no better than the undo, which cuts
    // both away: the user is told, who knows whether files were put back.
    if (!held.strayPastOldEnd.isEmpty())
        tellUser(QStringLiteral("The document %1 was being added to the database %2 when the add was cut short, and "
                                "it was taken back. Past where its %3 file ended before that add, the database held "
                                "bytes the add never wrote: a file system can leave them there after a power cut, "
                                "and so does a copy of the database that added a document of its own, put back "
                                "without its stamp (%4). They were taken out with the add. If you put back such a "
                                "copy, put its files back again, all of them.")
                     .arg(document, dtaPath, held.strayPastOldEnd, QFileInfo(stampPath(dtaPath)).fileName()),
            QStringLiteral("Database"), QStringLiteral("Add taken back"));
    return Status::ok();
}

// A journal of the earlier form names its states by the stamp, and what its
// add was about to write over, never what it wrote: it is obeyed by the
// stamp, and only over members that show nothing of the add.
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
    if (Status replayed = replayEarlierJournal(dtaPath, stamp.value(), bytes); !replayed) {
        if (replayed.code() == Status::Code::Stale)
            return Status::corruption(QStringLiteral("The add journal %1, which an earlier version of Qiv wrote, "
                                                     "cannot be obeyed: %2. The database and the journal are left "
                                                     "as they are.\r\n%3")
                                          .arg(journal, replayed.message(), mendWithoutLoss()));
        return replayed.code() == Status::Code::Corruption ? damagedJournal(dtaPath, replayed.message()) : replayed;
    }
    // An earlier version's hidden stamp, at the state the add counted, goes
    // now that the one in its place names the state before it.
    if (Status moved = moveEarlierStamp(dtaPath); !moved)
        return moved;
    if (Status synced = syncFolderOf(dtaPath); !synced)
        return synced;
    return removeJournal(journal);
}

// The journal's bytes as they are, once it is a regular file of a journal's size.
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

// What an empty journal stands for. A journal renamed into place when a
// power cut came can keep both names, and a disk check then empties one of
// them (an add writes nothing before that rename reaches the disk):
//  - the whole journal under its temporary name "..N.add-*" beside it is
//    the one, where the stamp beside the members leaves room for its
//    history (another copy's temporary is none of theirs);
//  - else the stamp speaks: one that describes the members shows that no
//    add wrote them since it was counted (an add counts its state before it
//    writes), so the empty journal is over; one counted ahead of an add
//    beside members it does not describe shows a half add whose record the
//    disk check emptied, which is damage, as are files of different
//    moments;
//  - where no stamp describes them, the empty journal is over only beside a
//    whole journal set aside from its place (the set-aside rename kept both
//    names) and members that hold together; an older set-aside proves
//    nothing of this one.
struct EmptiedJournal {
    enum class Is { Whole, Over, Damaged };
    Is is = Is::Damaged;
    QByteArray bytes; // Whole: the journal as it was written
    QString why; // Damaged
};

Result<EmptiedJournal> judgeEmptiedJournal(const QString &dtaPath, const QString &journal)
{
    const Result<StampFile> stamp = readStampOrNone(dtaPath);
    if (!stamp)
        return stamp.status();
    const Result<QByteArray> whole = wholeTemporaryOf(journal, mostAddJournalBytes(), [&](const QByteArray &bytes) {
        const Result<AddJournalContent> content = decodeAddJournal(bytes);
        return content && stampAllowsTheAdd(stamp.value(), content.value().states);
    });
    if (!whole)
        return whole.status();
    if (!whole.value().isEmpty())
        return EmptiedJournal { EmptiedJournal::Is::Whole, whole.value(), {} };
    const Result<Vouching> vouching = vouchFor(dtaPath);
    if (!vouching)
        return vouching.status();
    const QString empty = QStringLiteral("it is empty, as a disk check leaves it after a power cut");
    switch (vouching.value().by) {
    case Vouch::Stamp:
        return EmptiedJournal { EmptiedJournal::Is::Over, {}, {} };
    case Vouch::HalfAdd:
    case Vouch::Moments:
    case Vouch::MembersMissing:
        return EmptiedJournal { EmptiedJournal::Is::Damaged, {}, empty + QStringLiteral(", and ") + vouching.value().why };
    case Vouch::Check:
        break;
    }
    const Result<bool> setAside = setAsideWhole(journal, std::max(mostAddJournalBytes(), mostJournalBytes()),
        [](QByteArrayView bytes) { return bool(decodeAddJournal(bytes)) || bool(journalStates(bytes)); });
    if (!setAside)
        return setAside.status();
    const QString noStamp = QStringLiteral("no stamp describes the database's files (%1)").arg(vouching.value().why);
    if (!setAside.value())
        return EmptiedJournal { EmptiedJournal::Is::Damaged, {}, empty + QStringLiteral(", and ") + noStamp };
    const Status together = checkHoldsTogether(dtaPath);
    if (together)
        return EmptiedJournal { EmptiedJournal::Is::Over, {}, {} };
    if (together.code() != Status::Code::Corruption)
        return together;
    return EmptiedJournal { EmptiedJournal::Is::Damaged, {},
        empty + QStringLiteral(", %1, and they do not hold together: %2").arg(noStamp, together.message()) };
}

Status damagedEmptied(const QString &dtaPath, const QString &why)
{
    return Status::corruption(QStringLiteral("The add journal %1 is damaged: %2. The database is left as it is.\r\n%3")
                                  .arg(addJournalPath(dtaPath), why, mendWithoutLoss()));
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
    Result<QByteArray> bytes = readJournal(dtaPath, journal);
    if (!bytes)
        return bytes.status();
    if (bytes.value().isEmpty()) {
        const Result<EmptiedJournal> emptied = judgeEmptiedJournal(dtaPath, journal);
        if (!emptied)
            return emptied.status();
        if (emptied.value().is != EmptiedJournal::Is::Whole)
            return emptied.value().is == EmptiedJournal::Is::Over;
        bytes = emptied.value().bytes;
    }
    if (!isAddJournal(bytes.value()))
        return false; // an earlier form is judged by the stamp, under the writer lock only
    const Result<AddJournalContent> content = decodeAddJournal(bytes.value());
    if (!content)
        return false;
    JournalledMembers members;
    if (Status opened = members.open(dtaPath, JournalledMembers::Access::Read); !opened)
        return opened;
    const Result<AddVerdict> judged = judgeJournal(dtaPath, content.value(), members);
    if (!judged)
        return judged.status();
    const MembersHold hold = judged.value().members.hold;
    return judged.value().finished || hold == MembersHold::Old || hold == MembersHold::AnotherCopy;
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
    Result<QByteArray> bytes = readJournal(dtaPath, journal);
    std::optional<EmptiedJournal> emptied;
    if (bytes && bytes.value().isEmpty()) {
        const Result<EmptiedJournal> judged = judgeEmptiedJournal(dtaPath, journal);
        if (judged)
            emptied = judged.value();
        else
            bytes = judged.status();
    }
    if (emptied && emptied->is == EmptiedJournal::Is::Whole)
        bytes = emptied->bytes;
    if (!bytes)
        status = bytes.status();
    else if (emptied && emptied->is == EmptiedJournal::Is::Over)
        status = removeJournal(journal);
    else if (emptied && emptied->is == EmptiedJournal::Is::Damaged)
        status = damagedEmptied(dtaPath, emptied->why);
    else if (isAddJournal(bytes.value()))
        status = settleJournal(dtaPath, journal, bytes.value());
    else
        status = settleEarlierJournal(dtaPath, journal, bytes.value());
    // Settled, the members have the stamp that speaks for them in its
    // place: an earlier version's hidden one is moved there or goes.
    if (status)
        status = moveEarlierStamp(dtaPath);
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
    // One that names the members as they are: a stamp of an earlier form
    // names none, and is replaced (ensureStamp).
    m_stamp = stamp.value();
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
    // A copy of the visible files taken from here on carries a stamp that
    // says so, whatever became of the journal.
    m_during.addUnderWay = true;
    m_done = m_stamp.advancedTo(m_states.done.id);
    const Result<dbfiles::StampPrint> after = dbfiles::stampPrintOf(m_dta, pending);
    if (!after)
        return after.status();
    m_done.print = after.value();
    // On the disk whole, with its name, before any member is written.
    if (Status written
        = dbfiles::writeShared(m_path, dbfiles::encodeAddJournal(content), dbfiles::sharedLikeDta(m_dta));
        !written)
        return written;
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
    // The finished state reaches the disk before the journal goes: else a
    // power loss could keep the deletion and lose the stamp's rename, and the
    // journal brought back beside the stamp still at "during" would take out
    // an add reported done. Until then the add is not done, and is taken back.
    if (Status synced = dbfiles::syncFolderOf(m_path); !synced) {
        (void)writeStamp(m_during);
        return synced;
    }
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
    // Should this fail, the add is whole, in place and finished on the disk:
    // a power loss could only bring back the journal of a finished add, which
    // the next program deletes.
    (void)dbfiles::syncFolderOf(m_path);
    return Status::ok();
}

Status AddJournal::writeStamp(const dbfiles::StampFile &stamp) const
{
    return dbfiles::placeStamp(m_dta, stamp);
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
