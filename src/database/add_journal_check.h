// The add journal's form: writing its parts, and the checks it must pass before it is replayed.
#pragma once

#include "database/member_files.h"
#include "database/member_identity.h"
#include "platform/status.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <array>

namespace qiv::dbfiles {

// The members an add writes, in the journal's order.
inline constexpr Member kJournalled[4] = { Member::Pth, Member::Dnf, Member::Wrd, Member::Dta };
using JournalledFiles = std::array<FileIdentity, 4>;

// The most keywords one add stores: the 20 of a text, or one for each piece
// of a path its record can carry. The add refuses a document with more, so a
// journal whose lengths or records need more is no add's journal.
inline constexpr qsizetype kMostKeywordsPerAdd = 256;

// The header: which files the add was about to write and their lengths then.
QByteArray journalHeader(const JournalledFiles &before);
// One record's old bytes, kept before the add writes over it; member is an
// index into kJournalled.
QByteArray journalEntry(int member, qint64 offset, QByteArrayView old);

// The longest journal an add can write; a longer file is none of its.
qint64 mostJournalBytes();

struct KeptRecord {
    int member = 0;
    qint64 offset = 0;
    QByteArrayView bytes;
};

struct CheckedJournal {
    qint64 lengths[4] = {};
    QList<KeptRecord> kept; // in the order they were kept; views into the journal's bytes
    // Bytes of the information file that the undo cuts off below the record
    // the add wrote: an add writes zeros there (a gap before its record), so
    // anything else there was in the database before it, and the replay
    // refuses to cut it off. Empty when from == to.
    qint64 gapFrom = 0;
    qint64 gapTo = 0;
};

// Reads a journal and checks it against the members as they are now (now[i]
// is kJournalled[i]): its form, that the files it names are these files
// (a journal belongs to the members it was written for, never to those of a
// database built since), and that its lengths and records are what an add
// of one document could have left. Corruption, with the reason, when it
// fails any of them. The journal's end may be cut or torn by a kill or a
// power loss: only its entries before the first that is not whole are kept,
// which is safe because an add makes each entry durable before it writes
// over the record the entry keeps.
Result<CheckedJournal> checkAddJournal(QByteArrayView journal, const JournalledFiles &now);

} // namespace qiv::dbfiles
