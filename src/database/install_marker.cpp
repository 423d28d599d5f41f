// The install marker written and read back.
#include "database/install_marker.h"

#include "database/database_stamp.h"
#include "database/member_identity.h"
#include "database/pending_install.h"

#include <algorithm>
#include <optional>

namespace qiv::dbfiles {
namespace {

// The earlier forms (extensions alone, then QIVINSTALL2 and QIVINSTALL3)
// named the new members by their file numbers, which a remount or a copy
// changes, and none named the database's stamp: they are refused, and the
// next build replaces the database.
const QString kEarlierHeader = QStringLiteral("QIVINSTALL");
const QString kHeader = QStringLiteral("QIVINSTALL4");
const QString kStamp = QStringLiteral("stamp");
const QString kNew = QStringLiteral("new");
const QString kGone = QStringLiteral("gone");
const QString kEnd = QStringLiteral("end");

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

// One member line; nothing when it names no member.
std::optional<MarkedMember> parseMember(const QString &line)
{
    const QStringList fields = line.split(u' ');
    const std::optional<Member> member = memberOfExtension(fields.front());
    if (!member)
        return std::nullopt;
    if (fields.size() == 2 && fields[1] == kGone)
        return MarkedMember { *member, 0, true };
    bool sized = false;
    const qint64 size = fields.size() == 3 && fields[1] == kNew ? fields[2].toLongLong(&sized) : -1;
    if (!sized || size < 0)
        return std::nullopt;
    return MarkedMember { *member, size, false };
}

Result<InstallMarker> parseMarker(const QStringList &lines)
{
    if (lines.isEmpty() || lines.front() != kHeader) {
        const bool earlier
            = !lines.isEmpty() && (lines.front().startsWith(kEarlierHeader) || memberOfExtension(lines.front()));
        return damaged(earlier ? QStringLiteral("it was written by an earlier version of Qiv, whose markers cannot "
                                                "show that they were written for the files beside them")
                               : QStringLiteral("it is not an install marker"));
    }
    // Every member named and an end line that counts them: a marker cut
    // anywhere lacks the end.
    const QString whole = QStringLiteral("%1 %2").arg(kEnd).arg(std::size(kAllMembers));
    if (lines.size() < 3 || lines.back() != whole)
        return damaged(QStringLiteral("it is not whole"));
    InstallMarker marker;
    const QStringList stamp = lines[1].split(u' ');
    bool numbered = false;
    if (stamp.size() == 2 && stamp[0] == kStamp)
        marker.install = stamp[1].toULongLong(&numbered);
    if (!numbered || marker.install == 0)
        return damaged(QStringLiteral("line 2 names no install"));
    for (qsizetype i = 2; i < lines.size() - 1; ++i) {
        const std::optional<MarkedMember> m = parseMember(lines[i]);
        if (!m)
            return damaged(QStringLiteral("line %1 names no member of a database").arg(i + 1));
        for (const MarkedMember &other : marker.members)
            if (other.member == m->member)
                return damaged(QStringLiteral("it names the .%1 file twice").arg(canonicalExtension(m->member)));
        marker.members.append(*m);
    }
    if (marker.members.size() != qsizetype(std::size(kAllMembers)))
        return damaged(QStringLiteral("it does not name every member of a database"));
    for (Member needed : { Member::Dta, Member::Wrd, Member::Pth, Member::Dnf })
        if (std::none_of(marker.members.cbegin(), marker.members.cend(),
                [&](const MarkedMember &m) { return m.member == needed && !m.gone; }))
            return damaged(QStringLiteral("it names no new .%1 file").arg(canonicalExtension(needed)));
    return marker;
}

// Whether the new member is waiting with its size, or, once its waiting file
// is gone (moved), in its place with that size.
Result<bool> waitingOrPlaced(const QString &dtaPath, const MarkedMember &m)
{
    const auto ofSize = [&](const FileIdentity &file) { return file.regular && file.size == m.size; };
    const Result<FileIdentity> waiting = lookAt(pendingMemberPath(dtaPath, m.member));
    if (!waiting)
        return waiting.status();
    if (waiting.value().exists())
        return ofSize(waiting.value());
    const Result<FileIdentity> placed = lookAt(canonicalMemberPath(dtaPath, m.member));
    if (!placed)
        return placed.status();
    return ofSize(placed.value());
}

} // namespace

QStringList installMarkerLines(const InstallMarker &marker)
{
    QStringList lines { kHeader, QStringLiteral("%1 %2").arg(kStamp).arg(marker.install) };
    for (const MarkedMember &m : marker.members)
        lines.append(m.gone ? QStringLiteral("%1 %2").arg(canonicalExtension(m.member), kGone)
                            : QStringLiteral("%1 %2 %3").arg(canonicalExtension(m.member), kNew).arg(m.size));
    lines.append(QStringLiteral("%1 %2").arg(kEnd).arg(marker.members.size()));
    return lines;
}

qint64 mostInstallMarkerBytes()
{
    // A header, a stamp, seven members and an end, with room to spare.
    return 4096;
}

Result<CheckedMarker> checkInstallMarker(const QStringList &lines, const QString &dtaPath)
{
    const Result<InstallMarker> parsed = parseMarker(lines);
    if (!parsed)
        return parsed.status();
    CheckedMarker checked { parsed.value(), false };
    const quint64 install = checked.marker.install;
    const Result<StampFile> placed = readStamp(dtaPath);
    if (!placed && placed.status().code() != Status::Code::Corruption)
        return placed.status();
    if (placed && placed.value().now.install == install) {
        checked.done = true;
        return checked;
    }
    const Result<StampFile> waiting = readStampFile(pendingStampPath(dtaPath));
    if (!waiting && waiting.status().code() != Status::Code::Corruption)
        return waiting.status();
    if (!waiting || waiting.value().now.install != install)
        return damaged(QStringLiteral("the new database it names is neither waiting nor in place"));
    // Nothing writes a database while its marker is there, so a member moved
    // already has the size it had while it waited.
    for (const MarkedMember &m : checked.marker.members) {
        if (m.gone)
            continue;
        const Result<bool> found = waitingOrPlaced(dtaPath, m);
        if (!found)
            return found.status();
        if (!found.value())
            return damaged(QStringLiteral("the new .%1 file it names is neither waiting nor in place")
                               .arg(canonicalExtension(m.member)));
    }
    return checked;
}

} // namespace qiv::dbfiles
