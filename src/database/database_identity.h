// Which database a listing was read from: the files behind its path, word and posting members.
#pragma once

#include "database/member_identity.h"
#include "platform/status.h"

#include <QString>

#include <array>

namespace qiv {

// A rebuild, a recovery and a results database install rename new member
// files over the old ones, so the identity changes; an add and an in-place
// edit write into the files that are there, so it stays. Taken before the
// rows of a listing are read (a listing read after the database changed is
// then refused, never one read before it taken as current) and kept with
// them; an edit of a listed record compares it with the identity of now.
//
// A default identity is of no database: it matches no identity, itself
// included.
class DatabaseIdentity {
public:
    DatabaseIdentity() = default;

    // The identity of the database whose .dta path is given, as it is now; a
    // member that does not exist counts as absent. Fails when a member
    // cannot be looked at (a folder that cannot be searched, say).
    static Result<DatabaseIdentity> of(const QString &dtaPath);
    // The same for a listing: a default identity when it cannot be taken,
    // so that no edit is based on the listing.
    static DatabaseIdentity forListing(const QString &dtaPath);

    bool isKnown() const { return m_known; }
    const QString &database() const { return m_database; }
    // Both are known, of the same path, and of the same member files.
    bool matches(const DatabaseIdentity &other) const;

private:
    bool m_known = false;
    QString m_database;
    std::array<dbfiles::FileIdentity, 3> m_members {}; // .pth, .wrd, .dta
};

} // namespace qiv
