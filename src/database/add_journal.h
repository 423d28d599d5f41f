// The undo journal of adding one document: what the add changed, so a cut-short add is taken back whole.
#pragma once

#include "database/add_journal_check.h"
#include "database/database_lock.h"
#include "database/database_stamp.h"
#include "database/member_files.h"
#include "platform/status.h"

#include <QString>

#include <array>

namespace qiv {

class RecordFile;

namespace dbfiles {

// The journal of an add under way, beside the database: "." + name + ".add".
QString addJournalPath(const QString &dtaPath);

// Settles the journal of an add that a kill, an error or a power loss cut
// short, judged by the members it was written for (add_journal_judge.h),
// whatever became of the stamp (lost by a power cut, deleted, left behind
// by a restore, another copy's):
//  - the stamp has had the add's finished state and describes the members:
//    the add finished, and the journal is deleted;
//  - the members hold, record by record, what they held before the add or
//    what it wrote: the add is taken back (the records it wrote over get
//    their old bytes, every file its old length, the stamp the state before
//    the add), then the journal goes. Each step may be done again;
//  - the members are not the ones it was written for (a backup put back, a
//    copy's files): it is set aside under another name, the user told which
//    document's add did not finish, and the database read as it is.
// Only under the database's writer lock (taken here, waiting at most
// waitMs): an add that another program is running holds it, and is never
// undone. Ok when no journal is there, and for an add still under way in
// this program. A journal that is not whole, or not of one add's shape, is
// refused as Corruption with its reason, and nothing is written. A journal
// that is over (finished, of other members, or of an add that wrote
// nothing) and cannot be removed (a folder this user cannot write) is said
// once and left: the database is whole beside it.
Status undoInterruptedAdd(const QString &dtaPath, int waitMs = kLockWaitMs);

// Whether the journal beside the database, judged without writing anything
// (under the reader lock, by a reader that may not write), is one over which
// the database reads whole: none, a finished add's, one of other members,
// or one of an add that wrote nothing yet. An IoError when it cannot be
// read or judged.
Result<bool> addJournalIsOver(const QString &dtaPath);

// Whether a journal is there that no add of this program is writing; an
// IoError when the journal cannot be looked at.
Result<bool> addInterrupted(const QString &dtaPath);

} // namespace dbfiles

// The journal of one add, written before the add changes anything. The add
// holds its member files' writes in memory (RecordFile::holdWrites) while it
// works them out, then write() names every record it writes (where, the
// bytes there before, the bytes it writes) and each member's length before
// and after, puts that on the disk in one step, counts the add's write in
// the stamp, and only then writes the members. commit() makes the members
// durable, writes the add's finished state into the stamp and deletes the
// journal: the add is done. An add that ends in any other way is taken back,
// here or at the next open. The add holds the database's writer lock from
// before begin until commit or undo.
//
// A power loss keeps only what reached the disk, in any order: the journal
// is whole on the disk, with its name, before any member is written; the
// members before the finished state is written.
class AddJournal {
public:
    explicit AddJournal(QString dtaPath);
    ~AddJournal(); // takes back an add whose journal was written and that was not committed
    AddJournal(const AddJournal &) = delete;
    AddJournal &operator=(const AddJournal &) = delete;

    // Claims the database for this add and takes the members' lengths and
    // the stamp the add begins on (a fresh one where the database has none
    // that describes its members). Nothing is written to the members.
    Status begin();
    // The members the add writes, in kJournalled order, each holding its
    // writes: the journal names them, then they are written.
    Status write(const std::array<RecordFile *, dbfiles::kJournalledCount> &files);
    // Makes the members durable, writes the finished state, deletes the journal: the add is done.
    Status commit();
    // Takes the add back now; its Status says whether the database is as it was.
    Status undo();

private:
    // Writes a state worked out before the members were written, print and all.
    Status writeStamp(const dbfiles::StampFile &stamp) const;

    QString m_dta;
    QString m_path;
    bool m_claimed = false;
    bool m_written = false; // the journal is on the disk
    dbfiles::StampFile m_stamp; // the database's stamp when the add began
    dbfiles::StampFile m_during; // as the add counted its write
    dbfiles::StampFile m_done; // as its commit leaves it, print included
    dbfiles::AddStates m_states;
    dbfiles::JournalledPaths m_paths; // where the members were when the add began
    dbfiles::MemberLengths m_lengths {};
};

} // namespace qiv
