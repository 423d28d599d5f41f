// A database read whole into memory by a reader that cannot take its lock, between two looks that find it unchanged.
#pragma once

#include "database/database_identity.h"
#include "database/database_look.h"
#include "database/members_vouched.h"
#include "database/member_files.h"
#include "platform/status.h"

#include <QByteArray>
#include <QString>

#include <array>

namespace qiv {

// How large a database a reader without its lock copies into memory; a
// larger one is refused, never read unlocked.
inline constexpr qint64 kMostUnlockedCopyBytes = qint64(256) * 1024 * 1024;

// What a reader without the lock reads: wholly one database, as it was
// between two looks that found every member, the stamp and the leftovers
// unchanged (database_look.h).
struct UnlockedCopy {
    dbfiles::FoundMembers members;
    // Each member's bytes, in kAllMembers order; a member that could not be
    // read (a folder in its place, a file this user may not read) has the
    // reason its reader is given instead, as an opening under the lock
    // would give it.
    std::array<QByteArray, std::size(dbfiles::kAllMembers)> bytes;
    std::array<Status, std::size(dbfiles::kAllMembers)> failures;
    // Taken between the two looks, so that it is the database copied.
    DatabaseIdentity identity;
    Status identityStatus;
    Result<dbfiles::Vouching> vouching = dbfiles::Vouching {};
    // The look the copy was verified by.
    dbfiles::DatabaseLook look;
    // A leftover that is over lay beside the members: this reader could not
    // remove it.
    bool besideLeftovers = false;
};

enum class UnlockedRead {
    Whole, // the members' bytes and the identity
    IdentityOnly, // the identity alone, for a reader that copied before (relock())
};

// Reads the database whose .dta path is given without its lock: lockRefused
// is the reader lock's refusal, which names the lock file and why it could
// not be opened. A reader without the lock cannot settle what a dead
// program left, and cannot tell it from a live add or install: a leftover
// is read beside only where it is over (dbfiles::leftoversAreOver, judged
// without writing), and otherwise waited for up to waitMs, then refused as
// a database being changed by another program or a change cut short. A
// failure met while judging it is the database's only where a look finds
// the database as it was before (else a change meanwhile caused it, and the
// reader starts over). A copy that something changed under is taken again,
// a few times, then refused. A database larger than kMostUnlockedCopyBytes
// is refused, and a member that is not a file is given its reader's refusal,
// as under the lock. A whole read verified once is kept (kept_copies.h),
// of the database read last only: the next opening that finds that database
// exactly as it was reads the copy again after one look, and any other
// opening lets it go before it copies.
Result<UnlockedCopy> readUnlocked(const QString &dtaPath, const Status &lockRefused, UnlockedRead what, int waitMs);

} // namespace qiv
