// The install marker written, read back, and judged by the files beside it.
#include "database/install_marker.h"

#include "database/companion_file.h"
#include "database/member_identity.h"
#include "database/pending_install.h"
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

Result<InstallMarker> parseMarker(const QStringList &lines)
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

// The print of the member in place; none where there is none.
Result<MemberPrint> printOrNone(const QString &path, bool whole)
{
    if (path.isEmpty())
        return MemberPrint {};
    return whole ? printWhole(path) : printEnds(path);
}

} // namespace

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
    const Result<QByteArray> bytes = readCompanion(path, mostInstallMarkerBytes(), QStringLiteral("an install's marker"));
    if (!bytes)
        return bytes.status();
    return textfile::systemLines(bytes.value());
}

Result<CheckedMarker> checkInstallMarker(const QStringList &lines, const QString &dtaPath)
{
    const Result<InstallMarker> parsed = parseMarker(lines);
    if (!parsed)
        return parsed.status();
    CheckedMarker checked { parsed.value(), {}, {} };
    const InstallMarker &marker = checked.marker;
    const Result<MemberSpellings> spellings = memberSpellings(dtaPath);
    if (!spellings)
        return spellings.status();
    MembersFindings found;
    QString oldPutBack; // the first member found old where its new one had been moved
    for (const MarkedMember &m : marker.members) {
        const QString extension = canonicalExtension(m.member);
        const QString placed = spellings.value().placed(dtaPath, m.member);
        const QString pending = pendingMemberPath(dtaPath, m.member);
        const Result<FileIdentity> waiting = lookAt(pending);
        if (!waiting)
            return waiting.status();
        const Result<MemberPrint> now = printOrNone(placed, marker.oldWhole);
        if (!now)
            return now.status();
        const bool isOld = now.value() == m.old;
        // Whether it is the new one, by a print of all of it as the new one's is.
        const auto isMade = [&]() -> Result<bool> {
            if (m.gone)
                return !now.value().exists();
            if (marker.oldWhole)
                return now.value() == m.made;
            const Result<MemberPrint> whole = printOrNone(placed, true);
            return whole ? Result<bool>(whole.value() == m.made) : Result<bool>(whole.status());
        };
        if (!m.gone && waiting.value().exists()) {
            const Result<MemberPrint> made = printWhole(pending);
            if (!made)
                return made.status();
            const Result<bool> moved = isMade();
            if (!moved)
                return moved.status();
            if (made.value() != m.made && !moved.value())
                return damaged(QStringLiteral("the new .%1 file waiting beside the database is not the one it names")
                                   .arg(extension));
            if (made.value() != m.made || (moved.value() && !isOld)) {
                // Moved already, its waiting name left behind.
                checked.movedAlready.append(m.member);
                found.piece(false, true);
            } else if (!now.value().exists() || now.value().length == 0 || isOld) {
                // Not moved yet: the one the install found there, or none
                // (its old spellings go before the move).
                found.piece(true, false);
            } else {
                found.anotherCopy(
                    QStringLiteral("its .%1 file is neither the one the install replaces nor the new one").arg(extension));
            }
            continue;
        }
        if (!m.gone && !now.value().exists()) {
            found.damaged(now.value().length == MemberPrint::kNotAFile
                    ? QStringLiteral("its .%1 file is not a file").arg(extension)
                    : QStringLiteral("its .%1 file is missing: it is neither in its place nor waiting beside it, as "
                                     "a power cut can leave a file that was being moved")
                          .arg(extension));
            found.piece(false, false);
            continue;
        }
        const Result<bool> made = isMade();
        if (!made)
            return made.status();
        found.piece(isOld, made.value());
        if (!made.value() && !isOld)
            found.anotherCopy(
                QStringLiteral("its .%1 file is neither the one the install replaces nor the new one").arg(extension));
        else if (!made.value() && !m.gone && oldPutBack.isEmpty())
            oldPutBack = QStringLiteral("its .%1 file is the one the install replaces, where the new one had been "
                                        "moved in its place")
                             .arg(extension);
    }
    // The old member where the new one had been moved is the old database put
    // back whole, or a mix that no moment of the install left.
    if (!oldPutBack.isEmpty()) {
        if (found.judged().hold == MembersHold::Old)
            found.anotherCopy(QStringLiteral("the database the install replaces was put back"));
        else
            found.damaged(oldPutBack);
    }
    checked.members = found.judged();
    return checked;
}

} // namespace qiv::dbfiles
