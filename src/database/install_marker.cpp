// The install marker written and read back.
#include "database/install_marker.h"

#include "database/pending_install.h"

#include <algorithm>
#include <optional>

namespace qiv::dbfiles {
namespace {

// The first form listed the extensions alone; a marker of it is still
// finished when its members are all there to be moved.
const QString kHeader = QStringLiteral("QIVINSTALL2");

std::optional<Member> memberOfExtension(const QString &extension)
{
    for (Member member : kAllMembers)
        if (canonicalExtension(member).compare(extension, Qt::CaseInsensitive) == 0)
            return member;
    return std::nullopt;
}

Status damaged(const QString &why)
{
    return Status::corruption(why);
}

} // namespace

QStringList installMarkerLines(const QList<MarkedMember> &members)
{
    QStringList lines { kHeader };
    for (const MarkedMember &m : members)
        lines.append(QStringLiteral("%1 %2 %3")
                         .arg(canonicalExtension(m.member))
                         .arg(m.identity.size)
                         .arg(m.identity.inode));
    return lines;
}

Result<QList<MarkedMember>> checkInstallMarker(const QStringList &lines, const QString &dtaPath)
{
    const bool identified = !lines.isEmpty() && lines.front() == kHeader;
    QList<MarkedMember> marked;
    for (qsizetype i = identified ? 1 : 0; i < lines.size(); ++i) {
        const QStringList fields = lines[i].split(u' ');
        const std::optional<Member> member = memberOfExtension(fields.front());
        if (!member || fields.size() != (identified ? 3 : 1))
            return damaged(QStringLiteral("line %1 names no member of a database").arg(i + 1));
        for (const MarkedMember &m : marked)
            if (m.member == *member)
                return damaged(QStringLiteral("it names the .%1 file twice").arg(canonicalExtension(*member)));
        MarkedMember m { *member, {} };
        if (identified) {
            bool sized = false;
            bool numbered = false;
            m.identity.size = fields[1].toLongLong(&sized);
            m.identity.inode = fields[2].toULongLong(&numbered);
            if (!sized || !numbered || m.identity.size < 0 || m.identity.inode == 0)
                return damaged(QStringLiteral("line %1 names no member of a database").arg(i + 1));
        }
        marked.append(m);
    }
    for (Member needed : { Member::Dta, Member::Wrd, Member::Pth, Member::Dnf })
        if (std::none_of(marked.cbegin(), marked.cend(), [&](const MarkedMember &m) { return m.member == needed; }))
            return damaged(QStringLiteral("it names no .%1 file").arg(canonicalExtension(needed)));

    for (const MarkedMember &m : marked) {
        const FileIdentity waiting = identityOf(pendingMemberPath(dtaPath, m.member));
        const FileIdentity placed = identityOf(canonicalMemberPath(dtaPath, m.member));
        const bool found = identified
            ? (waiting.inode == m.identity.inode && waiting.size == m.identity.size)
                || placed.inode == m.identity.inode
            : waiting.exists() || placed.exists();
        if (!found)
            return damaged(QStringLiteral("the new .%1 file it names is neither waiting nor in place")
                               .arg(canonicalExtension(m.member)));
    }
    return marked;
}

} // namespace qiv::dbfiles
