// The install marker written and read back.
#include "database/install_marker.h"

#include "database/companion_file.h"
#include "platform/codec.h"
#include "platform/crc32c.h"
#include "platform/text_file.h"

#include <algorithm>
#include <optional>

namespace qiv::dbfiles {
namespace {

// The earlier forms (extensions alone, then QIVINSTALL2 to QIVINSTALL4)
// named the new members by their file numbers or sizes, which a remount
// changes or a backup may share, and none named the members they replaced:
// they are refused, and the next build replaces the database. The fifth
// printed the old members' ends only; it is still obeyed.
const QString kEarlierHeader = QStringLiteral("QIVINSTALL");
const QString kHeader = QStringLiteral("QIVINSTALL6");
const QString kFifthHeader = QStringLiteral("QIVINSTALL5");
const QString kStamp = QStringLiteral("stamp");
const QString kOver = QStringLiteral("over");
const QString kNew = QStringLiteral("new");
const QString kGone = QStringLiteral("gone");
const QString kOld = QStringLiteral("old");
const QString kNone = QStringLiteral("none");
const QString kSum = QStringLiteral("sum");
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

QString printText(const MemberPrint &print)
{
    return print.exists() ? QStringLiteral("%1 %2").arg(print.length).arg(print.sum) : kNone;
}

// A print from fields at `at`: "none", or a length and a checksum.
std::optional<MemberPrint> parsePrint(const QStringList &fields, qsizetype &at)
{
    if (at < fields.size() && fields[at] == kNone) {
        ++at;
        return MemberPrint {};
    }
    if (at + 2 > fields.size())
        return std::nullopt;
    bool sized = false;
    bool summed = false;
    const MemberPrint print { fields[at].toLongLong(&sized), fields[at + 1].toUInt(&summed) };
    at += 2;
    if (!sized || !summed || print.length < 0)
        return std::nullopt;
    return print;
}

// One member line; nothing when it names no member.
std::optional<MarkedMember> parseMember(const QString &line)
{
    const QStringList fields = line.split(u' ');
    const std::optional<Member> member = memberOfExtension(fields.front());
    if (!member || fields.size() < 2)
        return std::nullopt;
    MarkedMember marked { *member, fields[1] == kGone, {}, {} };
    qsizetype at = 2;
    if (!marked.gone) {
        const std::optional<MemberPrint> made = fields[1] == kNew ? parsePrint(fields, at) : std::nullopt;
        if (!made || !made->exists())
            return std::nullopt;
        marked.made = *made;
    }
    if (at >= fields.size() || fields[at++] != kOld)
        return std::nullopt;
    const std::optional<MemberPrint> old = parsePrint(fields, at);
    if (!old || at != fields.size())
        return std::nullopt;
    marked.old = *old;
    return marked;
}

quint32 linesSum(const QStringList &lines)
{
    return crc32c::of(lines.join(u'\n').toUtf8());
}

} // namespace

Result<InstallMarker> parseInstallMarker(const QStringList &lines)
{
    if (lines.isEmpty() || (lines.front() != kHeader && lines.front() != kFifthHeader)) {
        const bool earlier
            = !lines.isEmpty() && (lines.front().startsWith(kEarlierHeader) || memberOfExtension(lines.front()));
        return damaged(earlier ? QStringLiteral("it was written by an earlier version of Qiv, whose markers cannot "
                                                "show that they were written for the files beside them")
                               : QStringLiteral("it is not an install marker"));
    }
    // Every member named, a checksum and an end line that counts them: a
    // marker cut anywhere lacks the end, one changed fails its checksum.
    const QString whole = QStringLiteral("%1 %2").arg(kEnd).arg(std::size(kAllMembers));
    if (lines.size() < 5 || lines.back() != whole)
        return damaged(QStringLiteral("it is not whole"));
    const QStringList summed = lines.mid(0, lines.size() - 2);
    if (lines[lines.size() - 2] != QStringLiteral("%1 %2").arg(kSum).arg(linesSum(summed)))
        return damaged(QStringLiteral("its checksum does not hold"));
    InstallMarker marker;
    marker.oldWhole = lines.front() == kHeader;
    const QStringList stamp = lines[1].split(u' ');
    bool numbered = stamp.size() == 3 && stamp[0] == kStamp;
    bool identified = false;
    if (numbered) {
        marker.install = stamp[1].toULongLong(&numbered);
        marker.id = stamp[2].toULongLong(&identified);
    }
    if (!numbered || !identified || marker.install == 0 || marker.id == 0)
        return damaged(QStringLiteral("line 2 names no new stamp"));
    const QStringList over = lines[2].split(u' ');
    bool read[3] = {};
    if (over.size() == 4 && over[0] == kOver)
        marker.over = { over[1].toULongLong(&read[0]), over[2].toULongLong(&read[1]), over[3].toULongLong(&read[2]) };
    if (!read[0] || !read[1] || !read[2])
        return damaged(QStringLiteral("line 3 names no state it replaces"));
    for (qsizetype i = 3; i < summed.size(); ++i) {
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

StampFile InstallMarker::newStamp() const
{
    StampFile stamp;
    stamp.now = { install, 0, id };
    stamp.ids[0] = id;
    return stamp;
}

QStringList installMarkerLines(const InstallMarker &marker)
{
    QStringList lines { kHeader, QStringLiteral("%1 %2 %3").arg(kStamp).arg(marker.install).arg(marker.id),
        QStringLiteral("%1 %2 %3 %4").arg(kOver).arg(marker.over.install).arg(marker.over.writes).arg(marker.over.id) };
    for (const MarkedMember &m : marker.members)
        lines.append(QStringLiteral("%1 %2 %3 %4")
                         .arg(canonicalExtension(m.member), m.gone ? kGone : kNew + u' ' + printText(m.made), kOld,
                             printText(m.old)));
    lines.append(QStringLiteral("%1 %2").arg(kSum).arg(linesSum(lines)));
    lines.append(QStringLiteral("%1 %2").arg(kEnd).arg(marker.members.size()));
    return lines;
}

qint64 mostInstallMarkerBytes()
{
    // Three lines of numbers, seven members, a checksum and an end, with room to spare.
    return 4096;
}

Result<QStringList> readInstallMarker(const QString &path)
{
    Result<QByteArray> bytes = readCompanion(path, mostInstallMarkerBytes(), QStringLiteral("an install's marker"));
    // Emptied by a disk check after a power cut in its rename into place: the
    // install wrote nothing before that rename reached the disk, so the whole
    // marker beside it, under its temporary name, is this one.
    if (bytes && bytes.value().isEmpty())
        bytes = wholeTemporaryOf(path, mostInstallMarkerBytes(),
            [](const QByteArray &temporary) { return bool(parseInstallMarker(textfile::systemLines(temporary))); });
    if (!bytes)
        return bytes.status();
    return textfile::systemLines(bytes.value());
}

} // namespace qiv::dbfiles
