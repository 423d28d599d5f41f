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
// posting, word and path files only. Each is written in the fourth form by
// the next write, but for an undo back to a state of an earlier form, which
// puts that stamp back as it was.
constexpr QByteArrayView kFirstMagic = "QIVSTAMP";
constexpr QByteArrayView kSecondMagic = "QIVSTMP2";
constexpr QByteArrayView kThirdMagic = "QIVSTMP3";
constexpr QByteArrayView kMagic = "QIVSTMP4";
constexpr qsizetype kNumber = 8;
constexpr qsizetype kPrinted = kNumber + 4;
constexpr qsizetype kFirstLength = kFirstMagic.size() + 2 * kNumber + 4;
constexpr qsizetype kIds = kMagic.size() + 3 * kNumber;
constexpr qsizetype kSecondLength = kIds + kStampHistory * kNumber + 4;
constexpr qsizetype kPrint = kIds + kStampHistory * kNumber;
constexpr qsizetype kThirdLength = kPrint + 3 * kPrinted + 4;
constexpr qsizetype kLength = kPrint + 4 * kPrinted + 4;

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
        Result<MemberPrint> ends = printEnds(canonical, own);
        if (ends && ends.value().length == MemberPrint::kNone) {
            const Result<QString> path = findMemberPath(dtaPath, member);
            if (!path)
                return path.status();
            if (path.value() != canonical)
                ends = printEnds(path.value(), own);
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

StampFile StampFile::advancedTo(quint64 id) const
{
    StampFile next = *this;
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
    StampFile back = *this;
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
    const bool fourth = bytes.size() == kLength && bytes.startsWith(kMagic);
    const bool third = bytes.size() == kThirdLength && bytes.startsWith(kThirdMagic);
    if ((fourth || third || (bytes.size() == kSecondLength && bytes.startsWith(kSecondMagic))) && checksumHolds(bytes)) {
        stamp.now = { unsignedAt(bytes, kMagic.size()), unsignedAt(bytes, kMagic.size() + kNumber),
            unsignedAt(bytes, kMagic.size() + 2 * kNumber) };
        for (qsizetype i = 0; i < kStampHistory; ++i)
            stamp.ids[std::size_t(i)] = unsignedAt(bytes, kIds + i * kNumber);
        if (stamp.now.id == 0 || stamp.ids[slot(stamp.now.writes)] != stamp.now.id)
            return damaged(path, QStringLiteral("its write id is not among its states"));
        if (fourth || third) {
            StampPrint print;
            qsizetype at = kPrint;
            for (MemberPrint *member : { &print.dta, &print.wrd, &print.pth, &print.dnf }) {
                if (at == bytes.size() - 4)
                    break; // the third form printed three members
                *member = { numberAt(bytes, at), number32At(bytes, at + kNumber) };
                if (member->length < MemberPrint::kGrowing)
                    return damaged(path, QStringLiteral("it gives a member a length below none"));
                at += kPrinted;
            }
            stamp.print = print;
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

Result<StampFile> readStamp(const QString &dtaPath)
{
    Result<StampFile> stamp = readStampFile(stampPath(dtaPath));
    if (stamp && !stamp.value().exists())
        return readStampFile(earlierStampPath(dtaPath));
    return stamp;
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
    // Left there, a folder of the stamp's name would stop every write of the
    // database until someone deleted it by hand.
    const Result<FileIdentity> file = lookAt(path);
    if (!file)
        return file.status();
    if (file.value().folder)
        (void)QDir(path).removeRecursively();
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
    const Result<FileIdentity> placed = lookAt(path);
    if (!placed)
        return placed.status();
    // Moved whole, so that its history goes on; beside a stamp in its place
    // it is an earlier version's leftover, and goes.
    if (placed.value().exists() || !hidden.value().regular) {
        if (Status removed = removeFile(earlier); !removed)
            return removed;
    } else if (Status moved = moveFile(earlier, path); !moved) {
        return moved;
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

Result<StampFile> ensureStamp(const QString &dtaPath)
{
    const QString path = stampPath(dtaPath);
    if (Status moved = moveEarlierStamp(dtaPath); !moved)
        return moved;
    // A stamp this user may not read (another user's, made without the
    // database's read permissions) is replaced like a damaged one.
    const Result<StampFile> was = readStampOrNone(dtaPath);
    if (!was)
        return was.status();
    const Result<StampPrint> members = stampPrintOf(dtaPath);
    if (!members)
        return members.status();
    const bool describes = was.value().exists() && was.value().describes(members.value());
    if (describes && (was.value().print->isGrowing() || was.value().print == members.value()))
        return was.value();
    // A stamp of the third form printed fewer members: the same state is
    // written again with the whole print. A database made before stamps, one
    // whose stamp is damaged, and members the stamp was not written beside
    // get a new one: what was listed from it or built over it is then told
    // the database changed, which is the safe side, and no history goes on
    // over members it does not know.
    StampFile next = describes ? was.value() : freshStamp();
    next.print = members.value();
    if (Status written = placeStamp(dtaPath, next); !written)
        return written;
    // On the disk before anything names it (an add's journal, a build): a
    // journal whose stamp a power loss took would name no database there is.
    if (Status synced = syncFile(QFileInfo(path).absolutePath()); !synced)
        return synced;
    return next;
}

Result<StampFile> countWrite(const QString &dtaPath, const QList<PendingWrite> &pending)
{
    // Counted over a half add or a half install, the write would land on
    // members a leftover is about to take back or replace: its writer
    // settles them before it reads what it changes.
    const Result<bool> left = leftBehind(dtaPath);
    if (!left)
        return left.status();
    if (left.value())
        return Status::ioError(
            QStringLiteral("%1 holds what a cut-short add or install left, and is not written until it is settled")
                .arg(dtaPath));
    const Result<StampFile> before = ensureStamp(dtaPath);
    if (!before)
        return before;
    if (Status counted = writeStamp(dtaPath, before.value().advancedTo(randomStampNumber()), pending); !counted)
        return counted;
    return before;
}

} // namespace qiv::dbfiles
