// Reading a database's identity from its member files.
#include "database/database_identity.h"

#include "database/database_stamp.h"
#include "database/member_files.h"

namespace qiv {

namespace {

using dbfiles::Member;

constexpr Member kIdentityMembers[] = { Member::Pth, Member::Wrd, Member::Dta };

} // namespace

Result<DatabaseIdentity> DatabaseIdentity::of(const QString &dtaPath)
{
    if (dtaPath.isEmpty())
        return Status::invalidArgument(QStringLiteral("No database is named"));
    DatabaseIdentity identity;
    const Result<dbfiles::DatabaseStamp> stamp = dbfiles::readStamp(dtaPath);
    if (!stamp)
        return stamp.status();
    identity.m_install = stamp.value().install;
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

bool DatabaseIdentity::matches(const DatabaseIdentity &other) const
{
    if (!m_known || !other.m_known || m_database != other.m_database)
        return false;
    if (m_install != 0 && other.m_install != 0)
        return m_install == other.m_install;
    // One side has no stamp: a database made before stamps, which its
    // first add or edit stamps in place and an install replaces.
    for (std::size_t i = 0; i < m_members.size(); ++i)
        if (m_members[i].exists() != other.m_members[i].exists() || !m_members[i].sameFile(other.m_members[i]))
            return false;
    return true;
}

DatabaseIdentity DatabaseIdentity::forListing(const QString &dtaPath)
{
    return of(dtaPath).valueOr(DatabaseIdentity {});
}

} // namespace qiv
