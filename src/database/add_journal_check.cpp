// An add journal read back: its header, its kept records and every check before it is obeyed.
#include "database/add_journal_check.h"

#include "database/document_info_format.h"
#include "database/path_format.h"
#include "database/posting_format.h"
#include "database/word_format.h"
#include "platform/crc32c.h"

#include <QtEndian>

#include <algorithm>

namespace qiv::dbfiles {
namespace {

// The second form has no checksums and no birth times: a journal left by it
// is still taken back when everything it can show passes. The first form
// named no files at all, so nothing shows which members it was written for.
constexpr QByteArrayView kMagicV1 = "QIVADD1\n";
constexpr QByteArrayView kMagicV2 = "QIVADD2\n";
constexpr QByteArrayView kMagic = "QIVADD3\n";
constexpr qsizetype kNumber = 8;
constexpr qsizetype kChecksum = 4;
constexpr qsizetype kEntryHead = 1 + 2 * kNumber;
constexpr qsizetype kRecordLength[4]
    = { path_format::kLength, document_info_format::kLength, word_format::kLength, posting_format::kLength };
constexpr qsizetype kLongestRecord = *std::max_element(std::begin(kRecordLength), std::end(kRecordLength));
constexpr int kPth = 0;
constexpr int kDnf = 1;
constexpr int kWrd = 2;
constexpr int kDta = 3;

// The information record of the document, and one word or posting record for
// each of its keywords.
constexpr qsizetype kMostEntries = 1 + kMostKeywordsPerAdd;

qint64 number(QByteArrayView bytes, qsizetype at)
{
    return qFromLittleEndian<qint64>(bytes.data() + at);
}

std::uint32_t checksumAt(QByteArrayView bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.data() + at);
}

void putNumber(QByteArray &bytes, qint64 value)
{
    char raw[kNumber];
    qToLittleEndian<qint64>(value, raw);
    bytes.append(raw, kNumber);
}

void putChecksum(QByteArray &bytes)
{
    char raw[kChecksum];
    qToLittleEndian<quint32>(crc32c::of(bytes), raw);
    bytes.append(raw, kChecksum);
}

QString extension(int i)
{
    return canonicalExtension(kJournalled[i]);
}

Status damaged(const QString &why)
{
    return Status::corruption(why);
}

struct Form {
    qsizetype perMember = 0;
    bool born = false; // the header gives each file's birth time
    bool checksums = false;
    qsizetype headerEnd() const { return kMagic.size() + 4 * perMember + (checksums ? kChecksum : 0); }
};

// What the header says of each member, checked against the member now.
Status checkHeader(QByteArrayView journal, const Form &form, const JournalledFiles &now, CheckedJournal &checked)
{
    for (int i = 0; i < 4; ++i) {
        const qsizetype at = kMagic.size() + i * form.perMember;
        const qint64 length = number(journal, at);
        FileIdentity was { quint64(number(journal, at + kNumber)), quint64(number(journal, at + 2 * kNumber)) };
        if (form.born)
            was.born = number(journal, at + 3 * kNumber);
        if (was.exists() && !was.sameFile(now[i]))
            return damaged(QStringLiteral("it was written for another .%1 file than the database has now "
                                          "(the database was replaced since)")
                               .arg(extension(i)));
        if (!was.exists() && length != 0)
            return damaged(QStringLiteral("it gives a length to a .%1 file that was not there").arg(extension(i)));
        if (length < 0 || length > (now[i].exists() ? now[i].size : 0))
            return damaged(QStringLiteral("it gives the .%1 file a length of %2 bytes, more than the %3 it has")
                               .arg(extension(i))
                               .arg(length)
                               .arg(now[i].size));
        checked.lengths[i] = length;
    }
    return Status::ok();
}

// One document adds one path record, its information record at the
// document's number, and a word and a posting record at most for each
// keyword: lengths that would take more off are not an add's.
Status checkGrowth(const JournalledFiles &now, CheckedJournal &checked)
{
    const qint64 *lengths = checked.lengths;
    const qint64 document = lengths[kPth] / kRecordLength[kPth] + 1;
    const qint64 infoEnd = std::max(lengths[kDnf], document * kRecordLength[kDnf]);
    const bool more = now[kPth].size - lengths[kPth] > kRecordLength[kPth] || now[kDnf].size > infoEnd
        || now[kWrd].size - lengths[kWrd] > kMostKeywordsPerAdd * kRecordLength[kWrd]
        || now[kDta].size - lengths[kDta] > kMostKeywordsPerAdd * kRecordLength[kDta];
    if (more)
        return damaged(QStringLiteral("its lengths would take more than one document off the database"));
    checked.gapFrom = lengths[kDnf];
    checked.gapTo = std::max(checked.gapFrom, std::min(now[kDnf].size, (document - 1) * kRecordLength[kDnf]));
    return Status::ok();
}

// Whether an entry's record is one the add could have written over: a whole
// record of the member before the add, and for the information file only the
// document's own record. Written so that no sum can overflow.
bool keepable(const CheckedJournal &checked, int member, qint64 offset, qint64 length)
{
    const qsizetype record = kRecordLength[member];
    if (length != record || offset < 0 || offset % record != 0 || offset > checked.lengths[member] - length)
        return false;
    return member != kDnf || offset / record == checked.lengths[kPth] / kRecordLength[kPth];
}

} // namespace

