// The install marker written and read back.
#include "database/install_marker.h"

#include "database/pending_install.h"

#include <algorithm>
#include <optional>

namespace qiv::dbfiles {
namespace {

// The first form listed the new members' extensions alone, the second their
// sizes and file numbers too; neither named the members to delete nor had an
// end. A marker of either is still finished when its members are all there to
// be moved, and the members it does not name are kept.
const QString kHeaderV2 = QStringLiteral("QIVINSTALL2");
const QString kHeader = QStringLiteral("QIVINSTALL3");
const QString kNew = QStringLiteral("new");
const QString kGone = QStringLiteral("gone");
const QString kEnd = QStringLiteral("end");

enum class Form { First, Second, Third };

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

bool readNumbers(const QStringList &fields, qsizetype from, FileIdentity &identity, bool born)
{
    bool sized = false;
    bool numbered = false;
    bool dated = true;
    identity.size = fields[from].toLongLong(&sized);
    identity.inode = fields[from + 1].toULongLong(&numbered);
    if (born)
        identity.born = fields[from + 2].toLongLong(&dated);
    return sized && numbered && dated && identity.size >= 0 && identity.inode != 0;
}

// One member line; nothing when it names no member in the marker's form.
std::optional<MarkedMember> parseLine(const QString &line, Form form)
{
    const QStringList fields = line.split(u' ');
    const std::optional<Member> member = memberOfExtension(fields.front());
    if (!member)
        return std::nullopt;
    MarkedMember m { *member, {}, false };
    switch (form) {
    case Form::First:
        return fields.size() == 1 ? std::optional(m) : std::nullopt;
    case Form::Second:
        return fields.size() == 3 && readNumbers(fields, 1, m.identity, false) ? std::optional(m) : std::nullopt;
    case Form::Third:
        if (fields.size() == 2 && fields[1] == kGone) {
            m.gone = true;
            return m;
        }
        return fields.size() == 5 && fields[1] == kNew && readNumbers(fields, 2, m.identity, true) ? std::optional(m)
                                                                                                 : std::nullopt;
    }
    return std::nullopt;
}

// Whether the new member the marker names is the one waiting beside the
// database, or the one already moved into its place.
Result<bool> waitingOrPlaced(const MarkedMember &m, Form form, const QString &dtaPath)
{
    const Result<FileIdentity> waiting = lookAt(pendingMemberPath(dtaPath, m.member));
    if (!waiting)
        return waiting.status();
    const Result<FileIdentity> placed = lookAt(canonicalMemberPath(dtaPath, m.member));
    if (!placed)
        return placed.status();
    if (form == Form::First)
        return waiting.value().exists() || placed.value().exists();
    const auto same = [&](const FileIdentity &file) {
        return file.exists() && file.inode == m.identity.inode
            && (m.identity.born == 0 || file.born == 0 || file.born == m.identity.born);
    };
    return (same(waiting.value()) && waiting.value().size == m.identity.size) || same(placed.value());
}

} // namespace

QStringList installMarkerLines(const QList<MarkedMember> &members)
{
    QStringList lines { kHeader };
    for (const MarkedMember &m : members)
        lines.append(m.gone ? QStringLiteral("%1 %2").arg(canonicalExtension(m.member), kGone)
                            : QStringLiteral("%1 %2 %3 %4 %5")
                                  .arg(canonicalExtension(m.member), kNew)
                                  .arg(m.identity.size)
                                  .arg(m.identity.inode)
                                  .arg(m.identity.born));
    lines.append(QStringLiteral("%1 %2").arg(kEnd).arg(members.size()));
    return lines;
}

qint64 mostInstallMarkerBytes()
{
    // A header, seven members of five numbers at most and an end, with room to spare.
    return 4096;
}

Result<QList<MarkedMember>> checkInstallMarker(const QStringList &lines, const QString &dtaPath)
{
    const Form form = lines.isEmpty() ? Form::First
        : lines.front() == kHeader    ? Form::Third
        : lines.front() == kHeaderV2  ? Form::Second
                                      : Form::First;
    qsizetype end = lines.size();
    if (form == Form::Third) {
        // Every member named and an end line that counts them: a marker cut
        // anywhere lacks the end.
        const QString whole = QStringLiteral("%1 %2").arg(kEnd).arg(std::size(kAllMembers));
        if (lines.size() < 2 || lines.back() != whole)
            return damaged(QStringLiteral("it is not whole"));
        end = lines.size() - 1;
    }
    QList<MarkedMember> marked;
    for (qsizetype i = form == Form::First ? 0 : 1; i < end; ++i) {
        const std::optional<MarkedMember> m = parseLine(lines[i], form);
        if (!m)
            return damaged(QStringLiteral("line %1 names no member of a database").arg(i + 1));
        for (const MarkedMember &other : marked)
            if (other.member == m->member)
                return damaged(QStringLiteral("it names the .%1 file twice").arg(canonicalExtension(m->member)));
        marked.append(*m);
    }
    if (form == Form::Third && marked.size() != qsizetype(std::size(kAllMembers)))
        return damaged(QStringLiteral("it does not name every member of a database"));
    for (Member needed : { Member::Dta, Member::Wrd, Member::Pth, Member::Dnf })
        if (std::none_of(marked.cbegin(), marked.cend(), [&](const MarkedMember &m) { return m.member == needed && !m.gone; }))
            return damaged(QStringLiteral("it names no new .%1 file").arg(canonicalExtension(needed)));

    for (const MarkedMember &m : marked) {
        if (m.gone)
            continue;
        const Result<bool> found = waitingOrPlaced(m, form, dtaPath);
        if (!found)
            return found.status();
        if (!found.value())
            return damaged(QStringLiteral("the new .%1 file it names is neither waiting nor in place")
                               .arg(canonicalExtension(m.member)));
    }
    return marked;
}

} // namespace qiv::dbfiles
