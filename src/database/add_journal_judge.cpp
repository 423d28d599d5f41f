// Judging the members beside an add journal, record by record and sector by sector.
#include "database/add_journal_judge.h"

#include "database/cut_links.h"
#include "database/database_files.h"
#include "database/member_files.h"
#include "database/member_identity.h"
#include "platform/regular_file.h"
#include "platform/system_error.h"

#include <QFile>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace qiv::dbfiles {
namespace {

constexpr qint64 kGapChunk = 64 * 1024;

bool allZeros(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return c == '\0'; });
}

// Where, in the bytes of a record the undo keeps, one is neither what was
// there before the add nor what the add wrote; -1 when there is none.
qsizetype neitherAt(QByteArrayView kept, QByteArrayView old, QByteArrayView written)
{
    for (qsizetype i = 0; i < kept.size(); ++i)
        if (kept[i] != old[i] && kept[i] != written[i])
            return i;
    return -1;
}

// Where, in bytes past a member's old end, one is neither what the add
// wrote there nor a zero (a file grown before its data reached the disk);
// -1 when there is none.
qsizetype strayAt(QByteArrayView appended, QByteArrayView written)
{
    for (qsizetype i = 0; i < appended.size(); ++i)
        if (appended[i] != written[i] && appended[i] != '\0')
            return i;
    return -1;
}

QString extension(Member member)
{
    return canonicalExtension(member);
}

// The bytes from `from` to `to` of a member that no record of the add covers:
// zeros, as the add fills a gap with.
Result<bool> zerosBetween(const JournalledMembers &members, Member member, qint64 from, qint64 to)
{
    for (qint64 at = from; at < to; at += kGapChunk) {
        const Result<QByteArray> bytes = members.read(member, at, std::min(kGapChunk, to - at));
        if (!bytes)
            return bytes.status();
        if (!allZeros(bytes.value()))
            return false;
    }
    return true;
}

// Each member's length against the add's lengths before and after it.
void judgeLengths(
    const AddJournalContent &journal, const JournalledMembers &members, Judging judging, MembersFindings &found)
{
    for (Member member : kJournalled) {
        const qint64 now = members.length(member);
        const qint64 was = journal.before[std::size_t(member)];
        const qint64 left = journal.after[std::size_t(member)];
        if (members.isNotAFile(member))
            found.damaged(QStringLiteral("its .%1 file is not a file").arg(extension(member)));
        else if (now > left && judging == Judging::ByTheMembers)
            found.anotherCopy(QStringLiteral("its .%1 file has %2 bytes, more than the add would leave (%3)")
                                  .arg(extension(member))
                                  .arg(now)
                                  .arg(left));
        else if (now < was && members.fd(member) < 0)
            found.damaged(QStringLiteral("its .%1 file is missing").arg(extension(member)));
        else if (now < was)
            found.damaged(QStringLiteral("its .%1 file has %2 bytes, fewer than the %3 it had before the add: part "
                                         "of it is lost")
                              .arg(extension(member))
                              .arg(now)
                              .arg(was));
        // Beside a stamp of the add's own history whatever lies past the
        // add's ends is cut away, by the undo or by the finish alike.
        found.piece(now == was, now == left || (now > left && judging == Judging::OwnHistory));
    }
}

// Every byte the add's lengths take in that no record covers (the
// information file's gap before the document's record) lies past the old
// end: zeros leave the members as the add left them, anything else is cut
// away by the undo.
Status judgeGaps(const AddJournalContent &journal, const JournalledMembers &members, MembersFindings &found,
    QString &cutAway)
{
    for (Member member : kJournalled) {
        QList<QPair<qint64, qint64>> covered;
        for (const WrittenRecord &record : journal.records)
            if (record.member == member)
                covered.append({ record.offset, record.offset + record.written.size() });
        std::sort(covered.begin(), covered.end());
        // Bytes past the add's ends are no gap of its: a member longer than
        // it leaves them is judged by its length.
        qint64 from = journal.before[std::size_t(member)];
        const qint64 end = std::min(members.length(member), journal.after[std::size_t(member)]);
        covered.append({ end, end });
        for (const auto &[start, stop] : covered) {
            if (start > from && from < end) {
                const Result<bool> zeros = zerosBetween(members, member, from, std::min(start, end));
                if (!zeros)
                    return zeros.status();
                found.piece(false, zeros.value());
                if (!zeros.value() && cutAway.isEmpty())
                    cutAway = extension(member);
            }
            from = std::max(from, stop);
            if (from >= end)
                break;
        }
    }
    return Status::ok();
}

} // namespace

JournalledMembers::~JournalledMembers()
{
    for (int f : m_fd)
        if (f >= 0)
            ::close(f);
}

