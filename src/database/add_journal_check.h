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

// The header: which files the add was about to write and their lengths then.
QByteArray journalHeader(const JournalledFiles &before);
// One record's old bytes, kept before the add writes over it; member is an
// index into kJournalled.
QByteArray journalEntry(int member, qint64 offset, QByteArrayView old);

struct KeptRecord {
    int member = 0;
    qint64 offset = 0;
    QByteArrayView bytes;
};

struct CheckedJournal {
    qint64 lengths[4] = {};
    QList<KeptRecord> kept; // in the order they were kept; views into the journal's bytes
};

// Reads a journal and checks it against the members as they are now (now[i]
// is kJournalled[i]): its form, that the files it names are these files
// (a journal belongs to the members it was written for, never to those of a
// database built since), and that its lengths and records are what an add
// of one document could have left. Corruption, with the reason, when it
// fails any of them.
Result<CheckedJournal> checkAddJournal(QByteArrayView journal, const JournalledFiles &now);

} // namespace qiv::dbfiles
