// An install marker judged by the files beside it: each member as the install left it, then one answer for all.
#include "database/install_marker.h"

#include "database/database_stamp.h"
#include "database/member_identity.h"
#include "database/pending_install.h"

#include <algorithm>

namespace qiv::dbfiles {
namespace {

// Where one member stands in the install a marker names.
struct MemberFound {
    enum class Kind {
        Waiting, // not moved yet: its waiting file is the new one, in its place the old one or an empty place
        Moved, // the new one in its place (or none, where the new database lacks it)
        PutBack, // the old one in its place, where the new one had been moved
        Lost, // neither in its place nor waiting: a power cut in a rename over a file on exFAT
        Other, // neither the old one nor the new one
    };
    Kind kind = Kind::Other;
    // Byte for byte the one the install found there, or none where there was
    // none: an empty place is not an old member.
    bool old = false;
    // Moved, its waiting name left behind (a rename a power cut left under
    // both names, the waiting one emptied by a disk check): it is deleted,
    // never moved over the new member.
    bool waitingLeft = false;
    // For PutBack, Lost and Other; for Waiting where its place holds no old
    // member (an empty place is damage beside a member put back).
    QString why;
    bool gone = false; // the new database lacks it

    // The new one in its place, where it is not the old one: the install's
    // own move, shown by the file itself (a deletion shows nothing).
    bool movedIn() const { return kind == Kind::Moved && !old && !gone; }
};

Status damaged(const QString &why)
{
    return Status::corruption(why);
}

QString neither(const MarkedMember &m)
{
    return QStringLiteral("its .%1 file is neither the one the install replaces nor the new one")
        .arg(canonicalExtension(m.member));
}

// What stands in the place of a member that waits, where the old one is not
// there: nothing, or an empty file.
QString emptyPlace(const MarkedMember &m, const MemberPrint &now)
{
    const QString extension = canonicalExtension(m.member);
    if (now.length == MemberPrint::kNotAFile)
        return QStringLiteral("in the place of its .%1 file is no file, while the new one waits beside it")
            .arg(extension);
    if (!now.exists())
        return QStringLiteral("the place of its .%1 file is empty, while the new one waits beside it").arg(extension);
    return QStringLiteral("its .%1 file is empty, while the new one waits beside it").arg(extension);
}

// The print of the member in place; none where there is none.
Result<MemberPrint> printOrNone(const QString &path, bool whole)
{
    if (path.isEmpty())
        return MemberPrint {};
    return whole ? printWhole(path) : printEnds(path);
}

// A member the new database lacks: deleted already, or still the old one.
MemberFound goneMember(const MarkedMember &m, const MemberPrint &now, bool old)
{
    const MemberFound::Kind kind = !now.exists() ? MemberFound::Kind::Moved
        : old                                    ? MemberFound::Kind::Waiting
                                                 : MemberFound::Kind::Other;
    return { kind, old, false, kind == MemberFound::Kind::Other ? neither(m) : QString(), true };
}

// A member whose waiting file is there.
Result<MemberFound> waitingMember(
    const MarkedMember &m, const QString &pending, const MemberPrint &now, bool old, bool made)
{
    const Result<MemberPrint> waiting = printWhole(pending);
    if (!waiting)
        return waiting.status();
    if (waiting.value() != m.made) {
        // Only a disk check's emptying leaves a waiting file that is not the
        // one the install wrote, and only once it was moved: any other is no
        // file of this install's, or the marker names other files than it
        // was written beside.
        if (waiting.value().length == 0 && made)
            return MemberFound { MemberFound::Kind::Moved, old, true, {} };
        return damaged(QStringLiteral("the new .%1 file waiting beside the database is not the one it names")
                           .arg(canonicalExtension(m.member)));
    }
    if (made && !old)
        return MemberFound { MemberFound::Kind::Moved, false, true, {} };
    // Not moved yet. Its place may be empty: the old spellings go before the
    // move, and a half move on exFAT can take the old one.
    if (old)
        return MemberFound { MemberFound::Kind::Waiting, true, false, {} };
    if (!now.exists() || now.length == 0)
        return MemberFound { MemberFound::Kind::Waiting, false, false, emptyPlace(m, now) };
    return MemberFound { MemberFound::Kind::Other, false, false, neither(m) };
}

// A member whose waiting file is gone: moved, unless its place is empty.
MemberFound movedMember(const MarkedMember &m, const MemberPrint &now, bool old, bool made)
{
    const QString extension = canonicalExtension(m.member);
    if (!now.exists())
        return { MemberFound::Kind::Lost, false, false,
            now.length == MemberPrint::kNotAFile
                ? QStringLiteral("its .%1 file is not a file").arg(extension)
                : QStringLiteral("its .%1 file is missing: it is neither in its place nor waiting beside it, as a "
                                 "power cut can leave a file that was being moved")
                      .arg(extension) };
    if (made)
        return { MemberFound::Kind::Moved, old, false, {} };
    // What was found, and no more: the new one may have been moved in and
    // the old one put back over it, or lost in its move.
    if (old)
        return { MemberFound::Kind::PutBack, true, false,
            QStringLiteral("its .%1 file is the one the install replaces, while the new one that waited to take "
                           "its place is gone")
                .arg(extension) };
    return { MemberFound::Kind::Other, false, false, neither(m) };
}

Result<MemberFound> judgeMember(const MarkedMember &m, const QString &dtaPath, const QString &placed, bool oldWhole)
{
    const Result<MemberPrint> now = printOrNone(placed, oldWhole);
    if (!now)
        return now.status();
    const bool old = now.value() == m.old;
    if (m.gone)
        return goneMember(m, now.value(), old);
    // Whether it is the new one, by a print of all of it as the new one's is.
    const Result<MemberPrint> whole = oldWhole ? now : printOrNone(placed, true);
    if (!whole)
        return whole.status();
    const bool made = whole.value() == m.made;
    const QString pending = pendingMemberPath(dtaPath, m.member);
    const Result<FileIdentity> waiting = lookAt(pending);
    if (!waiting)
        return waiting.status();
    if (waiting.value().exists())
        return waitingMember(m, pending, now.value(), old, made);
    return movedMember(m, now.value(), old, made);
}

// The print the new database's stamp was written with, beside the new
// members: the waiting stamp's, or the one in place once it was moved, where
// either names the marker's state. None where neither is there whole (a
// power cut took it) or it names no members.
Result<std::optional<StampPrint>> newStampPrint(const QString &dtaPath, const InstallMarker &marker)
{
    const Result<StampFile> waiting = readStampFile(pendingStampPath(dtaPath));
    if (!waiting && waiting.status().code() != Status::Code::Corruption)
        return waiting.status();
    const Result<StampFile> placed
        = waiting && waiting.value().now == marker.newStamp().now ? waiting : readStampOrNone(dtaPath);
    if (!placed)
        return placed.status();
    const StampFile &stamp = placed.value();
    if (stamp.now != marker.newStamp().now || !stamp.print || stamp.print->isGrowing())
        return std::optional<StampPrint> {};
    return stamp.print;
}

// The install wrote its new stamp beside the new members: the ones the
// marker names as new (moved in, or waiting) must be those it describes, or
// the marker names other files than the install left (the members in place,
// say), and obeying it would finish into a mix.
Status agreesWithNewStamp(
    const QString &dtaPath, const InstallMarker &marker, const QStringList &placed, const QList<MemberFound> &found)
{
    const Result<std::optional<StampPrint>> print = newStampPrint(dtaPath, marker);
    if (!print)
        return print.status();
    if (!print.value())
        return Status::ok();
    for (qsizetype i = 0; i < marker.members.size(); ++i) {
        const Member member = marker.members[i].member;
        const StampPrint &stamp = *print.value();
        const MemberPrint *printed = member == Member::Dta ? &stamp.dta
            : member == Member::Wrd                        ? &stamp.wrd
            : member == Member::Pth                        ? &stamp.pth
            : member == Member::Dnf && stamp.dnf.length != MemberPrint::kUnprinted ? &stamp.dnf
                                                                                     : nullptr;
        const MemberFound::Kind kind = found[i].kind;
        if (!printed || (kind != MemberFound::Kind::Moved && kind != MemberFound::Kind::Waiting))
            continue;
        const Result<MemberPrint> ends
            = printEnds(kind == MemberFound::Kind::Moved ? placed[i] : pendingMemberPath(dtaPath, member));
        if (!ends)
            return ends.status();
        if (ends.value() != *printed)
            return damaged(QStringLiteral("the new .%1 file it names is not the one the new database's stamp was "
                                          "written beside")
                               .arg(canonicalExtension(member)));
    }
    return Status::ok();
}

// Where every member is the old one and some new ones are gone: what was
// found, never how (a copy put back, or a new member lost in its move).
QString oldDatabaseWhole(const QList<MemberFound> &found, const QList<MarkedMember> &members)
{
    QStringList gone;
    for (qsizetype i = 0; i < found.size(); ++i)
        if (found[i].kind == MemberFound::Kind::PutBack)
            gone.append(u'.' + canonicalExtension(members[i].member));
    const QString which = gone.size() == 1
        ? QStringLiteral("%1 file that waited to take its place is").arg(gone.front())
        : QStringLiteral("%1 and %2 files that waited to take their places are")
              .arg(gone.mid(0, gone.size() - 1).join(QStringLiteral(", ")), gone.back());
    return QStringLiteral("the new database's files are not all there (its new %1 gone), and the files of the "
                          "database the install replaces are all in place, whole")
        .arg(which);
}

// One answer for every member. Another copy is shown only by members that
// are neither the old nor the new ones beside none the install moved in:
// beside one it moved, they are a mix no moment of the install left. The old
// member whose new one is gone leaves the old database whole only where
// every member is the old one, byte for byte and none where there was none;
// anywhere else it is damage, said with every place that holds no old
// member.
MembersJudged judged(const QList<MemberFound> &found, const QList<MarkedMember> &members)
{
    const bool movedIn = std::any_of(found.cbegin(), found.cend(), [](const MemberFound &f) { return f.movedIn(); });
    const bool wholeOld = std::all_of(found.cbegin(), found.cend(), [](const MemberFound &f) { return f.old; });
    // Beside a member whose new one is gone, the places that hold no old
    // member: the half moves a power cut leaves, said all together.
    QStringList halfMoves;
    for (const MemberFound &f : found)
        if ((f.kind == MemberFound::Kind::Waiting && !f.why.isEmpty()) || f.kind == MemberFound::Kind::PutBack)
            halfMoves.append(f.why);
    MembersFindings findings;
    for (const MemberFound &f : found) {
        switch (f.kind) {
        case MemberFound::Kind::Waiting:
            findings.piece(true, false);
            break;
        case MemberFound::Kind::Moved:
            findings.piece(f.old, true);
            break;
        case MemberFound::Kind::PutBack:
            findings.piece(true, false);
            if (wholeOld)
                findings.anotherCopy(oldDatabaseWhole(found, members));
            else
                findings.damaged(halfMoves.join(QStringLiteral("; and ")));
            break;
        case MemberFound::Kind::Lost:
            findings.piece(false, false);
            findings.damaged(f.why);
            break;
        case MemberFound::Kind::Other:
            findings.piece(false, false);
            if (movedIn)
                findings.damaged(f.why + QStringLiteral(", beside members the install had moved in already"));
            else
                findings.anotherCopy(
                    QStringLiteral("the database's files have been replaced since (put back from a copy, or copied "
                                   "over): %1")
                        .arg(f.why));
            break;
        }
    }
    return findings.judged();
}

} // namespace

Result<CheckedMarker> checkInstallMarker(const QStringList &lines, const QString &dtaPath)
{
    const Result<InstallMarker> parsed = parseInstallMarker(lines);
    if (!parsed)
        return parsed.status();
    CheckedMarker checked { parsed.value(), {}, {} };
    const Result<MemberSpellings> spellings = memberSpellings(dtaPath);
    if (!spellings)
        return spellings.status();
    QStringList placed;
    QList<MemberFound> found;
    for (const MarkedMember &m : checked.marker.members) {
        placed.append(spellings.value().placed(dtaPath, m.member));
        const Result<MemberFound> one = judgeMember(m, dtaPath, placed.back(), checked.marker.oldWhole);
        if (!one)
            return one.status();
        found.append(one.value());
        if (one.value().waitingLeft)
            checked.movedAlready.append(m.member);
    }
    if (Status agrees = agreesWithNewStamp(dtaPath, checked.marker, placed, found); !agrees)
        return agrees;
    checked.members = judged(found, checked.marker.members);
    return checked;
}

} // namespace qiv::dbfiles
