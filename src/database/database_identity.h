// Which database a listing was read from: the files behind its path, word and posting members.
#pragma once

#include "platform/status.h"

#include <QString>

#include <array>

namespace qiv {

// The identity of one member file: its device and inode, and its birth time
// where the file system gives one (an inode freed by one rebuild may be
// reused by the next; the birth time tells the two files apart).
struct MemberIdentity {
    bool present = false;
    quint64 device = 0;
    quint64 inode = 0;
    bool hasBirth = false;
    qint64 birthSeconds = 0;
    quint32 birthNanoseconds = 0;
    bool operator==(const MemberIdentity &) const = default;
};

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
    bool matches(const DatabaseIdentity &other) const
    {
        return m_known && other.m_known && m_database == other.m_database && m_members == other.m_members;
    }

private:
    bool m_known = false;
    QString m_database;
    std::array<MemberIdentity, 3> m_members {}; // .pth, .wrd, .dta
};

} // namespace qiv
