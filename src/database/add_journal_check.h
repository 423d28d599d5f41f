// The add journal's earlier form, which Qiv still obeys: its parts, and the checks it must pass before it is replayed.
#pragma once

#include "database/database_stamp.h"
#include "database/member_files.h"
#include "platform/status.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <array>

namespace qiv::dbfiles {

// The members an add writes: the first four of kAllMembers, so that a
// member's value is its place in the journal too.
inline constexpr Member kJournalled[] = { Member::Dta, Member::Wrd, Member::Pth, Member::Dnf };
static_assert([] {
    for (std::size_t i = 0; i < std::size(kJournalled); ++i)
        if (std::size_t(kJournalled[i]) != i)
            return false;
    return true;
}());
inline constexpr std::size_t kJournalledCount = std::size(kJournalled);

// The length of each journalled member, by Member.
using MemberLengths = std::array<qint64, kJournalledCount>;
// Where each journalled member is, by Member; empty where it is not.
using JournalledPaths = std::array<QString, kJournalledCount>;

// The database as it stands for a journal: its stamp and its members' lengths.
struct JournalledDatabase {
    DatabaseStamp stamp;
    MemberLengths lengths {};
};

// The most keywords one add stores: the 20 of a text, or one for each piece
// of a path its record can carry. The add refuses a document with more, so a
// journal whose lengths or records need more is no add's journal.
inline constexpr qsizetype kMostKeywordsPerAdd = 256;

// The states an add passes the database through: the one it began on, the
// one it counts once its journal is on the disk, and the one its commit
// leaves. The two later ones carry write ids drawn when the add begins, so a
// journal names its own history and no other copy's.
struct AddStates {
    DatabaseStamp before;
    DatabaseStamp during;
    DatabaseStamp done;
    // The id the add's count writes over in the stamp's history (the state
    // 64 writes back), which its undo puts back.
    quint64 replaced = 0;
    // The states of an add begun on the stamp, with new write ids.
    static AddStates drawn(const StampFile &stamp);
};

// What a journal's states say of the database as it is now: the add was
// under way over it (taken back), the add finished over it (the journal is
// a leftover of a done add), or it names no state this database has been in
// (another copy's journal, or one from before a build).
enum class JournalFate { Undo, Finished, Foreign };
JournalFate journalFate(const AddStates &states, const DatabaseStamp &now);

// The header: the add's states and the members' lengths before it, with two
// empty seals after it.
QByteArray journalHeader(const AddStates &states, const MemberLengths &before);
// The states a journal names, from its header alone; Corruption when the
// header is not whole or of no form this program reads.
Result<AddStates> journalStates(QByteArrayView journal);

// One record's old bytes (or the partial record at a member's end), kept
// before the add writes over them.
QByteArray journalEntry(Member member, qint64 offset, QByteArrayView old);

// Where in the journal a seal is written, and the seal itself: sequence
// orders the seals (the highest whole one holds), and it covers the first
// `bytes` bytes of entries, `count` of them, by their checksum.
struct JournalSeal {
    quint32 sequence = 0;
    quint32 count = 0;
    qint64 bytes = 0;
    quint32 entriesChecksum = 0; // CRC-32C of those bytes
};
qint64 sealOffset(quint32 sequence);
QByteArray encodeSeal(const JournalSeal &seal);
// Where the entries begin.
qint64 journalEntriesOffset();

// The longest journal an add can write; a longer file is none of its.
qint64 mostJournalBytes();

struct KeptRecord {
    Member member = Member::Dta;
    qint64 offset = 0;
    QByteArrayView bytes;
    // Covered by the last whole seal: the add may have written over the
    // record. One that is not was never written over, so its record still
    // holds these bytes.
    bool sealed = true;
};

struct CheckedJournal {
    AddStates states;
    MemberLengths lengths {};
    qint64 document = 0; // the number the add gave its document
    QList<KeptRecord> kept; // in the order they were kept; views into the journal's bytes
    // Bytes of the information file that the undo cuts off below the record
    // the add wrote: an add writes zeros there (a gap before its record), so
    // anything else there was in the database before it, and the replay
    // refuses to cut it off. Empty when from == to.
    qint64 gapFrom = 0;
    qint64 gapTo = 0;
};

// Reads a journal and checks it against the database as it is now: its form,
// that it was written for this state of this database (journalFate says
// Undo), that its lengths are what
// an add of one document could have left, and that it is whole as far as the
// add made it durable. Corruption, with the reason, when it fails any of
// them. The add seals its entries before it writes over any record they
// keep, so every entry the last whole seal covers must be there whole: a
// flipped or cut entry there is damage, never a torn end. The whole entries
// after it are taken as well (their records still hold the bytes they keep,
// unless a seal was torn; the replay checks that they do), up to the first
// that is not whole.
Result<CheckedJournal> checkAddJournal(QByteArrayView journal, const JournalledDatabase &now);

// Whether the records an undo would cut off are this add's own, and the last
// one it keeps of each member is not: every posting the add appended names
// the add's document, every word record it appended starts its chain at one
// of the postings an add can append after the journal's .dta length, and
// the path record it appended is its document's. Judged from the journal's
// own numbers alone, never from another member's length now, so an undo cut
// short between two members is judged alike when it is done again.
// tails[member] gives the bytes of the member from cutRecordsOffset on;
// lastKept[member] the record just below it as the undo leaves it (empty
// when there is none).
Status checkCutRecords(const CheckedJournal &checked, const std::array<QByteArray, kJournalledCount> &tails,
    const std::array<QByteArray, kJournalledCount> &lastKept);

// The records an add may append: its document's number, and its postings,
// the first where the .dta file ended before the add and one at most for
// each of its keywords.
struct AppendedByTheAdd {
    qint64 document = 0;
    qint64 firstPosting = 0;
    qint64 pastPostings = 0;

    // Whether a posting, word or path record names the add: a posting or a
    // path of its document, a word whose chain starts among its postings (a
    // zero there too where zerosCount: a record a power loss left unwritten).
    // Records of other members name no document: false.
    bool named(Member member, QByteArrayView record, bool zerosCount) const;
    // Whether a whole record the add wrote over holds what the add makes of
    // it: its old bytes with only the chain's link led to one of the add's
    // postings (a word's first posting; a posting's next, no longer the
    // last), or the information record of its document.
    bool relinked(Member member, QByteArrayView old, QByteArrayView now) const;
};

// Where the bytes checkCutRecords needs of a member begin.
qint64 cutRecordsOffset(const CheckedJournal &checked, Member member);

// Takes back the add a journal of the earlier form was written for, once it
// and the members pass every check above (Corruption with the reason when
// one fails, nothing written) and the members show nothing but that add:
// Stale, nothing written, when a member is shorter than before or a record
// it kept holds neither its old bytes nor what the add makes of them (it
// names what the add was about to write over, never what it wrote, so a
// change by files put back under it cannot be told from its add). The stamp
// is put back to the state before the add. Each step may be done again.
// Only under the writer lock, with the stamp at the state before the add or
// while it wrote.
Status replayEarlierJournal(const QString &dtaPath, const StampFile &stamp, const QByteArray &journal);

} // namespace qiv::dbfiles
