// The stamp file read, written and counted.
#include "database/database_stamp.h"

#include "database/companion_file.h"
#include "database/companion_path.h"
#include "database/member_files.h"
#include "database/member_identity.h"
#include "database/pending_install.h"
#include "platform/crc32c.h"
#include "platform/fault_point.h"
#include "platform/system_error.h"
#include "platform/text_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace qiv::dbfiles {
namespace {

// The first form had no write ids; it is read as a state with id 0. The
// second had ids and no print of the members; the third printed the
// posting, word and path files only; the fourth did not say what its state
// was counted ahead of (it is read as settled). Each is written in the fifth
// form by the next write, but for an undo back to a state of the first three
// forms, which puts that stamp back as it was.
constexpr QByteArrayView kFirstMagic = "QIVSTAMP";
constexpr QByteArrayView kSecondMagic = "QIVSTMP2";
constexpr QByteArrayView kThirdMagic = "QIVSTMP3";
constexpr QByteArrayView kFourthMagic = "QIVSTMP4";
constexpr QByteArrayView kMagic = "QIVSTMP5";
constexpr qsizetype kNumber = 8;
constexpr qsizetype kPrinted = kNumber + 4;
constexpr qsizetype kFirstLength = kFirstMagic.size() + 2 * kNumber + 4;
constexpr qsizetype kIds = kMagic.size() + 3 * kNumber;
constexpr qsizetype kSecondLength = kIds + kStampHistory * kNumber + 4;
constexpr qsizetype kPrint = kIds + kStampHistory * kNumber;
constexpr qsizetype kThirdLength = kPrint + 3 * kPrinted + 4;
constexpr qsizetype kFourthLength = kPrint + 4 * kPrinted + 4;
constexpr qsizetype kUnderWay = kPrint + 4 * kPrinted;
constexpr qsizetype kLength = kUnderWay + 4 + 4;
// The field that says what a state was counted ahead of: the bits of the
// members an edit writes after counting, and one for an add.
constexpr quint32 kEditedMembers = 0xF;
constexpr quint32 kAddBit = 0x100;

Status damaged(const QString &path, const QString &why)
{
    return Status::corruption(QStringLiteral("The stamp %1 of the database is damaged: %2. Qiv reads the database "
                                             "without it; the next add, edit or build of the database makes it anew.")
                                  .arg(path, why));
}

quint64 unsignedAt(QByteArrayView bytes, qsizetype at)
{
    return quint64(numberAt(bytes, at));
}

bool checksumHolds(QByteArrayView bytes)
{
    return number32At(bytes, bytes.size() - 4) == crc32c::of(bytes.chopped(4));
}

std::size_t slot(quint64 writes)
{
    return std::size_t(writes % kStampHistory);
}

} // namespace

Result<StampPrint> stampPrintOf(const QString &dtaPath, const QList<PendingWrite> &pending)
{
    StampPrint print;
    for (const auto &[member, into] : { std::pair { Member::Dta, &print.dta }, { Member::Wrd, &print.wrd },
             { Member::Pth, &print.pth }, { Member::Dnf, &print.dnf } }) {
        QList<BytesAt> own;
        for (const PendingWrite &write : pending)
            if (write.member == member)
                own.append(write.at);
        // The canonical spelling is printed where it is there, as found by
        // its own opening; only a member not there under it needs the
        // folder's other spellings looked for (a reader's every relock asks).
        const QString canonical = canonicalMemberPath(dtaPath, member);
        // Through a link, as every reader reads the member.
        Result<MemberPrint> ends = printEnds(canonical, own, kUncut, Links::Followed);
        if (ends && ends.value().length == MemberPrint::kNone) {
            const Result<QString> path = findMemberPath(dtaPath, member);
            if (!path)
                return path.status();
            if (path.value() != canonical)
                ends = printEnds(path.value(), own, kUncut, Links::Followed);
        }
        if (!ends)
            return ends.status();
        *into = ends.value();
    }
    return print;
}

StampPrint StampPrint::growing()
{
    const MemberPrint none { MemberPrint::kGrowing, 0 };
    return { none, none, none, none };
}

bool StampPrint::matches(const StampPrint &members) const
{
    return dta == members.dta && wrd == members.wrd && pth == members.pth
        && (dnf.length == MemberPrint::kUnprinted || dnf == members.dnf);
}

