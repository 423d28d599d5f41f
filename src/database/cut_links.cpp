// Looking for a link, outside an add's own records, that leads into what its undo would cut away.
#include "database/cut_links.h"

#include "database/add_journal_judge.h"
#include "database/coding.h"
#include "database/database_files.h"
#include "database/posting_format.h"
#include "database/word_format.h"

#include <algorithm>

namespace qiv::dbfiles {
namespace {

// Records read at a time: a scan of every kept record in large blocks.
constexpr qint64 kRecordsARead = 2048;

// One kind of link to look for: the member holding it, where in each record its double sits, and
// the words that name it in the message.
struct LinkField {
    Member member;
    qsizetype offset; // of the record number the link holds
    const char *what;
};

} // namespace

// Gathers the byte offset of every record the journal wrote, one set per member; a record written
// twice counts once, and the other overload does the rest.
Result<QString> linkIntoTheCut(const AddJournalContent &journal, const JournalledMembers &members)
{
    WrittenOffsets written;
    for (const WrittenRecord &record : journal.records)
        written[std::size_t(record.member)].insert(record.offset);
    return linkIntoTheCut(journal.before, written, members);
}

// Counts are whole postings, so a partial record at the end counts for nothing: with records of
// length L, a length of 10L + 3 is 10 postings.
Result<QString> linkIntoTheCut(const MemberLengths &before, const WrittenOffsets &written, const JournalledMembers &members)
{
    const qint64 posting = recordLength(Member::Dta);
    const qint64 oldPostings = before[std::size_t(Member::Dta)] / posting;
    const qint64 nowPostings = members.length(Member::Dta) / posting;
    if (nowPostings <= oldPostings)
        return QString(); // nothing past the old end to lead into
    // A link leads into the cut when it names a posting the add appended. With old 10 and now 15
    // postings, 11 to 15 count; 16 does not, and neither does a value that is not finite or
    // reaches 2^53, since that reads as record 0.
    const auto leadsIn = [&](QByteArrayView record, qsizetype at) {
        double value = 0;
        if (!coding::getDouble(record, at, &value))
            return false;
        const qint64 n = coding::recordNumberOf(value);
        return n > oldPostings && n <= nowPostings;
    };
    for (const LinkField &field : { LinkField { Member::Wrd, word_format::kFirstPosting, "first posting" },
             LinkField { Member::Dta, posting_format::kNextPosting, "next posting" } }) {
        const Member member = field.member;
        const qint64 length = recordLength(member);
        const QSet<qint64> &byTheAdd = written[std::size_t(member)];
        // Only records that are below the old end and still there now are scanned, rounded down to
        // whole records. Those past the old end are cut by the undo anyway.
        const qint64 kept = std::min(before[std::size_t(member)], members.length(member)) / length * length;
        // Read in blocks of up to 2048 records, the last block shorter.
        for (qint64 from = 0; from < kept; from += kRecordsARead * length) {
            const Result<QByteArray> block = members.read(member, from, std::min(kRecordsARead * length, kept - from));
            if (!block)
                return block.status();
            const QByteArrayView bytes(block.value());
            for (qint64 at = 0; at + length <= bytes.size(); at += length) {
                // The journal's offsets are from the file's start, so the block's start is added
                // back.
                if (byTheAdd.contains(from + at))
                    continue;
                const QByteArrayView record = bytes.sliced(at, length);
                qint16 last = 0;
                if (member == Member::Dta && coding::getInt16(record, posting_format::kIsLast, &last)
                    && last == posting_format::kLastFlag)
                    continue; // a chain's last posting leads nowhere
                // The record is given counting from 1.
                if (leadsIn(record, field.offset))
                    return QStringLiteral("record %1 of its .%2 file, which the add did not write, has a %3 "
                                          "past where the .dta file ended before the add")
                        .arg((from + at) / length + 1)
                        .arg(canonicalExtension(member), QLatin1StringView(field.what));
            }
        }
    }
    // Empty when no kept link leads past the old end.
    return QString();
}

} // namespace qiv::dbfiles
