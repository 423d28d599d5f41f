// The undo journal of adding one document: what the add changed, so a cut-short add is taken back whole.
#pragma once

#include "database/add_journal_check.h"
#include "database/database_lock.h"
#include "database/member_files.h"
#include "platform/status.h"

#include <QSet>
#include <QString>

namespace qiv {

class RecordFile;

namespace dbfiles {

// The journal of an add under way, beside the database: "." + name + ".add".
QString addJournalPath(const QString &dtaPath);

// Puts the database back as it was before an add that a kill cut short: the
// records it overwrote get their old bytes back and every file its old
// length, then the journal goes. Each step may be done again. Only under the
// database's writer lock (taken here, waiting at most waitMs): an add that
// another program is running holds it, and is never undone. Ok when no
// journal is there, and for an add still under way in this program. A
// journal that fails its checks (add_journal_check.h: lengths no add could
// have left, records no add wrote) is refused as Corruption, with its
// reason, and nothing is written. The journal of an add that finished is
// deleted; one that names no state this database has been in (another
// copy's, or one from before a build) is set aside under another name, the
// user told, and the database read as it is.
Status undoInterruptedAdd(const QString &dtaPath, int waitMs = kLockWaitMs);

// Deletes the journals that were set aside beside the database (journals of
// another copy's history, kept as "." + name + ".add.set-aside-TIME"): for
// the removal of the database they were found beside.
void removeSetAsideJournals(const QString &dtaPath);

// Whether a journal is there that no add of this program is writing; an
// IoError when the journal cannot be looked at.
Result<bool> addInterrupted(const QString &dtaPath);

} // namespace dbfiles

// Written before the add changes anything: which path, information, word
// and posting files the add writes and their lengths, then each record's old
// bytes before the add overwrites it (a record it cannot read fails the
// add). Deleting the journal (commit) is the moment the add
// is done; an add that ends in any other way is undone, here or at the next
// open. The add holds the database's writer lock from before begin until
// commit or undo.
//
// The journal names the states the add takes the database through
// (AddStates): begin counts the add's write in the stamp once the journal is
// on the disk, commit writes the add's finished state before it deletes the
// journal, and an undo puts the state before the add back.
//
// A power loss keeps only what reached the disk, in any order: the header is
// on the disk before begin returns, a kept record before protect returns (so
// before the add may write over it), and the members before commit deletes
// the journal. Making records durable is a sync of them and then a seal that
// counts them and their checksum, synced too: whatever a seal covers must be
// there whole, so a journal damaged later is told from one a power loss
// tore. Syncing costs milliseconds each, so an add keeps every record it
// knows it will write over first and makes them durable at once.
class AddJournal {
public:
    explicit AddJournal(QString dtaPath);
    ~AddJournal(); // undoes an add that was begun and not committed
    AddJournal(const AddJournal &) = delete;
    AddJournal &operator=(const AddJournal &) = delete;

    Status begin();
    // Keeps the old bytes of record n of file (a member of the database)
    // that the add will write over; nothing for a record the add appends or
    // one kept already (its oldest bytes are the ones to put back). Not yet
    // durable: the record may be written over only after protect or sync.
    Status keep(dbfiles::Member member, RecordFile &file, qint64 n);
    // Makes every record kept so far durable.
    Status sync();
    // keep, then sync: record n may be written over once this returns Ok.
    Status protect(dbfiles::Member member, RecordFile &file, qint64 n);
    // Makes the members durable, then deletes the journal: the add is done.
    Status commit();
    // Takes the add back now; its Status says whether the database is as it was.
    Status undo();

private:
    // Appends an entry at the journal's end; not yet durable.
    Status append(dbfiles::Member member, qint64 offset, QByteArrayView old);
    // Keeps the partial record at each member's end, which the add's next
    // record would write over.
    Status keepPartialRecords();

    QString m_dta;
    QString m_path;
    bool m_open = false;
    int m_fd = -1; // the journal, open for writing while the add runs
    bool m_synced = true; // every kept record is on the disk and sealed
    qint64 m_end = 0; // where the next entry goes
    quint32 m_count = 0; // entries kept
    quint32 m_sequence = 1; // of the last seal written
    quint32 m_checksum = 0; // of every entry so far
    dbfiles::StampFile m_stamp; // the database's stamp when the add began
    dbfiles::AddStates m_states;
    dbfiles::JournalledPaths m_paths; // where the members were when the add began
    dbfiles::MemberLengths m_lengths {};
    QSet<qint64> m_kept[dbfiles::kJournalledCount]; // offsets of the records kept, by member
};

} // namespace qiv
