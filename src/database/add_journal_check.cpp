// An add journal read back: its header, its seal, its kept records and every check before it is obeyed.
#include "database/add_journal_check.h"

#include "database/coding.h"
#include "database/document_info_format.h"
#include "database/path_format.h"
#include "database/posting_format.h"
#include "database/word_format.h"
#include "platform/crc32c.h"

#include <QSet>
#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace qiv::dbfiles {
namespace {

// Journals of earlier forms cannot show that they are whole, and name the
// files they were written for by numbers a remount changes: they are
// refused, and the next build replaces the database.
constexpr QByteArrayView kEarlierForms[] = { "QIVADD1\n", "QIVADD2\n", "QIVADD3\n" };
constexpr QByteArrayView kMagic = "QIVADD4\n";
constexpr qsizetype kNumber = 8;
constexpr qsizetype kChecksum = 4;
constexpr qsizetype kHeaderFields = kMagic.size() + 2 * kNumber + qsizetype(kJournalledCount) * kNumber;
constexpr qsizetype kSealLength = 4 + 4 + kNumber + kChecksum + kChecksum;
constexpr qsizetype kFirstSeal = kHeaderFields + kChecksum;
constexpr qsizetype kEntries = kFirstSeal + 2 * kSealLength;
constexpr qsizetype kEntryHead = 1 + 2 * kNumber;

qsizetype recordLength(Member member)
{
    switch (member) {
    case Member::Dta: return posting_format::kLength;
    case Member::Wrd: return word_format::kLength;
    case Member::Pth: return path_format::kLength;
    case Member::Dnf: return document_info_format::kLength;
    default: return 0;
    }
}

constexpr qsizetype kLongestRecord = document_info_format::kLength;
static_assert(kLongestRecord >= path_format::kLength && kLongestRecord >= word_format::kLength
    && kLongestRecord >= posting_format::kLength);

// The information record of the document, one word or posting record for each
// of its keywords, and the partial record at each member's end.
constexpr qsizetype kMostEntries = 1 + kMostKeywordsPerAdd + qsizetype(kJournalledCount);

qint64 length(const MemberLengths &lengths, Member member)
{
    return lengths[std::size_t(member)];
}

qint64 number(QByteArrayView bytes, qsizetype at)
{
    return qFromLittleEndian<qint64>(bytes.data() + at);
}

quint32 number32(QByteArrayView bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.data() + at);
}

void putNumber(QByteArray &bytes, qint64 value)
{
    char raw[kNumber];
    qToLittleEndian<qint64>(value, raw);
    bytes.append(raw, kNumber);
}

void putNumber32(QByteArray &bytes, quint32 value)
{
    char raw[4];
    qToLittleEndian<quint32>(value, raw);
    bytes.append(raw, 4);
}

void putChecksum(QByteArray &bytes, qsizetype from = 0)
{
    putNumber32(bytes, crc32c::of(QByteArrayView(bytes).sliced(from)));
}

QString extension(Member member)
{
    return canonicalExtension(member);
}

Status damaged(const QString &why)
{
    return Status::corruption(why);
}

