// Reading a database's identity from its stamp, or from its member files where it has none.
#include "database/database_identity.h"

#include "database/member_files.h"

namespace qiv {

namespace {

using dbfiles::Member;

constexpr Member kIdentityMembers[] = { Member::Pth, Member::Wrd, Member::Dta };

// The same content as far as a status call tells it: a file number says
// where a file sits on this mount only (exFAT, FAT and a remount change it
// while nothing changed), and a copy that keeps the times (cp -a) gives the
// same bytes a new birth time.
bool sameContent(const dbfiles::FileIdentity &a, const dbfiles::FileIdentity &b)
{
    return a.exists() == b.exists() && a.size == b.size && a.modified == b.modified;
}

} // namespace

Result<DatabaseIdentity> DatabaseIdentity::of(const QString &dtaPath)
{
    if (dtaPath.isEmpty())
        return Status::invalidArgument(QStringLiteral("No database is named"));
    // What a reader's vouching reads: the stamp that speaks, and the members'
    // print. A stamp left beside members it was not written with (another
    // copy's visible files put in their place), or of an earlier form that
    // names no members, says nothing of them.
    const Result<dbfiles::Vouching> vouched = dbfiles::vouchFor(dtaPath);
    if (!vouched)
        return vouched.status();
    return of(dtaPath, vouched.value());
}

Result<DatabaseIdentity> DatabaseIdentity::of(const QString &dtaPath, const dbfiles::Vouching &vouched)
{
    if (dtaPath.isEmpty())
        return Status::invalidArgument(QStringLiteral("No database is named"));
    return withStamp(dtaPath, vouched.by == dbfiles::Vouch::Stamp ? vouched.stamp : dbfiles::StampFile {});
}

Result<DatabaseIdentity> DatabaseIdentity::withStamp(const QString &dtaPath, dbfiles::StampFile stamp)
{
    DatabaseIdentity identity;
    identity.m_stamp = std::move(stamp);
    for (std::size_t i = 0; i < std::size(kIdentityMembers); ++i) {
        const Result<QString> path = dbfiles::findMemberPath(dtaPath, kIdentityMembers[i]);
        if (!path)
            return path.status();
        const Result<dbfiles::FileIdentity> member = dbfiles::lookAt(path.value());
        if (!member)
            return member.status();
        identity.m_members[i] = member.value();
    }
    identity.m_database = dtaPath;
    identity.m_known = true;
    return identity;
}

bool DatabaseIdentity::matches(const DatabaseIdentity &now) const
{
    if (!m_known || !now.m_known || m_database != now.m_database)
        return false;
    if (m_stamp.exists())
        return now.m_stamp.hasHad(m_stamp.now);
    return sameFiles(now);
}

bool DatabaseIdentity::unchangedIn(const DatabaseIdentity &now) const
{
    if (!m_known || !now.m_known || m_database != now.m_database)
        return false;
    if (m_stamp.exists())
        return now.m_stamp.now == m_stamp.now;
    return sameFiles(now);
}

bool DatabaseIdentity::sameFiles(const DatabaseIdentity &now) const
{
    // Known without a stamp: the same files still, given at most the first
    // stamp of a reader since, which changes none of them.
    if (now.m_stamp.exists() && !now.m_stamp.isFirst())
        return false;
    for (std::size_t i = 0; i < m_members.size(); ++i)
        if (!sameContent(m_members[i], now.m_members[i]))
            return false;
    return true;
}

DatabaseIdentity DatabaseIdentity::forListing(const QString &dtaPath)
{
    return of(dtaPath).valueOr(DatabaseIdentity {});
}

} // namespace qiv
