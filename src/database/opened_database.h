// One database opened for its readers (or a writer): members found once, the lock, the identity.
#pragma once

#include "database/database_identity.h"
#include "database/database_lock.h"
#include "database/database_stamp.h"
#include "database/member_files.h"
#include "database/members_vouched.h"
#include "database/record_file.h"
#include "database/unlocked_copy.h"
#include "platform/status.h"

#include <QString>

#include <optional>

namespace qiv {

// What every reader of a database reads through (see docs/architecture.md):
//  - what a dead program left (an install marker, an add journal) is settled
//    first, so what is read is wholly the old database or wholly the new;
//  - the database's lock is taken: the reader lock, under which no other
//    program installs or adds, or for an edit the writer lock;
//  - its members are found once, by one listing of its folder that must
//    succeed (dbfiles::findMembers): a folder that cannot be listed is an
//    error with its reason, never a member taken for missing;
//  - its identity is taken under the lock (when asked for: a lone reader
//    pays nothing for it). Opened with a listing's identity (the rows of a
//    search, a keyword list), status() is Stale, "The database has changed
//    since these documents were listed. Please search again.", when the
//    database is no longer that one (or another one is loaded); the caller
//    then reads nothing from the listing's numbers.
//  - the members are read only where something vouches for them: a stamp
//    that describes them, or, where none does, their holding together as
//    the check judges them whole; a half add whose journal did not come
//    along, or files of different moments, are refused with a way on;
// Members are handed out as RecordFiles opened for reading, which never
// creates a file. A file opened stays the database it was opened from,
// whatever another program puts in its place later. A database with no stamp
// (made before stamps) is given one as it opens, where its folder can be
// written and no other program holds it, so that what is listed from it is
// known by its history from then on. Opened under the writer lock (an edit),
// each committed write is counted in the stamp (countWrite) before it is
// made.
//
//     const OpenedDatabase db(path, listed);
//     if (!db) return db.status();
//     Result<RecordFile> dnf = db.read(dbfiles::Member::Dnf);
//
// A writer of another program waits for the lock only a few seconds, so the
// lock is held only while records are read: a reader that lets events run
// or reads documents meanwhile lets go (release()) and takes it again before
// its next records (relock()), which says Stale when the database changed.
//
// A reader never reads in place without the lock, whatever the mount (a
// read-only one may show a file system that another mount writes). Where
// its lock file cannot be opened (another user's that this one may not
// read; one not there that this user may not make), the opening reads every
// member whole into memory between two looks that find nothing changed
// (readUnlocked), starting again when something did, and serves every
// read() from that copy: what it reads is all of one database, whatever
// another program writes meanwhile. The next opening that finds the
// database exactly as that copy was verified reads it again without
// copying. A relock() then looks again, the same way, at whether the
// database is still the one copied. A reader that holds the lock pays
// nothing for this.
class OpenedDatabase {
public:
    enum class Lock { Reader, Writer };
    // What read() gives for a member the database lacks.
    enum class Missing {
        ReadsEmpty, // a file of no records
        NotFound, // a NotFound status
    };

    // Whether the opening asks what vouches for the members (members_vouched.h)
    // before they are read: every reader does; the check, which says it, does not.
    enum class Vouching { Required, Skipped };

    explicit OpenedDatabase(const QString &dtaPath, Lock lock = Lock::Reader, int waitMs = dbfiles::kLockWaitMs,
        Vouching vouching = Vouching::Required);
    OpenedDatabase(const QString &dtaPath, const DatabaseIdentity &listed, Lock lock = Lock::Reader,
        int waitMs = dbfiles::kLockWaitMs);
    ~OpenedDatabase();
    OpenedDatabase(const OpenedDatabase &) = delete;
    OpenedDatabase &operator=(const OpenedDatabase &) = delete;

    const Status &status() const { return m_status; }
    explicit operator bool() const { return m_status.isOk(); }

    const QString &database() const { return m_database; }
    // The database as it was when opened: taken under the lock the first
    // time it is asked for (at the opening when a listing's identity was
    // given, at the latest when the lock is let go); a default identity when
    // it could not be taken, or the database could not be opened.
    const DatabaseIdentity &identity() const;

    bool has(dbfiles::Member member) const { return m_members.has(member); }
    // The member's file as the listing found it; empty when there is none.
    const QString &memberPath(dbfiles::Member member) const { return m_members.of(member); }

    // The member opened for reading. A member the database lacks reads as
    // missing says; the status() of an opening that failed is given back.
    Result<RecordFile> read(dbfiles::Member member, Missing missing = Missing::ReadsEmpty) const;
    // Under the writer lock only: the member opened for writing, created
    // under its canonical spelling when the database lacks it.
    Result<RecordFile> write(dbfiles::Member member) const;
    // Under the writer lock only: counts the write about to be made in the
    // stamp, so that a build begun before it never installs over it without
    // a word, and a listing of another copy is told apart; pending names
    // what it writes in place, which the stamp's print takes in.
    Status countWrite(const QList<dbfiles::PendingWrite> &pending = {}) const;

    // Lets go of the lock, the identity taken first; the files already opened
    // stay readable.
    void release();
    // Takes the lock again (settling first, as the opening did) and checks
    // that the database is still the one opened: Stale when it has changed,
    // and the lock is let go again. The files opened before read on.
    Status relock(int waitMs = dbfiles::kLockWaitMs);

    // The words a listing's reader says when the database has changed since.
    static Status changedSinceListed();

private:
    // Whether a reader's opening gives a database made before stamps its
    // first stamp (where the folder can be written, no other program holds
    // it, and this user owns its .dta).
    enum class FirstStamp { WhenFree, Never };

    void open(const DatabaseIdentity *listed, int waitMs);
    // Under the lock, once what a dead program left is settled: the members
    // are read only where a stamp describes them, or where none does, where
    // they hold together (the check, paid once while they stay as they are).
    Status vouchForMembers();
    // Takes the lock once what a dead program left is settled, and lists the
    // folder into members under that lock.
    Status takeSettledLock(int waitMs, dbfiles::FoundMembers &members, FirstStamp firstStamp);
    // Reads the database without its lock, refused as it was: copies it
    // whole at the opening, and at a relock looks whether it is still the
    // database copied (m_unlockedNow).
    Status readWithoutLock(const Status &refused, int waitMs, dbfiles::FoundMembers &members);
    void tellLeftoverNotRemoved(const dbfiles::FoundMembers &members, const Status &why) const;
    // The same said by a reader without the lock, which cannot tell a live
    // program's leftover from a dead one's.
    void tellLeftoverUnsettled(const dbfiles::FoundMembers &members, const Status &why) const;
    // Takes the identity, once, while the lock is held.
    Status takeIdentity() const;
    void letGo();

    QString m_database;
    Lock m_kind;
    Vouching m_vouching = Vouching::Required;
    // What the opening's vouching read, which the identity is taken from.
    std::optional<dbfiles::Vouching> m_vouched;
    std::optional<dbfiles::ReaderLock> m_reader;
    std::optional<dbfiles::WriterLock> m_writer;
    // The database as read without its lock: what every read() serves.
    std::optional<UnlockedCopy> m_copy;
    bool m_copyOpen = false; // read() serves it, as a lock held would let read
    Result<DatabaseIdentity> m_unlockedNow = DatabaseIdentity(); // the identity a relock without the lock took
    dbfiles::FoundMembers m_members;
    mutable DatabaseIdentity m_identity;
    mutable Status m_identityStatus;
    mutable bool m_identityTaken = false;
    Status m_status;
};

} // namespace qiv