// Each length is at most what the member has now, and the lengths take off
// no more than one document's add writes: one path record, the information
// file down to the document's record, a word and a posting record at most
// for each keyword.
Status checkLengths(const JournalledDatabase &now, CheckedJournal &checked)
{
    for (Member member : kJournalled) {
        const qint64 was = length(checked.lengths, member);
        const qint64 is = length(now.lengths, member);
        if (was < 0 || was > is)
            return damaged(QStringLiteral("it gives the .%1 file a length of %2 bytes, more than the %3 it has")
                               .arg(extension(member))
                               .arg(was)
                               .arg(is));
    }
    const auto grown = [&](Member member) { return length(now.lengths, member) - length(checked.lengths, member); };
    const qint64 pth = length(checked.lengths, Member::Pth);
    checked.document = pth / path_format::kLength + 1;
    const qint64 infoEnd = std::max(length(checked.lengths, Member::Dnf), checked.document * recordLength(Member::Dnf));
    // The path record goes where the last whole one ends, over a partial one.
    const bool more = length(now.lengths, Member::Pth) > checked.document * path_format::kLength
        || length(now.lengths, Member::Dnf) > infoEnd
        || grown(Member::Wrd) > kMostKeywordsPerAdd * recordLength(Member::Wrd)
        || grown(Member::Dta) > kMostKeywordsPerAdd * recordLength(Member::Dta);
    if (more)
        return damaged(QStringLiteral("its lengths would take more than one document off the database"));
    checked.gapFrom = length(checked.lengths, Member::Dnf);
    checked.gapTo = std::max(checked.gapFrom,
        std::min(length(now.lengths, Member::Dnf), (checked.document - 1) * recordLength(Member::Dnf)));
    return Status::ok();
}

// Whether an entry's bytes are ones the add could have written over: a whole
// record of the member before the add (for the information file only the
// document's own), or the partial record at the member's old end, which the
// add's next record covers. Written so that no sum can overflow.
bool keepable(const CheckedJournal &checked, Member member, qint64 offset, qint64 bytes)
{
    const qsizetype record = recordLength(member);
    const qint64 old = length(checked.lengths, member);
    const qint64 tail = old / record * record;
    if (offset == tail && bytes == old - tail)
        return bytes > 0;
    if (bytes != record || offset < 0 || offset % record != 0 || offset > old - bytes)
        return false;
    return member != Member::Dnf || offset / record == checked.document - 1;
}

struct SealRead {
    JournalSeal seal;
    bool whole = false;
};

SealRead readSeal(QByteArrayView journal, qsizetype at)
{
    SealRead read;
    read.seal.sequence = number32(journal, at);
    read.seal.count = number32(journal, at + 4);
    read.seal.bytes = number(journal, at + 8);
    read.seal.entriesChecksum = number32(journal, at + 8 + kNumber);
    const qsizetype sum = at + 8 + kNumber + kChecksum;
    read.whole = read.seal.sequence > 0 && sealOffset(read.seal.sequence) == at
        && number32(journal, sum) == crc32c::of(journal.sliced(at, sum - at));
    return read;
}

// Where an entry ends when one starts at `at` and is whole (its head, its
// bytes and its checksum there before end); 0 when it is not.
qsizetype wholeEntryEnd(QByteArrayView journal, qsizetype at, qsizetype end)
{
    if (end - at < kEntryHead)
        return 0;
    const qint64 bytes = number(journal, at + 1 + kNumber);
    if (bytes < 1 || bytes > kLongestRecord || end - at - kEntryHead - kChecksum < bytes)
        return 0;
    const qsizetype sum = at + kEntryHead + qsizetype(bytes);
    if (number32(journal, sum) != crc32c::of(journal.sliced(at, sum - at)))
        return 0;
    return sum + kChecksum;
}

// Takes the whole entry at `at`, ending at `next`, once it shows it keeps a
// record an add could have written over, once.
Status takeEntry(QByteArrayView journal, qsizetype at, qsizetype next, CheckedJournal &checked,
    QSet<QPair<int, qint64>> &seen)
{
    const int member = journal[at];
    const qint64 offset = number(journal, at + 1);
    const qint64 bytes = next - at - kEntryHead - kChecksum;
    if (member < 0 || member >= int(kJournalledCount))
        return damaged(QStringLiteral("a kept record names no member"));
    const Member m = kJournalled[member];
    if (!keepable(checked, m, offset, bytes))
        return damaged(
            QStringLiteral("a kept record of the .%1 file is not one of its records before the add").arg(extension(m)));
    if (seen.contains({ member, offset }))
        return damaged(QStringLiteral("it keeps a record of the .%1 file twice").arg(extension(m)));
    seen.insert({ member, offset });
    if (checked.kept.size() == kMostEntries)
        return damaged(QStringLiteral("it keeps more records than one document's add writes over"));
    checked.kept.append({ m, offset, journal.sliced(at + kEntryHead, bytes) });
    return Status::ok();
}

