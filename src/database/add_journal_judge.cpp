// Judging the members beside an add journal, record by record and sector by sector.
#include "database/add_journal_judge.h"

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

// What a power loss tears a write into at worst.
constexpr qint64 kSector = 512;
constexpr qint64 kGapChunk = 64 * 1024;

struct RecordHolds {
    bool before = false; // the bytes there before the add, and no more
    bool written = false; // the whole record the add wrote
    bool either = false; // each piece one or the other (or zeros past the old end)
};

bool allZeros(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return c == '\0'; });
}

RecordHolds compare(const WrittenRecord &record, QByteArrayView present)
{
    RecordHolds holds;
    holds.before = present == QByteArrayView(record.old);
    holds.written = present == QByteArrayView(record.written);
    holds.either = true;
    const qint64 old = record.old.size();
    for (qint64 from = 0; from < present.size() && holds.either;) {
        // Pieces end at the disk's sectors, and where the member's old end was.
        qint64 to = std::min<qint64>(present.size(), (record.offset + from) / kSector * kSector + kSector - record.offset);
        if (from < old)
            to = std::min(to, old);
        const QByteArrayView piece = present.sliced(from, to - from);
        holds.either = piece == QByteArrayView(record.written).sliced(from, to - from)
            || (from < old ? piece == QByteArrayView(record.old).sliced(from, to - from) : allZeros(piece));
        from = to;
    }
    return holds;
}

MembersJudged other(const QString &why)
{
    return { MembersHold::Other, why };
}

// The bytes from `from` to `to` of a member that no record of the add covers
// must be the zeros it fills a gap with.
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
        const int flags = (access == Access::ReadWrite ? O_RDWR : O_RDONLY) | O_NOFOLLOW | O_CLOEXEC;
        const int fd = ::open(QFile::encodeName(m_paths[i]).constData(), flags);
        if (fd < 0 && errno == ENOENT)
            continue;
        if (fd < 0)
            return Status::ioError(QStringLiteral("Cannot open %1: %2").arg(m_paths[i], systemErrorText()));
        m_fd[i] = fd;
        const Result<FileIdentity> opened = lookAtOpen(fd);
        if (!opened)
            return Status::ioError(QStringLiteral("Cannot look at %1: %2").arg(m_paths[i], opened.status().message()));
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

Result<MembersJudged> judgeMembers(const AddJournalContent &journal, const JournalledMembers &members)
{
    bool before = true;
    bool done = true;
    for (Member member : kJournalled) {
        const qint64 now = members.length(member);
        const qint64 was = journal.before[std::size_t(member)];
        const qint64 left = journal.after[std::size_t(member)];
        if (now < was || now > left)
            return other(QStringLiteral("its .%1 file has %2 bytes, where the add found %3 and would leave %4")
                             .arg(canonicalExtension(member))
                             .arg(now)
                             .arg(was)
                             .arg(left));
        before = before && now == was;
        done = done && now == left;
    }
    for (const WrittenRecord &record : journal.records) {
        const Result<QByteArray> present = members.read(record.member, record.offset, record.written.size());
        if (!present)
            return present.status();
        const RecordHolds holds = compare(record, present.value());
        if (!holds.either)
            return other(QStringLiteral("its .%1 file holds at byte %2 neither what was there before the add nor "
                                        "what the add wrote")
                             .arg(canonicalExtension(record.member))
                             .arg(record.offset));
        before = before && holds.before;
        done = done && holds.written;
    }
    for (Member member : kJournalled) {
        QList<QPair<qint64, qint64>> covered;
        for (const WrittenRecord &record : journal.records)
            if (record.member == member)
                covered.append({ record.offset, record.offset + record.written.size() });
        std::sort(covered.begin(), covered.end());
        qint64 from = journal.before[std::size_t(member)];
        const qint64 end = members.length(member);
        covered.append({ end, end });
        for (const auto &[start, stop] : covered) {
            if (start > from) {
                const Result<bool> zeros = zerosBetween(members, member, from, std::min(start, end));
                if (!zeros)
                    return zeros.status();
                if (!zeros.value())
                    return other(QStringLiteral("its .%1 file holds bytes at %2 that the add did not write")
                                     .arg(canonicalExtension(member))
                                     .arg(from));
            }
            from = std::max(from, stop);
            if (from >= end)
                break;
        }
    }
    // The record just below each old end, as the undo leaves it, was there
    // before the add: lengths that take in a record the add appended would
    // leave part of the add behind.
    const AppendedByTheAdd add = appendedBy(journal);
    for (Member member : { Member::Dta, Member::Wrd, Member::Pth }) {
        const qint64 size = recordLength(member);
        const qint64 below = journal.before[std::size_t(member)] / size * size - size;
        if (below < 0)
            continue;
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
                    .arg(canonicalExtension(member)));
    }
    if (before)
        return MembersJudged { MembersHold::Before, {} };
    return MembersJudged { done ? MembersHold::Done : MembersHold::Partly, {} };
}

} // namespace qiv::dbfiles
