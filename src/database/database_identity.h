// Which database, in which state of its history, a listing was read from.
#pragma once

#include "database/database_stamp.h"
#include "database/member_identity.h"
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
// A database with no stamp (made before stamps, in a folder this user cannot
// write; or whose stamp is damaged) is known by the sizes and times of its
// path, word and posting members, which a cache drop or a remount keeps, and
// never matches a stamped one: a listing taken before a build or before the
// first write stamped the database is told it changed.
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
    // The same for a listing: a default identity when it cannot be taken,
    // so that no edit is based on the listing.
    static DatabaseIdentity forListing(const QString &dtaPath);

    bool isKnown() const { return m_known; }
    const QString &database() const { return m_database; }
    // Whether `now`, taken later of the same path, is this database in this
    // state or a later state of its own history.
    bool matches(const DatabaseIdentity &now) const;

private:
    bool m_known = false;
    QString m_database;
    dbfiles::StampFile m_stamp; // none: the database has no stamp it can be known by
    std::array<dbfiles::FileIdentity, 3> m_members {}; // .pth, .wrd, .dta, taken only without a stamp
};

} // namespace qiv