// Every entry the last whole seal covers must be there whole: the add wrote
// over their records once the seal was on the disk. The whole entries after
// them are taken too: a seal a power loss tore leaves the entries it was
// about to cover whole and their records not yet written over, and putting
// back the old bytes of a record that still holds them changes nothing.
Status readSealedEntries(QByteArrayView journal, CheckedJournal &checked)
{
    const SealRead first = readSeal(journal, kFirstSeal);
    const SealRead second = readSeal(journal, kFirstSeal + kSealLength);
    if (!first.whole && !second.whole)
        return damaged(QStringLiteral("neither of its seals is whole"));
    const JournalSeal seal = !second.whole || (first.whole && first.seal.sequence > second.seal.sequence)
        ? first.seal
        : second.seal;
    if (seal.bytes < 0 || seal.bytes > journal.size() - kEntries
        || crc32c::of(journal.sliced(kEntries, seal.bytes)) != seal.entriesChecksum)
        return damaged(QStringLiteral("the records it says it kept are not there whole"));

    QSet<QPair<int, qint64>> seen;
    const qsizetype sealed = kEntries + seal.bytes;
    qsizetype at = kEntries;
    while (at < sealed) {
        const qsizetype next = wholeEntryEnd(journal, at, sealed);
        if (next == 0)
            return damaged(QStringLiteral("a kept record it sealed is not whole"));
        if (Status taken = takeEntry(journal, at, next, checked, seen); !taken)
            return taken;
        at = next;
    }
    if (checked.kept.size() != qsizetype(seal.count))
        return damaged(QStringLiteral("it keeps another number of records than its seal says"));
    for (qsizetype next = 0; (next = wholeEntryEnd(journal, at, journal.size())) != 0; at = next)
        if (Status taken = takeEntry(journal, at, next, checked, seen); !taken)
            return taken;
    return Status::ok();
}

bool numberIs(QByteArrayView record, qsizetype offset, qint64 wanted, qint64 below = 0)
{
    double value = 0;
    if (!coding::getDouble(record, offset, &value))
        return false;
    // A record the add had not finished writing when a power loss came
    // may read as zeros.
    return value == 0 || (below == 0 ? value == double(wanted) : value >= double(wanted) && value < double(below));
}

} // namespace

QByteArray journalHeader(const JournalledDatabase &before)
{
    QByteArray header = kMagic.toByteArray();
    putNumber(header, qint64(before.stamp.install));
    putNumber(header, qint64(before.stamp.writes));
    for (Member member : kJournalled)
        putNumber(header, length(before.lengths, member));
    putChecksum(header);
    header += encodeSeal({ 1, 0, 0, crc32c::of({}) });
    header += QByteArray(kSealLength, '\0');
    return header;
}

QByteArray journalEntry(Member member, qint64 offset, QByteArrayView old)
{
    QByteArray entry(1, char(member));
    putNumber(entry, offset);
    putNumber(entry, old.size());
    entry += old;
    putChecksum(entry);
    return entry;
}

qint64 sealOffset(quint32 sequence)
{
    return kFirstSeal + ((sequence - 1) % 2) * kSealLength;
}

QByteArray encodeSeal(const JournalSeal &seal)
{
    QByteArray bytes;
    putNumber32(bytes, seal.sequence);
    putNumber32(bytes, seal.count);
    putNumber(bytes, seal.bytes);
    putNumber32(bytes, seal.entriesChecksum);
    putChecksum(bytes);
    return bytes;
}

qint64 journalEntriesOffset()
{
    return kEntries;
}

