// Which database, in which state of its history, a listing was read from.
#pragma once

#include "database/database_stamp.h"
#include "database/member_identity.h"
#include "database/members_vouched.h"
#include "platform/status.h"

#include <QString>

#include <array>

namespace qiv {

// A rebuild, a recovery and a results database install give the database a
// new install number (dbfiles::DatabaseStamp), so a listing of the old one
// no longer matches; an add and an in-place edit count a write and keep the
// records listed where they were, so a listing matches every later state of
// its own history. Another copy of the database put at the same path (a
// restore, a second stick) has a history of its own and matches no listing
// of the first, even where both counted as many writes. A copy or a remount
// keeps the stamp, and the identity with it.
//
// A database with no stamp it can be known by (made before stamps, in a
// folder this user cannot write; a stamp damaged, unreadable to this user,
// or left beside members it was not written with) is known by the sizes and
// times of its path, word and posting members, which a cache drop or a
// remount keeps. A listing of it matches those files still, and still once a
// reader gave them their first stamp (that changes no member); never after
// a write or an install. A listing with a stamp never matches a database
// whose stamp is gone or no longer describes its members.
//
// Taken before the rows of a listing are read (a listing read after the
// database changed is then refused, never one read before it taken as
// current) and kept with them; an edit of a listed record compares it with
// the identity of now. A default identity is of no database: it matches no
// identity, itself included.
class DatabaseIdentity {
public:
    DatabaseIdentity() = default;

    // The identity of the database whose .dta path is given, as it is now; a
    // member that does not exist counts as absent. Fails when the stamp (or,
    // with none, a member) cannot be looked at or read.
    static Result<DatabaseIdentity> of(const QString &dtaPath);
    // The same with the stamp as an opening's vouching read it a moment ago,
    // under the lock it still holds: it is not read again.
    static Result<DatabaseIdentity> of(const QString &dtaPath, const dbfiles::Vouching &vouched);
    // The same for a listing: a default identity when it cannot be taken,
    // so that no edit is based on the listing.
    static DatabaseIdentity forListing(const QString &dtaPath);

    bool isKnown() const { return m_known; }
    const QString &database() const { return m_database; }
    // Whether `now`, taken later of the same path, is this database in this
    // state or a later state of its own history.
    bool matches(const DatabaseIdentity &now) const;
    // Whether `now` is this database in this very state: nothing was written
    // or installed since (a build installs only over the database it began
    // over). The same files given their first stamp meanwhile are.
    bool unchangedIn(const DatabaseIdentity &now) const;

private:
    // The members' files, looked at now, beside the stamp already taken.
    static Result<DatabaseIdentity> withStamp(const QString &dtaPath, dbfiles::StampFile stamp);
    bool sameFiles(const DatabaseIdentity &now) const;

    bool m_known = false;
    QString m_database;
    dbfiles::StampFile m_stamp; // none: the database has no stamp it can be known by
    std::array<dbfiles::FileIdentity, 3> m_members {}; // .pth, .wrd, .dta
};

} // namespace qiv
