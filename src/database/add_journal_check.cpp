// An add journal read back: its header, its kept records and every check before it is obeyed.
#include "database/add_journal_check.h"

#include "database/document_info_format.h"
#include "database/path_format.h"
#include "database/posting_format.h"
#include "database/word_format.h"

#include <QtEndian>

namespace qiv::dbfiles {
namespace {

// Version 1 named no files; a journal left by it is still taken back when its
// lengths and records pass.
constexpr QByteArrayView kMagicV1 = "QIVADD1\n";
constexpr QByteArrayView kMagic = "QIVADD2\n";
constexpr qsizetype kEntryHead = 1 + 8 + 8;
constexpr qsizetype kRecordLength[4]
    = { path_format::kLength, document_info_format::kLength, word_format::kLength, posting_format::kLength };

qint64 number(QByteArrayView bytes, qsizetype at)
{
    return qFromLittleEndian<qint64>(bytes.data() + at);
}

void putNumber(QByteArray &bytes, qint64 value)
{
    char raw[8];
    qToLittleEndian<qint64>(value, raw);
    bytes.append(raw, 8);
}

QString extension(int i)
{
    return canonicalExtension(kJournalled[i]);
}

Status damaged(const QString &why)
{
    return Status::corruption(why);
}

} // namespace

QByteArray journalHeader(const JournalledFiles &before)
{
    QByteArray header = kMagic.toByteArray();
    for (const FileIdentity &file : before) {
        putNumber(header, file.exists() ? file.size : 0);
        putNumber(header, qint64(file.device));
        putNumber(header, qint64(file.inode));
    }
    return header;
}

QByteArray journalEntry(int member, qint64 offset, QByteArrayView old)
{
    QByteArray entry(1, char(member));
    putNumber(entry, offset);
    putNumber(entry, old.size());
    entry += old;
    return entry;
}

Result<CheckedJournal> checkAddJournal(QByteArrayView journal, const JournalledFiles &now)
{
    const bool named = journal.startsWith(kMagic);
    if (!named && !journal.startsWith(kMagicV1))
        return damaged(QStringLiteral("it is not an add journal"));
    const qsizetype perMember = named ? 24 : 8;
    const qsizetype headerEnd = kMagic.size() + 4 * perMember;
    if (journal.size() < headerEnd)
        return damaged(QStringLiteral("it ends inside its header"));

    CheckedJournal checked;
    for (int i = 0; i < 4; ++i) {
        const qsizetype at = kMagic.size() + i * perMember;
        const qint64 length = number(journal, at);
        if (named) {
            const FileIdentity was { quint64(number(journal, at + 8)), quint64(number(journal, at + 16)) };
            if (was.exists() && !was.sameFile(now[i]))
                return damaged(QStringLiteral("it was written for another .%1 file than the database has now "
                                              "(the database was replaced since)")
                                   .arg(extension(i)));
            if (!was.exists() && length != 0)
                return damaged(QStringLiteral("it gives a length to a .%1 file that was not there").arg(extension(i)));
        }
        if (length < 0 || length > (now[i].exists() ? now[i].size : 0))
            return damaged(QStringLiteral("it gives the .%1 file a length of %2 bytes, more than the %3 it has")
                               .arg(extension(i))
                               .arg(length)
                               .arg(now[i].size));
        checked.lengths[i] = length;
    }
    // One document adds one path record, and its information record at the
    // document's number: a journal that would take more off is not an add's.
    const qint64 pathGrowth = now[0].size - checked.lengths[0];
    const qint64 document = checked.lengths[0] / kRecordLength[0] + 1;
    const qint64 infoEnd = qMax(checked.lengths[1], document * kRecordLength[1]);
    if (pathGrowth > kRecordLength[0] || now[1].size > infoEnd)
        return damaged(QStringLiteral("its lengths would take more than one document off the database"));

    for (qsizetype at = headerEnd; at < journal.size();) {
        // A kill while an entry was appended leaves it cut short, and only the
        // last: its record had not been written over yet.
        if (journal.size() - at < kEntryHead)
            break;
        const int member = journal[at];
        const qint64 offset = number(journal, at + 1);
        const qint64 length = number(journal, at + 9);
        if (member < 0 || member > 3)
            return damaged(QStringLiteral("a kept record names no member"));
        const qsizetype record = kRecordLength[member];
        if (length < 1 || length > record || offset < 0 || offset % record != 0 || offset + length > checked.lengths[member])
            return damaged(QStringLiteral("a kept record of the .%1 file is not one of its records before the add")
                               .arg(extension(member)));
        if (journal.size() - at - kEntryHead < length)
            break;
        checked.kept.append({ member, offset, journal.sliced(at + kEntryHead, length) });
        at += kEntryHead + length;
    }
    return checked;
}

} // namespace qiv::dbfiles
