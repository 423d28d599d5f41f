// The add journal's form: every record one add writes, with the bytes it had before and the bytes the add gives it.
#pragma once

#include "database/add_journal_check.h"
#include "platform/status.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

namespace qiv::dbfiles {

// One record an add writes: where, the bytes that were there before the add
// (none for a record it appends; the partial record at a member's old end is
// kept cut), and the whole record the add writes there.
struct WrittenRecord {
    Member member = Member::Dta;
    qint64 offset = 0;
    QByteArray old;
    QByteArray written;
};

// What an add names before it writes anything: the states it takes the
// database through, each member's length before and after it, and every
// record it writes. So a journal found later is judged by the members
// themselves, whatever became of the stamp: they hold, record by record,
// what they held before the add or what the add wrote (a journal of these
// members), or something else (members this journal was not written for).
struct AddJournalContent {
    AddStates states;
    MemberLengths before {};
    MemberLengths after {};
    QList<WrittenRecord> records;

    // The document the add was adding, from its path record.
    QString document() const;
};

// What the add appends: its document's number and the postings it may append.
AppendedByTheAdd appendedBy(const AddJournalContent &content);

// The journal's bytes (docs/formats/record_files.md): a header with the
// states and lengths, the records, and a checksum over all of it. Written
// whole in one step, so a journal is either whole or no journal at all.
QByteArray encodeAddJournal(const AddJournalContent &content);

// Whether the bytes start as a journal of this form.
bool isAddJournal(QByteArrayView journal);

// The longest journal of this form one add writes; a longer file is none.
qint64 mostAddJournalBytes();

// Reads a journal of this form and checks that it is whole (its checksum)
// and has the shape of one add's: lengths that only grow, and by no more
// than one document's records; records whole, each inside the member's new
// length, with the bytes the member had there before (by its old length);
// one path record where the path file ended and one information record at
// the document's number, no record twice. Corruption, with the reason,
// otherwise: such a journal is no add's and is never obeyed.
Result<AddJournalContent> decodeAddJournal(QByteArrayView journal);

} // namespace qiv::dbfiles