bool StampFile::isFirst() const
{
    if (!exists() || now.writes != 0)
        return false;
    for (std::size_t i = 1; i < ids.size(); ++i)
        if (ids[i] != 0)
            return false;
    return ids[0] == now.id;
}

bool StampFile::hasHad(const DatabaseStamp &earlier) const
{
    if (!exists() || earlier.install != now.install)
        return false;
    if (earlier == now)
        return true;
    // Counted as the count itself goes, past its largest value back to 0; a
    // state of the first form has no id to find again.
    const quint64 back = now.writes - earlier.writes;
    return earlier.id != 0 && back > 0 && back < quint64(kStampHistory) && ids[slot(earlier.writes)] == earlier.id;
}

StampFile StampFile::settled() const
{
    StampFile stamp = *this;
    stamp.addUnderWay = false;
    stamp.editing = 0;
    return stamp;
}

StampFile StampFile::advancedTo(quint64 id) const
{
    StampFile next = settled();
    next.now = { now.install, now.writes + 1, id };
    next.ids[slot(next.now.writes)] = id;
    return next;
}

quint64 StampFile::idAt(quint64 writes) const
{
    return ids[slot(writes)];
}

StampFile StampFile::rewoundTo(const DatabaseStamp &earlier, quint64 replacedId) const
{
    StampFile back = settled();
    back.now = earlier;
    back.ids[slot(earlier.writes)] = earlier.id;
    // One write back, whatever the count: at its largest value the next is 0.
    if (now.writes != earlier.writes)
        back.ids[slot(earlier.writes + 1)] = replacedId;
    return back;
}

QString stampPath(const QString &dtaPath)
{
    return QFileInfo(dtaPath).dir().filePath(baseNameOf(dtaPath) + QStringLiteral(".stamp"));
}

QString earlierStampPath(const QString &dtaPath)
{
    return companionPath(dtaPath, QStringLiteral("stamp"));
}

QString pendingStampPath(const QString &dtaPath)
{
    return companionPath(dtaPath, QStringLiteral("stamp.new"));
}

QByteArray encodeStamp(const StampFile &stamp)
{
    // A state of the first form (an undo back to one) stays in that form, a
    // stamp that names no members in the second, and one that leaves the
    // information file unprinted in the third.
    const bool first = stamp.now.id == 0;
    const bool third = stamp.print && stamp.print->dnf.length == MemberPrint::kUnprinted;
    QByteArray bytes = (first ? kFirstMagic : !stamp.print ? kSecondMagic : third ? kThirdMagic : kMagic).toByteArray();
    bytes.reserve(kLength);
    appendNumber(bytes, qint64(stamp.now.install));
    appendNumber(bytes, qint64(stamp.now.writes));
    if (!first) {
        appendNumber(bytes, qint64(stamp.now.id));
        for (quint64 id : stamp.ids)
            appendNumber(bytes, qint64(id));
        if (stamp.print)
            for (const MemberPrint &member : { stamp.print->dta, stamp.print->wrd, stamp.print->pth, stamp.print->dnf }) {
                if (member.length == MemberPrint::kUnprinted)
                    break;
                appendNumber(bytes, member.length);
                appendNumber32(bytes, member.sum);
            }
        if (bytes.size() == kUnderWay)
            appendNumber32(bytes, (stamp.addUnderWay ? kAddBit : 0) | (stamp.editing & kEditedMembers));
    }
    appendNumber32(bytes, crc32c::of(bytes));
    return bytes;
}