qint64 mostJournalBytes()
{
    const auto entry = [](qsizetype bytes) { return kEntryHead + bytes + kChecksum; };
    qint64 most = kEntries + entry(recordLength(Member::Dnf))
        + kMostKeywordsPerAdd * entry(std::max(recordLength(Member::Wrd), recordLength(Member::Dta)));
    for (Member member : kJournalled)
        most += entry(recordLength(member) - 1);
    return most;
}

Result<CheckedJournal> checkAddJournal(QByteArrayView journal, const JournalledDatabase &now)
{
    if (!journal.startsWith(kMagic))
        return damaged(std::any_of(std::begin(kEarlierForms), std::end(kEarlierForms),
                           [&](QByteArrayView form) { return journal.startsWith(form); })
                ? QStringLiteral("it was written by an earlier version of Qiv, whose journals cannot show that "
                                 "they are whole and were written for this database")
                : QStringLiteral("it is not an add journal"));
    if (journal.size() > mostJournalBytes())
        return damaged(QStringLiteral("it is longer than the journal of one document's add can be"));
    if (journal.size() < kEntries)
        return damaged(QStringLiteral("it ends inside its header"));
    if (number32(journal, kHeaderFields) != crc32c::of(journal.first(kHeaderFields)))
        return damaged(QStringLiteral("its header is not whole"));

    CheckedJournal checked;
    checked.stamp.install = quint64(number(journal, kMagic.size()));
    checked.stamp.writes = quint64(number(journal, kMagic.size() + kNumber));
    for (std::size_t i = 0; i < kJournalledCount; ++i)
        checked.lengths[i] = number(journal, kMagic.size() + 2 * kNumber + qsizetype(i) * kNumber);
    // The add counts its write in the stamp once its journal is on the disk.
    const bool ours = checked.stamp.exists() && now.stamp.install == checked.stamp.install
        && (now.stamp.writes == checked.stamp.writes || now.stamp.writes == checked.stamp.writes + 1);
    if (!ours)
        return damaged(QStringLiteral("it was written for another database than the one there now (the database "
                                      "was built again or replaced since)"));
    if (Status lengths = checkLengths(now, checked); !lengths)
        return lengths;
    if (Status entries = readSealedEntries(journal, checked); !entries)
        return entries;
    return checked;
}

qint64 cutRecordsOffset(const CheckedJournal &checked, Member member)
{
    const qsizetype record = recordLength(member);
    return length(checked.lengths, member) / record * record;
}

Status checkCutRecords(const CheckedJournal &checked, const std::array<QByteArray, kJournalledCount> &tails)
{
    const qint64 firstPosting = cutRecordsOffset(checked, Member::Dta) / posting_format::kLength + 1;
    const qint64 pastPostings = firstPosting + tails[std::size_t(Member::Dta)].size() / posting_format::kLength;
    for (Member member : kJournalled) {
        const QByteArray &tail = tails[std::size_t(member)];
        const qsizetype record = recordLength(member);
        const qint64 first = cutRecordsOffset(checked, member) / record + 1;
        for (qsizetype at = 0; at + record <= tail.size(); at += record) {
            const QByteArrayView bytes = QByteArrayView(tail).sliced(at, record);
            const qint64 n = first + at / record;
            bool ours = true;
            switch (member) {
            case Member::Dta:
                ours = numberIs(bytes, posting_format::kDocumentNumber, checked.document);
                break;
            case Member::Wrd:
                ours = numberIs(bytes, word_format::kFirstPosting, firstPosting, pastPostings);
                break;
            case Member::Pth:
                ours = numberIs(bytes, path_format::kDocumentNumber, checked.document);
                break;
            case Member::Dnf:
                ours = n != checked.document || numberIs(bytes, document_info_format::kDocumentNumber, n);
                break;
            default:
                break;
            }
            if (!ours)
                return damaged(QStringLiteral("it would cut off record %1 of the .%2 file, which the add did not "
                                              "write")
                                   .arg(n)
                                   .arg(extension(member)));
        }
    }
    return Status::ok();
}

} // namespace qiv::dbfiles
