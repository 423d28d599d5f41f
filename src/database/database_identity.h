// Which database a listing was read from: its install number, or the files behind its members where it has no stamp.
#pragma once

#include "database/member_identity.h"
#include "platform/status.h"

#include <QString>

#include <array>

namespace qiv {

// A rebuild, a recovery and a results database install give the database a
// new install number (dbfiles::DatabaseStamp), so the identity changes; an
// add and an in-place edit count a write and keep the number, so it stays.
// A copy or a remount keeps it too. A database made before stamps is known
// by the files behind its path, word and posting members until its next
// write gives it a stamp. Taken before the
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
    // member that does not exist counts as absent. Fails when a member or
    // the stamp cannot be looked at (a folder that cannot be searched, say)
    // or the stamp is damaged.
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
    quint64 m_install = 0; // 0: the database has no stamp
    std::array<dbfiles::FileIdentity, 3> m_members {}; // .pth, .wrd, .dta
};

} // namespace qiv