Result<StampFile> readStampFile(const QString &path)
{
    const Result<FileIdentity> file = lookAt(path);
    if (!file)
        return file.status();
    if (!file.value().exists())
        return StampFile {};
    if (!file.value().regular)
        return damaged(path, QStringLiteral("it is not a file"));
    const Result<QByteArray> read = readCompanion(path, kLength, QStringLiteral("a stamp"));
    if (!read)
        return read.status().code() == Status::Code::Corruption ? damaged(path, read.status().message())
                                                                 : read.status();
    const QByteArrayView bytes(read.value());
    StampFile stamp;
    const bool fifth = bytes.size() == kLength && bytes.startsWith(kMagic);
    const bool fourth = bytes.size() == kFourthLength && bytes.startsWith(kFourthMagic);
    const bool third = bytes.size() == kThirdLength && bytes.startsWith(kThirdMagic);
    if ((fifth || fourth || third || (bytes.size() == kSecondLength && bytes.startsWith(kSecondMagic)))
        && checksumHolds(bytes)) {
        stamp.now = { unsignedAt(bytes, kMagic.size()), unsignedAt(bytes, kMagic.size() + kNumber),
            unsignedAt(bytes, kMagic.size() + 2 * kNumber) };
        for (qsizetype i = 0; i < kStampHistory; ++i)
            stamp.ids[std::size_t(i)] = unsignedAt(bytes, kIds + i * kNumber);
        if (stamp.now.id == 0 || stamp.ids[slot(stamp.now.writes)] != stamp.now.id)
            return damaged(path, QStringLiteral("its write id is not among its states"));
        if (fifth || fourth || third) {
            StampPrint print;
            qsizetype at = kPrint;
            for (MemberPrint *member : { &print.dta, &print.wrd, &print.pth, &print.dnf }) {
                if (at == kThirdLength - 4 && third)
                    break; // the third form printed three members
                *member = { numberAt(bytes, at), number32At(bytes, at + kNumber) };
                if (member->length < MemberPrint::kGrowing)
                    return damaged(path, QStringLiteral("it gives a member a length below none"));
                at += kPrinted;
            }
            stamp.print = print;
        }
        if (fifth) {
            const quint32 underWay = number32At(bytes, kUnderWay);
            if ((underWay & ~(kAddBit | kEditedMembers)) != 0 || (underWay & kAddBit && underWay & kEditedMembers))
                return damaged(path, QStringLiteral("it says its state was counted ahead of what no write does"));
            stamp.addUnderWay = underWay & kAddBit;
            stamp.editing = quint8(underWay & kEditedMembers);
        }
    } else if (bytes.size() == kFirstLength && bytes.startsWith(kFirstMagic) && checksumHolds(bytes)) {
        stamp.now = { unsignedAt(bytes, kFirstMagic.size()), unsignedAt(bytes, kFirstMagic.size() + kNumber), 0 };
    } else {
        return damaged(path, QStringLiteral("it is not whole"));
    }
    if (!stamp.exists())
        return damaged(path, QStringLiteral("it names no install"));
    return stamp;
}

// Which of two stamps speaks for the members: today's, unless an earlier
// version's hidden one lies beside it and today's is none (not there, or
// emptied by a disk check after a move a power cut left under both names),
// or the hidden one describes the members and today's does not (a backup
// made where the stamp was hidden, put back whole over a later add). Where
// today's describes the members, the hidden one is not even looked for.
Result<StampBeside> readStampBeside(const QString &dtaPath, EarlierStamp earlierStamp, bool withMembers)
{
    StampBeside chosen;
    chosen.stamp = readStampFile(stampPath(dtaPath));
    const auto members = [&]() -> Result<StampPrint> {
        if (!chosen.members) {
            const Result<StampPrint> print = stampPrintOf(dtaPath);
            if (!print)
                return print.status();
            chosen.members = print.value();
        }
        return *chosen.members;
    };
    if (withMembers) {
        const Result<StampPrint> print = members();
        if (!print)
            return print.status();
        if (chosen.stamp && chosen.stamp.value().describes(print.value()))
            return chosen;
    }
    if (earlierStamp == EarlierStamp::NotListed)
        return chosen;
    const QString hiddenPath = earlierStampPath(dtaPath);
    const Result<FileIdentity> hidden = lookAt(hiddenPath);
    if (!hidden)
        return hidden.status();
    if (!hidden.value().exists())
        return chosen;
    Result<StampFile> earlier = readStampFile(hiddenPath);
    const auto take = [&] {
        chosen.stamp = std::move(earlier);
        chosen.earlier = true;
        return chosen;
    };
    if (chosen.stamp && !chosen.stamp.value().exists())
        return take();
    if (!earlier || !earlier.value().exists())
        return chosen;
    const Result<FileIdentity> placed = lookAt(stampPath(dtaPath));
    if (!placed)
        return placed.status();
    if (placed.value().regular && placed.value().size == 0)
        return take();
    const Result<StampPrint> print = members();
    if (!print)
        return print.status();
    if (chosen.stamp && chosen.stamp.value().describes(print.value()))
        return chosen;
    if (earlier.value().describes(print.value()))
        return take();
    return chosen;
}

Result<StampFile> readStamp(const QString &dtaPath, EarlierStamp earlierStamp)
{
    Result<StampBeside> chosen = readStampBeside(dtaPath, earlierStamp, false);
    if (!chosen)
        return chosen.status();
    return std::move(chosen).value().stamp;
}