QByteArray journalHeader(const JournalledFiles &before)
{
    QByteArray header = kMagic.toByteArray();
    for (const FileIdentity &file : before) {
        putNumber(header, file.exists() ? file.size : 0);
        putNumber(header, qint64(file.device));
        putNumber(header, qint64(file.inode));
        putNumber(header, file.born);
    }
    putChecksum(header);
    return header;
}

QByteArray journalEntry(int member, qint64 offset, QByteArrayView old)
{
    QByteArray entry(1, char(member));
    putNumber(entry, offset);
    putNumber(entry, old.size());
    entry += old;
    putChecksum(entry);
    return entry;
}

qint64 mostJournalBytes()
{
    const Form form { 4 * kNumber, true, true };
    const qsizetype recordEntry = kEntryHead + std::max(kRecordLength[kWrd], kRecordLength[kDta]) + kChecksum;
    return form.headerEnd() + kEntryHead + kRecordLength[kDnf] + kChecksum + kMostKeywordsPerAdd * recordEntry;
}

Result<CheckedJournal> checkAddJournal(QByteArrayView journal, const JournalledFiles &now)
{
    Form form;
    if (journal.startsWith(kMagic))
        form = { 4 * kNumber, true, true };
    else if (journal.startsWith(kMagicV2))
        form = { 3 * kNumber, false, false };
    else if (journal.startsWith(kMagicV1))
        return damaged(QStringLiteral("it was written by an earlier version of Qiv that did not record which "
                                      "files it was written for, so its lengths alone cannot show it belongs "
                                      "to this database"));
    else
        return damaged(QStringLiteral("it is not an add journal"));
    if (journal.size() > mostJournalBytes())
        return damaged(QStringLiteral("it is longer than the journal of one document's add can be"));
    if (journal.size() < form.headerEnd())
        return damaged(QStringLiteral("it ends inside its header"));
    if (form.checksums && checksumAt(journal, form.headerEnd() - kChecksum)
            != crc32c::of(journal.first(form.headerEnd() - kChecksum)))
        return damaged(QStringLiteral("its header is not whole"));

    CheckedJournal checked;
    if (Status header = checkHeader(journal, form, now, checked); !header)
        return header;
    if (Status growth = checkGrowth(now, checked); !growth)
        return growth;

    for (qsizetype at = form.headerEnd(); at < journal.size();) {
        // A kill while an entry was appended leaves it cut short, and a power
        // loss may leave it torn; either way it is the last whole entry's
        // successor, and its record had not been written over yet.
        const qsizetype left = journal.size() - at;
        if (left < kEntryHead)
            break;
        const int member = journal[at];
        const qint64 offset = number(journal, at + 1);
        const qint64 length = number(journal, at + 1 + kNumber);
        if (form.checksums) {
            if (length < 1 || length > kLongestRecord || left < kEntryHead + length + kChecksum)
                break;
            const qsizetype end = at + kEntryHead + length;
            if (checksumAt(journal, end) != crc32c::of(journal.sliced(at, end - at)))
                break;
        }
        if (member < 0 || member > 3)
            return damaged(QStringLiteral("a kept record names no member"));
        if (!keepable(checked, member, offset, length))
            return damaged(QStringLiteral("a kept record of the .%1 file is not one of its records before the add")
                               .arg(extension(member)));
        if (left - kEntryHead < length)
            break;
        if (checked.kept.size() == kMostEntries)
            return damaged(QStringLiteral("it keeps more records than one document's add writes over"));
        checked.kept.append({ member, offset, journal.sliced(at + kEntryHead, length) });
        at += kEntryHead + length + (form.checksums ? kChecksum : 0);
    }
    return checked;
}

} // namespace qiv::dbfiles
