// The add journal's bytes written and read back, with the checks of its own shape.
#include "database/add_journal_format.h"

#include "database/companion_file.h"

#include "database/database_files.h"
#include "database/path_record.h"
#include "database/posting_record.h"
#include "database/word_record.h"
#include "platform/crc32c.h"

#include <QSet>

#include <algorithm>

namespace qiv::dbfiles {
namespace {

constexpr QByteArrayView kMagic = "QIVADD6\n";
constexpr qsizetype kNumber = 8;
constexpr qsizetype kSmall = 4;
constexpr qsizetype kLengths = kMagic.size() + 6 * kNumber;
constexpr qsizetype kRecordCount = kLengths + 2 * qsizetype(kJournalledCount) * kNumber;
constexpr qsizetype kRecords = kRecordCount + kSmall;
constexpr qsizetype kRecordHead = 1 + kNumber + 2 * kSmall;

// The records one add writes at most: its path and information records, and
// for each keyword a posting it appends and a word record it appends or a
// word or posting record it writes over.
constexpr qsizetype kMostRecords = 2 + 2 * kMostKeywordsPerAdd;


Status damaged(const QString &why)
{
    return Status::corruption(why);
}

qint64 length(const MemberLengths &lengths, Member member)
{
    return lengths[std::size_t(member)];
}

QString extensionOf(Member member)
{
    return canonicalExtension(member);
}

// The lengths grow as one add can make them: each member at most to the end
// of the records it writes, the path file by one record, the posting and
// word files by one record for each keyword.
Status checkLengths(const AddJournalContent &content)
{
    for (Member member : kJournalled) {
        const qint64 before = length(content.before, member);
        const qint64 after = length(content.after, member);
        qint64 end = before;
        for (const WrittenRecord &record : content.records)
            if (record.member == member)
                end = std::max(end, record.offset + record.written.size());
        if (end != after)
            return damaged(QStringLiteral("the records it names end the .%1 file at %2 bytes, not at %3")
                               .arg(extensionOf(member))
                               .arg(end)
                               .arg(after));
    }
    const auto appended = [&](Member member) {
        return (length(content.after, member) - length(content.before, member)) / recordLength(member);
    };
    if (appended(Member::Pth) > 1 || appended(Member::Dta) > kMostKeywordsPerAdd
        || appended(Member::Wrd) > kMostKeywordsPerAdd)
        return damaged(QStringLiteral("its lengths grow by more than one document's records"));
    return Status::ok();
}

} // namespace

AppendedByTheAdd appendedBy(const AddJournalContent &content)
{
    const qint64 document = content.before[std::size_t(Member::Pth)] / recordLength(Member::Pth) + 1;
    const qint64 firstPosting = content.before[std::size_t(Member::Dta)] / recordLength(Member::Dta) + 1;
    return { document, firstPosting, firstPosting + kMostKeywordsPerAdd };
}

namespace {

// Lengths that an add could have: none below zero, none that shrinks.
Status checkLengthsGrow(const AddJournalContent &content)
{
    for (Member member : kJournalled) {
        const qint64 before = length(content.before, member);
        const qint64 after = length(content.after, member);
        if (before < 0 || after < before)
            return damaged(QStringLiteral("it gives the .%1 file a length of %2 bytes before the add and %3 after it")
                               .arg(extensionOf(member))
                               .arg(before)
                               .arg(after));
    }
    return Status::ok();
}

// A record the add writes over was there before it, and the add changes
// only where its chain leads: a word record's first posting, or the next
// posting of the one its new posting follows, either now one of the
// postings the add appends. A journal whose old bytes say otherwise would
// have the undo write them back.
bool relinksOnly(const AddJournalContent &content, const WrittenRecord &record)
{
    const AppendedByTheAdd add = appendedBy(content);
    const auto linksToTheAdd = [&](double posting) {
        return posting >= double(add.firstPosting) && posting < double(add.pastPostings);
    };
    if (record.member == Member::Wrd) {
        WordRecord was;
        WordRecord now;
        return was.decodeFrom(record.old) && now.decodeFrom(record.written) && was.WordNumber == now.WordNumber
            && was.Word == now.Word && linksToTheAdd(now.FirstPosting);
    }
    if (record.member == Member::Dta) {
        PostingRecord was;
        PostingRecord now;
        return was.decodeFrom(record.old) && now.decodeFrom(record.written) && was.WordNumber == now.WordNumber
            && was.Count == now.Count && was.DocumentNumber == now.DocumentNumber && !now.isLast()
            && linksToTheAdd(now.NextPosting);
    }
    return true;
}

// Every posting the add appends is led to by a record the add writes: its
// word's record, or the posting before it in its chain. A journal that left
// the one that leads to it out would have the undo cut the posting and keep
// a chain that leads past the end.
Status checkLeadsToEachPosting(const AddJournalContent &content)
{
    QSet<double> led;
    for (const WrittenRecord &record : content.records) {
        if (record.member == Member::Wrd) {
            WordRecord word;
            if (word.decodeFrom(record.written))
                led.insert(word.FirstPosting);
        } else if (record.member == Member::Dta) {
            PostingRecord posting;
            if (posting.decodeFrom(record.written) && !posting.isLast())
                led.insert(posting.NextPosting);
        }
    }
    for (const WrittenRecord &record : content.records)
        if (record.member == Member::Dta && record.old.size() < PostingRecord::kLength
            && !led.contains(double(record.offset / PostingRecord::kLength + 1)))
            return damaged(QStringLiteral("no record it writes leads to the posting it appends as record %1 of the "
                                          ".dta file")
                               .arg(record.offset / PostingRecord::kLength + 1));
    return Status::ok();
}

// Each record is whole, on its member's records and inside its length after
// the add, with the old bytes the member had there by its old length; the
// path record where the path file ended and the information record at the
// document's number, once each.
Status checkRecords(const AddJournalContent &content)
{
    QSet<QPair<int, qint64>> seen;
    const qint64 pathAt = length(content.before, Member::Pth) / recordLength(Member::Pth) * recordLength(Member::Pth);
    const qint64 document = pathAt / recordLength(Member::Pth) + 1;
    int paths = 0;
    int infos = 0;
    for (const WrittenRecord &record : content.records) {
        const qint64 size = recordLength(record.member);
        const qint64 before = length(content.before, record.member);
        if (record.offset < 0 || record.offset % size != 0 || record.offset > length(content.after, record.member) - size
            || record.written.size() != size)
            return damaged(QStringLiteral("a record of the .%1 file it names is not one of its records")
                               .arg(extensionOf(record.member)));
        if (record.old.size() != std::clamp<qint64>(before - record.offset, 0, size))
            return damaged(QStringLiteral("a record of the .%1 file it names does not keep the bytes the file had "
                                          "there before the add")
                               .arg(extensionOf(record.member)));
        if (record.old.size() == size && !relinksOnly(content, record))
            return damaged(QStringLiteral("a record of the .%1 file it writes over changes more than where its chain "
                                          "leads")
                               .arg(extensionOf(record.member)));
        if (seen.contains({ int(record.member), record.offset }))
            return damaged(QStringLiteral("it names a record of the .%1 file twice").arg(extensionOf(record.member)));
        seen.insert({ int(record.member), record.offset });
        if (record.member == Member::Pth && (record.offset != pathAt || paths++ > 0))
            return damaged(QStringLiteral("it writes a path record other than the new document's"));
        if (record.member == Member::Dnf && (record.offset != (document - 1) * size || infos++ > 0))
            return damaged(QStringLiteral("it writes an information record other than the new document's"));
        // What the add appends is its own: a posting or path of its
        // document, a word whose chain starts among its postings.
        if (record.old.size() < size && record.member != Member::Dnf
            && !appendedBy(content).named(record.member, record.written, false))
            return damaged(QStringLiteral("a record it appends to the .%1 file is not the new document's")
                               .arg(extensionOf(record.member)));
    }
    if (paths != 1 || infos != 1)
        return damaged(QStringLiteral("it does not write the new document's path and information records"));
    return checkLeadsToEachPosting(content);
}

} // namespace

QString AddJournalContent::document() const
{
    for (const WrittenRecord &record : records) {
        PathRecord path;
        if (record.member == Member::Pth && path.decodeFrom(record.written))
            return path.Path.trimmed();
    }
    return {};
}

QByteArray encodeAddJournal(const AddJournalContent &content)
{
    QByteArray bytes = kMagic.toByteArray();
    const AddStates &states = content.states;
    appendNumber(bytes, qint64(states.before.install));
    appendNumber(bytes, qint64(states.before.writes));
    for (const DatabaseStamp &state : { states.before, states.during, states.done })
        appendNumber(bytes, qint64(state.id));
    appendNumber(bytes, qint64(states.replaced));
    for (const MemberLengths *lengths : { &content.before, &content.after })
        for (Member member : kJournalled)
            appendNumber(bytes, length(*lengths, member));
    appendNumber32(bytes, quint32(content.records.size()));
    for (const WrittenRecord &record : content.records) {
        bytes.append(char(record.member));
        appendNumber(bytes, record.offset);
        appendNumber32(bytes, quint32(record.old.size()));
        appendNumber32(bytes, quint32(record.written.size()));
        bytes += record.old;
        bytes += record.written;
    }
    appendNumber32(bytes, crc32c::of(bytes));
    return bytes;
}

bool isAddJournal(QByteArrayView journal)
{
    return journal.startsWith(kMagic);
}

qint64 mostAddJournalBytes()
{
    const qint64 longest = recordLength(Member::Dnf);
    // The path and information records, each with whole old bytes at most,
    // and two records of a keyword each with old and new bytes.
    const qint64 keyword = 2 * (kRecordHead + 2 * std::max(recordLength(Member::Wrd), recordLength(Member::Dta)));
    return kRecords + 2 * (kRecordHead + 2 * longest) + kMostKeywordsPerAdd * keyword + kSmall;
}

Result<AddJournalContent> decodeAddJournal(QByteArrayView journal)
{
    if (!isAddJournal(journal))
        return damaged(QStringLiteral("it is not an add journal"));
    if (journal.size() > mostAddJournalBytes())
        return damaged(QStringLiteral("it is longer than the journal of one document's add can be"));
    if (journal.size() < kRecords + kSmall || number32At(journal, journal.size() - kSmall) != crc32c::of(journal.chopped(kSmall)))
        return damaged(QStringLiteral("it is not whole"));
    AddJournalContent content;
    const quint64 install = quint64(numberAt(journal, kMagic.size()));
    const quint64 writes = quint64(numberAt(journal, kMagic.size() + kNumber));
    const auto id = [&](int i) { return quint64(numberAt(journal, kMagic.size() + (2 + i) * kNumber)); };
    content.states = { { install, writes, id(0) }, { install, writes + 1, id(1) }, { install, writes + 1, id(2) },
        id(3) };
    for (std::size_t i = 0; i < kJournalledCount; ++i) {
        content.before[i] = numberAt(journal, kLengths + qsizetype(i) * kNumber);
        content.after[i] = numberAt(journal, kLengths + qsizetype(kJournalledCount + i) * kNumber);
    }
    const quint32 count = number32At(journal, kRecordCount);
    if (count > kMostRecords)
        return damaged(QStringLiteral("it names more records than one document's add writes"));
    const qsizetype end = journal.size() - kSmall;
    qsizetype next = kRecords;
    for (quint32 i = 0; i < count; ++i) {
        if (end - next < kRecordHead)
            return damaged(QStringLiteral("it ends inside a record"));
        const int member = journal[next];
        const qint64 offset = numberAt(journal, next + 1);
        const qint64 old = number32At(journal, next + 1 + kNumber);
        const qint64 written = number32At(journal, next + 1 + kNumber + kSmall);
        next += kRecordHead;
        if (member < 0 || member >= int(kJournalledCount) || old > end - next || written > end - next - old)
            return damaged(QStringLiteral("a record it names is not whole"));
        content.records.append({ kJournalled[member], offset, journal.sliced(next, old).toByteArray(),
            journal.sliced(next + old, written).toByteArray() });
        next += old + written;
    }
    if (next != end)
        return damaged(QStringLiteral("it holds more than its records"));
    if (Status grown = checkLengthsGrow(content); !grown)
        return grown;
    if (Status shaped = checkRecords(content); !shaped)
        return shaped;
    if (Status grown = checkLengths(content); !grown)
        return grown;
    return content;
}

} // namespace qiv::dbfiles
