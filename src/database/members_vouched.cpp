// Judging what vouches for a database's members: the stamp beside them, member by member.
#include "database/members_vouched.h"

#include "database/add_journal.h"
#include "database/add_journal_check.h"
#include "database/companion_file.h"
#include "database/database_check.h"
#include "database/database_files.h"
#include "database/member_files.h"
#include "database/member_identity.h"
#include "database/pending_install.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QStringList>

#include <algorithm>
#include <array>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>

namespace qiv::dbfiles {
namespace {

QString stampName(const QString &dtaPath)
{
    return QFileInfo(stampPath(dtaPath)).fileName();
}

// The members a stamp prints whose print is not that of the member beside it.
QStringList differing(const StampPrint &printed, const StampPrint &members, quint8 *bits)
{
    QStringList names;
    *bits = 0;
    for (const auto &[member, was, is] : { std::tuple { Member::Dta, printed.dta, members.dta },
             { Member::Wrd, printed.wrd, members.wrd }, { Member::Pth, printed.pth, members.pth },
             { Member::Dnf, printed.dnf, members.dnf } }) {
        if (was.length == MemberPrint::kUnprinted || was == is)
            continue;
        names.append(u'.' + canonicalExtension(member));
        *bits |= quint8(1u << unsigned(member));
    }
    return names;
}

int printedCount(const StampPrint &print)
{
    return print.dnf.length == MemberPrint::kUnprinted ? 3 : 4;
}

QString listed(const QStringList &names)
{
    if (names.size() < 2)
        return names.value(0);
    return names.mid(0, names.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + names.last();
}

Result<Vouching> vouchByStamp(const QString &dtaPath, EarlierStamp earlierStamp)
{
    Vouching vouching;
    const Result<StampBeside> beside = readStampBeside(dtaPath, earlierStamp, true);
    if (!beside)
        return beside.status();
    vouching.members = *beside.value().members;
    const Result<StampFile> &read = beside.value().stamp;
    if (!read && read.status().code() == Status::Code::Corruption) {
        vouching.why = QStringLiteral("its %1 is damaged").arg(stampName(dtaPath));
        return vouching;
    }
    // One this user may not read is taken for none, as every reader does.
    const Result<StampFile> stamp = read ? read : readStampOrNone(dtaPath);
    if (!stamp)
        return stamp.status();
    vouching.stamp = stamp.value();
    if (!vouching.stamp.exists()) {
        vouching.why = QStringLiteral("there is no %1 beside them").arg(stampName(dtaPath));
        return vouching;
    }
    if (!vouching.stamp.print) {
        vouching.why = QStringLiteral("its %1 is of an earlier version, which names no files").arg(stampName(dtaPath));
        return vouching;
    }
    if (vouching.stamp.print->isGrowing()) {
        vouching.by = Vouch::Stamp;
        return vouching;
    }
    quint8 bits = 0;
    const QStringList other = differing(*vouching.stamp.print, vouching.members, &bits);
    if (other.isEmpty()) {
        vouching.by = Vouch::Stamp;
        return vouching;
    }
    // Beside the journal of that add, the journal's judge has the say: a
    // reader that may not write reads beside one that is over (another
    // copy's members, a finished add), which the stamp no longer speaks for.
    // An empty journal records nothing: a disk check's, judged on its own.
    const Result<FileIdentity> journal = lookAt(addJournalPath(dtaPath));
    if (!journal)
        return journal.status();
    if (vouching.stamp.addUnderWay && journal.value().exists() && journal.value().size > 0) {
        vouching.why = QStringLiteral("its %1 names an add whose record lies beside them").arg(stampName(dtaPath));
        return vouching;
    }
    // A member missing, or not a file (a folder, a pipe), is met by each
    // reader as it always was: it holds no records of another moment.
    QStringList missing;
    for (const auto &[member, print] : { std::pair { Member::Dta, vouching.members.dta },
             { Member::Wrd, vouching.members.wrd }, { Member::Pth, vouching.members.pth },
             { Member::Dnf, vouching.members.dnf } })
        if (!print.exists() && other.contains(u'.' + canonicalExtension(member)))
            missing.append(u'.' + canonicalExtension(member));
    if (missing.size() == other.size()) {
        vouching.by = Vouch::MembersMissing;
        vouching.why = QStringLiteral("its %1 %2 not there as a file")
                           .arg(listed(missing), missing.size() == 1 ? QStringLiteral("is") : QStringLiteral("are"));
        return vouching;
    }
    if (vouching.stamp.addUnderWay) {
        vouching.by = Vouch::HalfAdd;
        vouching.why = QStringLiteral("its %1 says an add was under way, and its %2 %3 not what the stamp names as "
                                      "they were before that add: they hold part of an add whose record (a hidden "
                                      "file beside the database) did not come along with them, as a copy or a move "
                                      "of the visible files leaves it behind")
                           .arg(stampName(dtaPath), listed(other), other.size() == 1 ? QStringLiteral("file is") : QStringLiteral("files are"));
        return vouching;
    }
    if ((bits & ~vouching.stamp.editing) == 0) {
        vouching.why = QStringLiteral("an edit of its %1 was cut short").arg(listed(other));
        return vouching;
    }
    if (other.size() == printedCount(*vouching.stamp.print)) {
        vouching.why = QStringLiteral("its %1 was written beside other files").arg(stampName(dtaPath));
        return vouching;
    }
    vouching.by = Vouch::Moments;
    vouching.why = QStringLiteral("its files are of different moments: its %1 describes some of them and not its %2 "
                                  "(a copy taken while the database changed, or a restore cut short)")
                       .arg(stampName(dtaPath), listed(other));
    return vouching;
}

// The members and the stamp as they are now, by where each sits and the
// times every write changes (the stamp is written anew, by a rename, at
// every counted write and install): what a stamp that vouched for the
// members was found beside. Only where each is a regular file under its own
// name and no earlier version's stamp lies beside them; none where anything
// cannot be looked at (the vouching is then worked out whole, and says what
// failed).
struct VouchedLook {
    std::array<struct statx, kJournalledCount + 1> files {}; // the members, then the stamp
    bool operator==(const VouchedLook &other) const
    {
        const auto same = [](const struct statx &a, const struct statx &b) {
            return a.stx_dev_major == b.stx_dev_major && a.stx_dev_minor == b.stx_dev_minor && a.stx_ino == b.stx_ino
                && a.stx_size == b.stx_size && a.stx_mtime.tv_sec == b.stx_mtime.tv_sec
                && a.stx_mtime.tv_nsec == b.stx_mtime.tv_nsec && a.stx_ctime.tv_sec == b.stx_ctime.tv_sec
                && a.stx_ctime.tv_nsec == b.stx_ctime.tv_nsec;
        };
        for (std::size_t i = 0; i < files.size(); ++i)
            if (!same(files[i], other.files[i]))
                return false;
        return true;
    }
};

std::optional<VouchedLook> lookForVouching(const QString &dtaPath, EarlierStamp earlierStamp)
{
    // Every name is the database's own with its extension: built from one
    // prefix, as an opening pays this look each time.
    const QString dta = canonicalMemberPath(dtaPath, Member::Dta);
    const QByteArray prefix = QFile::encodeName(dta.chopped(canonicalExtension(Member::Dta).size()));
    const auto regular = [&prefix](const QString &extension, struct statx *st) {
        const QByteArray path = prefix + extension.toLatin1();
        return ::statx(AT_FDCWD, path.constData(), 0, STATX_TYPE | STATX_INO | STATX_SIZE | STATX_MTIME | STATX_CTIME,
                   st)
            == 0
            && S_ISREG(st->stx_mode);
    };
    VouchedLook look;
    for (Member member : kJournalled)
        if (!regular(canonicalExtension(member), &look.files[std::size_t(member)]))
            return std::nullopt;
    if (!regular(QStringLiteral("stamp"), &look.files.back()))
        return std::nullopt;
    // Two stamps are judged whole each time.
    struct statx hidden {};
    if (earlierStamp != EarlierStamp::NotListed
        && ::statx(AT_FDCWD, QFile::encodeName(earlierStampPath(dtaPath)).constData(), AT_SYMLINK_NOFOLLOW,
               STATX_TYPE, &hidden)
            == 0)
        return std::nullopt;
    return look;
}

// The stamps found to vouch for members, by the look they were found with:
// the openings of a search or of a record each pay a look, not a print.
QMutex g_vouchedMutex;
QHash<QString, std::pair<VouchedLook, Vouching>> &vouchedLooks()
{
    static QHash<QString, std::pair<VouchedLook, Vouching>> looks;
    return looks;
}

} // namespace

QString mendWithoutLoss()
{
    return QStringLiteral("To read it without losing a document, put back in place of its folder the folder whole, "
                          "its hidden files too, as it was where the change was cut short, or put back a whole copy "
                          "of the folder taken while no program was changing the database; or build the database "
                          "again, then add again the documents that were added to it from outside its folder.");
}

Result<Vouching> vouchFor(const QString &dtaPath, EarlierStamp earlierStamp)
{
    const std::optional<VouchedLook> look = lookForVouching(dtaPath, earlierStamp);
    if (look) {
        const QMutexLocker lock(&g_vouchedMutex);
        const auto known = vouchedLooks().constFind(dtaPath);
        if (known != vouchedLooks().constEnd() && known->first == *look)
            return known->second;
    }
    Result<Vouching> vouching = vouchByStamp(dtaPath, earlierStamp);
    if (look && vouching && vouching.value().by == Vouch::Stamp) {
        const QMutexLocker lock(&g_vouchedMutex);
        vouchedLooks().insert(dtaPath, { *look, vouching.value() });
    }
    if (!vouching || vouching.value().by != Vouch::Check)
        return vouching;
    Vouching &v = vouching.value();
    // A member that is not a file is no empty one (kNotAFile is below none).
    const MemberPrint printed[] = { v.members.dta, v.members.wrd, v.members.pth, v.members.dnf };
    v.noMembers = std::all_of(std::begin(printed), std::end(printed),
        [](const MemberPrint &m) { return m.length == MemberPrint::kNone || m.length == 0; });
    return vouching;
}

Status vouchRefusal(const QString &dtaPath, const Vouching &vouching, const QString &checkError)
{
    const QString why = vouching.by == Vouch::Check
        ? QStringLiteral("no stamp describes its files (%1), and they do not hold together: %2")
              .arg(vouching.why, checkError)
        : vouching.why;
    return Status::corruption(
        QStringLiteral("The database %1 cannot be read: %2.\r\n%3").arg(dtaPath, why, mendWithoutLoss()));
}

namespace {

// A new history over the members as they are now.
Result<StampFile> writeNewHistory(const QString &dtaPath)
{
    const Result<StampPrint> members = stampPrintOf(dtaPath);
    if (!members)
        return members.status();
    StampFile next = freshStamp();
    next.print = members.value();
    if (Status written = placeStamp(dtaPath, next); !written)
        return written;
    return next;
}

// On the disk before anything names it (an add's journal, a build): a
// journal whose stamp a power loss took would name no database there is.
Result<StampFile> synced(const QString &dtaPath, Result<StampFile> stamp)
{
    if (!stamp)
        return stamp;
    if (Status done = syncFile(QFileInfo(stampPath(dtaPath)).absolutePath()); !done)
        return done;
    return stamp;
}

} // namespace

Result<StampFile> ensureStamp(const QString &dtaPath)
{
    if (Status moved = moveEarlierStamp(dtaPath); !moved)
        return moved;
    const Result<Vouching> vouching = vouchFor(dtaPath);
    if (!vouching)
        return vouching.status();
    const Vouching &v = vouching.value();
    switch (v.by) {
    case Vouch::HalfAdd:
    case Vouch::Moments:
        return vouchRefusal(dtaPath, v);
    case Vouch::MembersMissing:
        return synced(dtaPath, writeNewHistory(dtaPath));
    case Vouch::Stamp: {
        if (v.stamp.print->isGrowing())
            return v.stamp;
        StampFile settled = v.stamp.settled();
        settled.print = v.members;
        const Result<QByteArray> bytes = readCompanion(stampPath(dtaPath), 4096, QStringLiteral("a stamp"));
        if (bytes && bytes.value() == encodeStamp(settled))
            return settled;
        if (Status written = placeStamp(dtaPath, settled); !written)
            return written;
        return synced(dtaPath, settled);
    }
    case Vouch::Check:
        break;
    }
    // A database made anew at the path (no member there yet) begins a history.
    if (v.noMembers)
        return synced(dtaPath, writeNewHistory(dtaPath));
    const Status whole = checkHoldsTogether(dtaPath);
    if (whole.code() == Status::Code::Corruption)
        return vouchRefusal(dtaPath, v, whole.message());
    if (!whole)
        return whole;
    return synced(dtaPath, writeNewHistory(dtaPath));
}

Result<StampFile> stampAnew(const QString &dtaPath)
{
    if (Status moved = moveEarlierStamp(dtaPath); !moved)
        return moved;
    return synced(dtaPath, writeNewHistory(dtaPath));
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
    StampFile counted = before.value().advancedTo(randomStampNumber());
    for (const PendingWrite &write : pending)
        if (std::size_t(write.member) < kJournalledCount)
            counted.editing |= quint8(1u << unsigned(write.member));
    if (Status written = writeStamp(dtaPath, counted, pending); !written)
        return written;
    return before;
}

} // namespace qiv::dbfiles
