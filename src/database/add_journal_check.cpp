// An add journal read back: its header, its seal, its kept records and every check before it is obeyed.
#include "database/add_journal_check.h"

#include "database/coding.h"
#include "database/companion_file.h"
#include "database/document_info_format.h"
#include "database/path_format.h"
#include "database/posting_format.h"
#include "database/word_format.h"
#include "platform/crc32c.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace qiv::dbfiles {
namespace {

// Journals of the first forms cannot show that they are whole, and name the
// files they were written for by numbers a remount changes: they are
// refused, and the next build replaces the database. The fourth form named
// the state before the add by its install number and count alone; it is
// still read, and obeyed only against a stamp of the first form, which has
// no write ids either.
constexpr QByteArrayView kEarlierForms[] = { "QIVADD1\n", "QIVADD2\n", "QIVADD3\n" };
constexpr QByteArrayView kFourthForm = "QIVADD4\n";
constexpr QByteArrayView kMagic = "QIVADD5\n";
constexpr qsizetype kNumber = 8;
constexpr qsizetype kChecksum = 4;
constexpr qsizetype kSealLength = 4 + 4 + kNumber + kChecksum + kChecksum;
constexpr qsizetype kEntryHead = 1 + 2 * kNumber;

// Where a form's parts lie: its states (install, count, then the ids of the
// states before, during and after the add and the id its count replaced),
// the members' lengths, the header's checksum, the two seals and the entries.
struct Layout {
    qsizetype ids = 0; // how many write ids follow the install number and the count
    qsizetype lengths = 0;
    qsizetype checksum = 0;
    qsizetype firstSeal = 0;
    qsizetype entries = 0;
};

constexpr Layout layoutWith(qsizetype ids)
{
    Layout layout;
    layout.ids = ids;
    layout.lengths = kMagic.size() + 2 * kNumber + ids * kNumber;
    layout.checksum = layout.lengths + qsizetype(kJournalledCount) * kNumber;
    layout.firstSeal = layout.checksum + kChecksum;
    layout.entries = layout.firstSeal + 2 * kSealLength;
    return layout;
}

constexpr Layout kLayout = layoutWith(4);
constexpr Layout kFourthLayout = layoutWith(0);

// The seals take turns: an odd sequence number in the first, an even one in the second.
constexpr qsizetype sealAt(const Layout &layout, quint32 sequence)
{
    return layout.firstSeal + qsizetype((sequence - 1) % 2) * kSealLength;
}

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


void putChecksum(QByteArray &bytes, qsizetype from = 0)
{
    appendNumber32(bytes, crc32c::of(QByteArrayView(bytes).sliced(from)));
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
    // bytes > records * record, by dividing: a length taken from a journal
    // may be any number, and the product could overflow.
    const auto past = [](qint64 bytes, qint64 records, qint64 record) {
        return bytes / record > records || (bytes / record == records && bytes % record != 0);
    };
    const qint64 pth = length(checked.lengths, Member::Pth);
    checked.document = pth / path_format::kLength + 1;
    const qint64 info = recordLength(Member::Dnf);
    const qint64 infoNow = length(now.lengths, Member::Dnf);
    // The path record goes where the last whole one ends, over a partial
    // one; the information file ends at the document's record, or where it
    // ended before when that is further.
    const bool more = past(length(now.lengths, Member::Pth), checked.document, path_format::kLength)
        || (infoNow > length(checked.lengths, Member::Dnf) && past(infoNow, checked.document, info))
        || grown(Member::Wrd) > kMostKeywordsPerAdd * recordLength(Member::Wrd)
        || grown(Member::Dta) > kMostKeywordsPerAdd * recordLength(Member::Dta);
    if (more)
        return damaged(QStringLiteral("its lengths would take more than one document off the database"));
    checked.gapFrom = length(checked.lengths, Member::Dnf);
    const qint64 belowDocument = infoNow / info >= checked.document - 1 ? (checked.document - 1) * info : infoNow;
    checked.gapTo = std::max(checked.gapFrom, belowDocument);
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

SealRead readSeal(QByteArrayView journal, const Layout &layout, qsizetype at)
{
    SealRead read;
    read.seal.sequence = number32At(journal, at);
    read.seal.count = number32At(journal, at + 4);
    read.seal.bytes = numberAt(journal, at + 8);
    read.seal.entriesChecksum = number32At(journal, at + 8 + kNumber);
    const qsizetype sum = at + 8 + kNumber + kChecksum;
    read.whole = read.seal.sequence > 0 && sealAt(layout, read.seal.sequence) == at
        && number32At(journal, sum) == crc32c::of(journal.sliced(at, sum - at));
    return read;
}

// Where an entry ends when one starts at `at` and is whole (its head, its
// bytes and its checksum there before end); 0 when it is not.
qsizetype wholeEntryEnd(QByteArrayView journal, qsizetype at, qsizetype end)
{
    if (end - at < kEntryHead)
        return 0;
    const qint64 bytes = numberAt(journal, at + 1 + kNumber);
    if (bytes < 1 || bytes > kLongestRecord || end - at - kEntryHead - kChecksum < bytes)
        return 0;
    const qsizetype sum = at + kEntryHead + qsizetype(bytes);
    if (number32At(journal, sum) != crc32c::of(journal.sliced(at, sum - at)))
        return 0;
    return sum + kChecksum;
}

// Takes the whole entry at `at`, ending at `next`, once it shows it keeps a
// record an add could have written over, once.
Status takeEntry(QByteArrayView journal, qsizetype at, qsizetype next, bool sealed, CheckedJournal &checked,
    QSet<QPair<int, qint64>> &seen)
{
    const int member = journal[at];
    const qint64 offset = numberAt(journal, at + 1);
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
    checked.kept.append({ m, offset, journal.sliced(at + kEntryHead, bytes), sealed });
    return Status::ok();
}

// Every entry the last whole seal covers must be there whole: the add wrote
// over their records once the seal was on the disk. The whole entries after
// them are taken too: a seal a power loss tore leaves the entries it was
// about to cover whole and their records not yet written over, and putting
// back the old bytes of a record that still holds them changes nothing.
Status readSealedEntries(QByteArrayView journal, const Layout &layout, CheckedJournal &checked)
{
    const SealRead first = readSeal(journal, layout, layout.firstSeal);
    const SealRead second = readSeal(journal, layout, layout.firstSeal + kSealLength);
    if (!first.whole && !second.whole)
        return damaged(QStringLiteral("neither of its seals is whole"));
    const JournalSeal seal = !second.whole || (first.whole && first.seal.sequence > second.seal.sequence)
        ? first.seal
        : second.seal;
    if (seal.bytes < 0 || seal.bytes > journal.size() - layout.entries
        || crc32c::of(journal.sliced(layout.entries, seal.bytes)) != seal.entriesChecksum)
        return damaged(QStringLiteral("the records it says it kept are not there whole"));

    QSet<QPair<int, qint64>> seen;
    const qsizetype sealed = layout.entries + seal.bytes;
    qsizetype at = layout.entries;
    while (at < sealed) {
        const qsizetype next = wholeEntryEnd(journal, at, sealed);
        if (next == 0)
            return damaged(QStringLiteral("a kept record it sealed is not whole"));
        if (Status taken = takeEntry(journal, at, next, true, checked, seen); !taken)
            return taken;
        at = next;
    }
    if (checked.kept.size() != qsizetype(seal.count))
        return damaged(QStringLiteral("it keeps another number of records than its seal says"));
    for (qsizetype next = 0; (next = wholeEntryEnd(journal, at, journal.size())) != 0; at = next)
        if (Status taken = takeEntry(journal, at, next, false, checked, seen); !taken)
            return taken;
    return Status::ok();
}

// Whether the number at offset is wanted (or, with below, in [wanted,
// below)); a zero matches too where zeros count: a record the add had not
// finished writing when a power loss came may read as zeros.
bool numberIs(QByteArrayView record, qsizetype offset, bool zerosCount, qint64 wanted, qint64 below = 0)
{
    double value = 0;
    if (!coding::getDouble(record, offset, &value))
        return false;
    return (zerosCount && value == 0)
        || (below == 0 ? value == double(wanted) : value >= double(wanted) && value < double(below));
}

} // namespace

AddStates AddStates::drawn(const StampFile &stamp)
{
    const DatabaseStamp &before = stamp.now;
    const DatabaseStamp during { before.install, before.writes + 1, randomStampNumber() };
    DatabaseStamp done = during;
    while (done.id == during.id)
        done.id = randomStampNumber();
    return { before, during, done, stamp.idAt(during.writes) };
}

JournalFate journalFate(const AddStates &states, const DatabaseStamp &now)
{
    if (!now.exists() || !states.before.exists())
        return JournalFate::Foreign;
    if (now == states.before || now == states.during)
        return JournalFate::Undo;
    if (now == states.done)
        return JournalFate::Finished;
    return JournalFate::Foreign;
}

bool AppendedByTheAdd::named(Member member, QByteArrayView record, bool zerosCount) const
{
    switch (member) {
    case Member::Dta:
        return numberIs(record, posting_format::kDocumentNumber, zerosCount, document);
    case Member::Wrd:
        return numberIs(record, word_format::kFirstPosting, zerosCount, firstPosting, pastPostings);
    case Member::Pth:
        return numberIs(record, path_format::kDocumentNumber, zerosCount, document);
    default:
        return false;
    }
}

bool AppendedByTheAdd::relinked(Member member, QByteArrayView old, QByteArrayView now) const
{
    const qsizetype record = recordLength(member);
    if (old.size() != record || now.size() != record)
        return false;
    // The same bytes but where the add may write them.
    const auto sameBut = [&](std::initializer_list<std::pair<qsizetype, qsizetype>> fields) {
        qsizetype from = 0;
        for (const auto &[at, width] : fields) {
            if (old.sliced(from, at - from) != now.sliced(from, at - from))
                return false;
            from = at + width;
        }
        return old.sliced(from) == now.sliced(from);
    };
    switch (member) {
    case Member::Wrd:
        return sameBut({ { word_format::kFirstPosting, 8 } }) && named(member, now, false);
    case Member::Dta: {
        qint16 last = 0;
        return sameBut({ { posting_format::kNextPosting, 8 }, { posting_format::kIsLast, 2 } })
            && coding::getInt16(now, posting_format::kIsLast, &last) && last == 0
            && numberIs(now, posting_format::kNextPosting, false, firstPosting, pastPostings);
    }
    case Member::Dnf:
        return numberIs(now, document_info_format::kDocumentNumber, false, document);
    default:
        return false;
    }
}

QByteArray journalHeader(const AddStates &states, const MemberLengths &before)
{
    QByteArray header = kMagic.toByteArray();
    appendNumber(header, qint64(states.before.install));
    appendNumber(header, qint64(states.before.writes));
    for (const DatabaseStamp &state : { states.before, states.during, states.done })
        appendNumber(header, qint64(state.id));
    appendNumber(header, qint64(states.replaced));
    for (Member member : kJournalled)
        appendNumber(header, length(before, member));
    putChecksum(header);
    header += encodeSeal({ 1, 0, 0, crc32c::of({}) });
    header += QByteArray(kSealLength, '\0');
    return header;
}

QByteArray journalEntry(Member member, qint64 offset, QByteArrayView old)
{
    QByteArray entry(1, char(member));
    appendNumber(entry, offset);
    appendNumber(entry, old.size());
    entry += old;
    putChecksum(entry);
    return entry;
}

qint64 sealOffset(quint32 sequence)
{
    return sealAt(kLayout, sequence);
}

QByteArray encodeSeal(const JournalSeal &seal)
{
    QByteArray bytes;
    appendNumber32(bytes, seal.sequence);
    appendNumber32(bytes, seal.count);
    appendNumber(bytes, seal.bytes);
    appendNumber32(bytes, seal.entriesChecksum);
    putChecksum(bytes);
    return bytes;
}

qint64 journalEntriesOffset()
{
    return kLayout.entries;
}

qint64 mostJournalBytes()
{
    const auto entry = [](qsizetype bytes) { return kEntryHead + bytes + kChecksum; };
    qint64 most = kLayout.entries + entry(recordLength(Member::Dnf))
        + kMostKeywordsPerAdd * entry(std::max(recordLength(Member::Wrd), recordLength(Member::Dta)));
    for (Member member : kJournalled)
        most += entry(recordLength(member) - 1);
    return most;
}

namespace {

// The form of a journal and its states, once its header is whole.
struct ReadHeader {
    Layout layout;
    AddStates states;
    MemberLengths lengths {};
};

Result<ReadHeader> readHeader(QByteArrayView journal)
{
    ReadHeader read;
    if (journal.startsWith(kMagic))
        read.layout = kLayout;
    else if (journal.startsWith(kFourthForm))
        read.layout = kFourthLayout;
    else
        return damaged(std::any_of(std::begin(kEarlierForms), std::end(kEarlierForms),
                           [&](QByteArrayView form) { return journal.startsWith(form); })
                ? QStringLiteral("it was written by an earlier version of Qiv, whose journals cannot show that "
                                 "they are whole and were written for this database")
                : QStringLiteral("it is not an add journal"));
    if (journal.size() > mostJournalBytes())
        return damaged(QStringLiteral("it is longer than the journal of one document's add can be"));
    const Layout &layout = read.layout;
    if (journal.size() < layout.entries)
        return damaged(QStringLiteral("it ends inside its header"));
    if (number32At(journal, layout.checksum) != crc32c::of(journal.first(layout.checksum)))
        return damaged(QStringLiteral("its header is not whole"));
    const quint64 install = quint64(numberAt(journal, kMagic.size()));
    const quint64 writes = quint64(numberAt(journal, kMagic.size() + kNumber));
    const auto id = [&](qsizetype i) {
        return i < layout.ids ? quint64(numberAt(journal, kMagic.size() + (2 + i) * kNumber)) : 0;
    };
    read.states.before = { install, writes, id(0) };
    read.states.during = { install, writes + 1, id(1) };
    // The fourth form's add left no state of its own when it finished.
    read.states.done = layout.ids > 0 ? DatabaseStamp { install, writes + 1, id(2) } : DatabaseStamp {};
    read.states.replaced = id(3);
    for (std::size_t i = 0; i < kJournalledCount; ++i)
        read.lengths[i] = numberAt(journal, layout.lengths + qsizetype(i) * kNumber);
    return read;
}

} // namespace

Result<AddStates> journalStates(QByteArrayView journal)
{
    const Result<ReadHeader> header = readHeader(journal);
    if (!header)
        return header.status();
    return header.value().states;
}

Result<CheckedJournal> checkAddJournal(QByteArrayView journal, const JournalledDatabase &now)
{
    const Result<ReadHeader> header = readHeader(journal);
    if (!header)
        return header.status();
    CheckedJournal checked;
    checked.states = header.value().states;
    checked.lengths = header.value().lengths;
    if (journalFate(checked.states, now.stamp) != JournalFate::Undo)
        return damaged(QStringLiteral("it was written for another state of the database than the one there now"));
    if (Status lengths = checkLengths(now, checked); !lengths)
        return lengths;
    if (Status entries = readSealedEntries(journal, header.value().layout, checked); !entries)
        return entries;
    return checked;
}

qint64 cutRecordsOffset(const CheckedJournal &checked, Member member)
{
    const qsizetype record = recordLength(member);
    return length(checked.lengths, member) / record * record;
}

Status checkCutRecords(const CheckedJournal &checked, const std::array<QByteArray, kJournalledCount> &tails,
    const std::array<QByteArray, kJournalledCount> &lastKept)
{
    const qint64 firstPosting = cutRecordsOffset(checked, Member::Dta) / posting_format::kLength + 1;
    const AppendedByTheAdd add { checked.document, firstPosting, firstPosting + kMostKeywordsPerAdd };
    for (Member member : kJournalled) {
        const QByteArray &tail = tails[std::size_t(member)];
        const qsizetype record = recordLength(member);
        const qint64 first = cutRecordsOffset(checked, member) / record + 1;
        for (qsizetype at = 0; at + record <= tail.size(); at += record) {
            const QByteArrayView bytes = QByteArrayView(tail).sliced(at, record);
            const qint64 n = first + at / record;
            // An information record is the add's own to cut unless it is
            // the document's and names another.
            const bool ours = member == Member::Dnf
                ? n != checked.document || numberIs(bytes, document_info_format::kDocumentNumber, true, n)
                : add.named(member, bytes, true);
            if (!ours)
                return damaged(QStringLiteral("it would cut off record %1 of the .%2 file, which the add did not "
                                              "write")
                                   .arg(n)
                                   .arg(extension(member)));
        }
        // A header whose length takes in a record the add appended would
        // leave that record behind: a posting of the document, a word whose
        // chain starts among the add's postings, or its path record.
        const QByteArray &kept = lastKept[std::size_t(member)];
        if (kept.size() == record && add.named(member, kept, false))
            return damaged(QStringLiteral("it would keep record %1 of the .%2 file, which the add wrote")
                               .arg(first - 1)
                               .arg(extension(member)));
    }
    return Status::ok();
}

} // namespace qiv::dbfiles