Status stampPlaceIsFree(const QString &path)
{
    const Result<FileIdentity> file = lookAt(path);
    if (!file)
        return file.status();
    if (!file.value().exists())
        return Status::ok();
    const auto notAStamp = [&](const QString &what) {
        return Status::invalidArgument(
            QStringLiteral("%1 is %2, not a stamp of Qiv's, and Qiv keeps a database's stamp under that name: "
                           "it neither replaces nor deletes it. Move it out of the database's folder or give it "
                           "another name, then try again.")
                .arg(path, what));
    };
    if (file.value().folder)
        return notAStamp(QStringLiteral("a folder"));
    if (!file.value().regular)
        return notAStamp(QStringLiteral("not a file"));
    // Every form begins with these bytes; an emptied or cut stamp is still a
    // stamp, damaged, which the next write replaces.
    static constexpr QByteArrayView kCommon = "QIVST";
    const Result<QByteArray> head = readCompanion(path, kLength, QStringLiteral("a stamp"));
    if (!head && head.status().code() != Status::Code::Corruption)
        return head.status();
    const QByteArrayView bytes = head ? QByteArrayView(head.value()) : QByteArrayView();
    if (!head || !(bytes.startsWith(kCommon) || kCommon.startsWith(bytes)))
        return notAStamp(QStringLiteral("a file of other content"));
    return Status::ok();
}

Result<StampFile> readStampOrNone(const QString &dtaPath)
{
    Result<StampFile> stamp = readStamp(dtaPath);
    if (!stamp && stamp.status().code() == Status::Code::Corruption)
        return StampFile {};
    // Asked after the read failed, so that a reader pays nothing for it: the
    // one in its place, or the earlier version's where that is not there.
    const auto unreadable = [](const QString &path) {
        return ::access(QFile::encodeName(path).constData(), R_OK) != 0 && (errno == EACCES || errno == EPERM);
    };
    if (!stamp
        && (unreadable(stampPath(dtaPath))
            || (errno == ENOENT && unreadable(earlierStampPath(dtaPath)))))
        return StampFile {};
    return stamp;
}

Status writeStampFile(const QString &path, const StampFile &stamp, const NewFileSharing &sharing)
{
    if (Status free = stampPlaceIsFree(path); !free)
        return free;
    return writeShared(path, encodeStamp(stamp), sharing);
}

Status writeStamp(const QString &dtaPath, StampFile stamp, const QList<PendingWrite> &pending)
{
    if (stamp.print && !stamp.print->isGrowing() && stamp.now.id != 0) {
        const Result<StampPrint> print = stampPrintOf(dtaPath, pending);
        if (!print)
            return print.status();
        stamp.print = print.value();
    }
    return placeStamp(dtaPath, stamp);
}

Status placeStamp(const QString &dtaPath, const StampFile &stamp)
{
    return writeStampFile(stampPath(dtaPath), stamp, sharedLikeDta(dtaPath));
}

Status moveEarlierStamp(const QString &dtaPath)
{
    const QString earlier = earlierStampPath(dtaPath);
    const Result<FileIdentity> hidden = lookAt(earlier);
    if (!hidden || !hidden.value().exists())
        return hidden.status();
    const QString path = stampPath(dtaPath);
    // Moved whole where it is the one that speaks, so that its history goes
    // on; beside a stamp that speaks it is an earlier version's leftover,
    // and goes.
    const Result<StampBeside> chosen = readStampBeside(dtaPath, EarlierStamp::Unknown, false);
    if (!chosen)
        return chosen.status();
    if (chosen.value().earlier && hidden.value().regular) {
        if (Status free = stampPlaceIsFree(path); !free)
            return free;
        if (Status moved = moveFile(earlier, path); !moved)
            return moved;
    } else if (Status removed = removeFile(earlier); !removed) {
        return removed;
    }
    return syncFile(QFileInfo(path).absolutePath());
}

quint64 randomStampNumber()
{
    quint64 number = 0;
    while (number == 0)
        number = QRandomGenerator::system()->generate64();
    return number;
}

StampFile freshStamp()
{
    StampFile stamp;
    stamp.now = { randomStampNumber(), 0, randomStampNumber() };
    stamp.ids[slot(0)] = stamp.now.id;
    return stamp;
}

} // namespace qiv::dbfiles