Status JournalledMembers::open(const QString &dtaPath, Access access)
{
    // One listing that must succeed: a member taken for missing would be
    // judged empty, and left out of an undo.
    const Result<FoundMembers> found = findMembers(dtaPath);
    if (!found)
        return found.status();
    for (Member member : kJournalled) {
        const std::size_t i = std::size_t(member);
        m_paths[i] = found.value().has(member) ? found.value().of(member) : QString();
        if (m_paths[i].isEmpty())
            continue;
        // Never waiting on a pipe or a device put in a member's place.
        const int flags = (access == Access::ReadWrite ? O_RDWR : O_RDONLY) | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;
        const int fd = ::open(QFile::encodeName(m_paths[i]).constData(), flags);
        if (fd < 0 && errno == ENOENT)
            continue;
        if (fd < 0 && (errno == ELOOP || errno == EISDIR)) {
            m_notAFile[i] = true;
            continue;
        }
        if (fd < 0)
            return Status::ioError(QStringLiteral("Cannot open %1: %2").arg(m_paths[i], systemErrorText()));
        const Result<FileIdentity> opened = lookAtOpen(fd);
        if (!opened) {
            ::close(fd);
            return Status::ioError(QStringLiteral("Cannot look at %1: %2").arg(m_paths[i], opened.status().message()));
        }
        if (!opened.value().regular) {
            ::close(fd);
            m_notAFile[i] = true;
            continue;
        }
        m_fd[i] = fd;
        m_lengths[i] = opened.value().size;
    }
    return Status::ok();
}

Result<QByteArray> JournalledMembers::read(Member member, qint64 offset, qint64 length) const
{
    length = std::clamp<qint64>(this->length(member) - offset, 0, length);
    QByteArray bytes(qsizetype(length), Qt::Uninitialized);
    const qsizetype got = length > 0 ? regularfile::readFullyAt(fd(member), offset, bytes.data(), bytes.size()) : 0;
    if (got != bytes.size())
        return Status::ioError(QStringLiteral("Cannot read %1: %2")
                                   .arg(path(member), got < 0 ? systemErrorText() : QStringLiteral("it ended early")));
    return bytes;
}

Result<MembersJudged> judgeMembers(const AddJournalContent &journal, const JournalledMembers &members, Judging judging)
{
    MembersFindings found;
    QString cutAway; // the first member found with stray bytes past its old end
    judgeLengths(journal, members, judging, found);
    for (const WrittenRecord &record : journal.records) {
        const qint64 end = std::min(record.offset + record.written.size(), members.length(record.member));
        const Result<QByteArray> present = end > record.offset
            ? members.read(record.member, record.offset, end - record.offset)
            : Result<QByteArray>(QByteArray());
        if (!present)
            return present.status();
        const QByteArrayView bytes(present.value());
        const qsizetype kept = std::min(bytes.size(), record.old.size());
        const qsizetype neither = neitherAt(bytes.first(kept), record.old, record.written);
        if (neither >= 0)
            found.anotherCopy(QStringLiteral("its .%1 file holds at byte %2 neither what was there before the add "
                                             "nor what the add wrote")
                                  .arg(extension(record.member))
                                  .arg(record.offset + neither));
        const bool isOld = bytes == QByteArrayView(record.old).first(kept);
        const bool isNew = bytes == QByteArrayView(record.written);
        found.piece(isOld, isNew);
        found.shows(isNew && !isOld);
        if (strayAt(bytes.sliced(kept), QByteArrayView(record.written).sliced(kept)) >= 0 && cutAway.isEmpty())
            cutAway = extension(record.member);
    }
    if (Status gaps = judgeGaps(journal, members, found, cutAway); !gaps)
        return gaps;
    // The record just below each old end, as the undo leaves it, was there
    // before the add: lengths that take in a record the add appended would
    // leave part of the add behind.
    const AppendedByTheAdd add = appendedBy(journal);
    for (Member member : { Member::Dta, Member::Wrd, Member::Pth }) {
        const qint64 size = recordLength(member);
        const qint64 below = journal.before[std::size_t(member)] / size * size - size;
        if (below < 0 || members.length(member) < below + size)
            continue; // a member cut short is damage, found above
        QByteArray kept;
        for (const WrittenRecord &record : journal.records)
            if (record.member == member && record.offset == below)
                kept = record.old;
        if (kept.isEmpty()) {
            const Result<QByteArray> now = members.read(member, below, size);
            if (!now)
                return now.status();
            kept = now.value();
        }
        if (add.named(member, kept, false))
            return Status::corruption(
                QStringLiteral("it would keep record %1 of the .%2 file, which the add wrote")
                    .arg(below / size + 1)
                    .arg(extension(member)));
    }
    // Members the undo would take back keep no link into what it cuts.
    const MembersHold hold = found.judged().hold;
    if (hold == MembersHold::PartWay || hold == MembersHold::New) {
        const Result<QString> link = linkIntoTheCut(journal, members);
        if (!link)
            return link.status();
        if (!link.value().isEmpty())
            found.anotherCopy(link.value());
    }
    MembersJudged judged = found.judged();
    if (!cutAway.isEmpty())
        judged.strayPastOldEnd = QStringLiteral(".%1").arg(cutAway);
    return judged;
}

} // namespace qiv::dbfiles
