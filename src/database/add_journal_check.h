// The add journal's form: writing its parts, and the checks it must pass before it is replayed.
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

// The header: the stamp of the database the add was made on and the members'
// lengths then, with two empty seals after it.
QByteArray journalHeader(const JournalledDatabase &before);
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
};

struct CheckedJournal {
    DatabaseStamp stamp; // the database's stamp before the add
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
// that it was written for this database (its stamp's install number, and a
// write count the add left or was about to leave), that its lengths are what
// an add of one document could have left, and that it is whole as far as the
// add made it durable. Corruption, with the reason, when it fails any of
// them. The add seals its entries before it writes over any record they
// keep, so every entry the last whole seal covers must be there whole: a
// flipped or cut entry there is damage, never a torn end. The whole entries
// after it are taken as well (their records still hold the bytes they keep,
// unless a seal was torn), up to the first that is not whole.
Result<CheckedJournal> checkAddJournal(QByteArrayView journal, const JournalledDatabase &now);

// Whether the records an undo would cut off are this add's own: every
// posting the add appended names the add's document, every word record it
// appended starts its chain at one of those postings, and the path record
// it appended is its document's. tail(member) gives the bytes of the member
// from the journal's length on (a record's start rounded down).
Status checkCutRecords(const CheckedJournal &checked, const std::array<QByteArray, kJournalledCount> &tails);

// Where the bytes checkCutRecords needs of a member begin.
qint64 cutRecordsOffset(const CheckedJournal &checked, Member member);

} // namespace qiv::dbfiles
