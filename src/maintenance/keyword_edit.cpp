// Listing, removing and changing keywords.
#include "maintenance/keyword_edit.h"

#include "database/coding.h"
#include "database/database_files.h"
#include "database/opened_database.h"
#include "database/record_readers.h"
#include "database/word_format.h"
#include "database/word_record.h"
#include "maintenance/record_edit.h"
#include "platform/vb.h"
#include "text_engine/block_list.h"
#include "text_engine/string_helpers.h"

namespace qiv::maintenance {
namespace {

// A Word field that cannot be read gives an empty string. listed() rejects it because it is too
// short, and LocateKeyword finds it matching no text.
QString cleanedWordOf(QByteArrayView record)
{
    QString word;
    if (!coding::getTrimmedText(record, word_format::kWord, word_format::kWordWidth, &word))
        return {};
    return mdlStrings::CleanedKeyword(word);
}

// For example, "ab" is never listed and "abc" is listed if it is not blocked. A word starting with
// a Hebrew letter is listed only in the AfterRemoval listing.
bool listed(const QString &w, const BlockList &blocked, KeywordListing listing)
{
    if (w.size() <= 2 || blocked.holdsAsText(w))
        return false;
    const QString first = w.left(1);
    return mdlStrings::IsLatinLetter(first)
        || (listing == KeywordListing::AfterRemoval && mdlStrings::IsHebrewLetter(first));
}

// Rewrites only the Word field of record n through EditRecord, which checks the listed identity.
// putText fits the text to the field width, and an empty word blanks the field.
Result<KeywordChange> writeWord(const QString &db, const DatabaseIdentity &listed, qint64 n, const QString &word)
{
    Status s = EditRecord(db, listed, dbfiles::Member::Wrd, n,
        [&](QByteArray &record) { coding::putText(record, word_format::kWord, word_format::kWordWidth, word); });
    if (!s.isOk())
        return s;
    return KeywordChange { KeywordChange::Outcome::Done, n };
}

} // namespace

Result<QList<KeywordEntry>> ListEditableKeywords(
    const QString &db, const QString &blackListWords, KeywordListing listing)
{
    QList<KeywordEntry> entries;
    const BlockList blocked(blackListWords);
    // The database is opened here without a listed identity, so listing does no staleness check.
    const OpenedDatabase database(db);
    Result<RecordFile> opened = database.read(dbfiles::Member::Wrd);
    if (!opened)
        return opened.status();
    RecordFile &wrd = opened.value();
    // The scan starts at record 1. The callback always returns true, so every record is visited,
    // and each entry keeps its record number for later edits.
    const Status scanned = wrd.scan(1, [&](qint64 n, QByteArrayView record) {
        const QString w = cleanedWordOf(record);
        if (listed(w, blocked, listing))
            entries.append({ listing == KeywordListing::Opening ? vb::LCase(w) : w, n });
        return true;
    });
    if (!scanned)
        return scanned;
    return entries;
}

qint64 LocateKeyword(const QString &db, const QString &text, qint64 entryRecord, Status *failure)
{
    if (entryRecord > 0) {
        Result<RecordFile> opened = OpenedDatabase(db).read(dbfiles::Member::Wrd);
        if (!opened) {
            if (failure)
                *failure = opened.status();
            return 0;
        }
        RecordFile &wrd = opened.value();
        // The text is brought to the form it would have once stored: trimmed, fitted to the field
        // width and trimmed again. A text too long for the field is therefore compared by its
        // stored cut.
        const QString wanted = vb::Trim(coding::fieldForm(vb::Trim(text), word_format::kWordWidth));
        const QByteArrayView record = wrd.fetch(entryRecord);
        // An empty record with a failed read status is a read failure. An empty record whose
        // status is fine falls through to the search by text.
        if (record.isEmpty() && !wrd.readStatus()) {
            if (failure)
                *failure = wrd.readStatus();
            return 0;
        }
        // The comparison ignores case because the opening list shows words in lower case.
        if (!record.isEmpty() && !wanted.isEmpty() && vb::LCase(cleanedWordOf(record)) == vb::LCase(wanted))
            return entryRecord;
    }
    return mdlStrings::FindWordRecord(db, text, failure);
}

Result<KeywordChange> RemoveKeyword(
    const QString &db, const DatabaseIdentity &listed, const QString &text, qint64 entryRecord)
{
    // The record found is the one written: no other program's write comes between.
    const OpenedDatabase lock(db, listed, OpenedDatabase::Lock::Writer);
    if (!lock)
        return lock.status();
    Status read;
    // The writer lock, which also checks the listed identity, is held through both the lookup and
    // the write.
    const qint64 n = LocateKeyword(db, text, entryRecord, &read);
    if (!read)
        return read;
    // Nothing is written when the keyword is not found.
    if (n == 0)
        return KeywordChange { KeywordChange::Outcome::NotFound, 0 };
    return writeWord(db, listed, n, QString());
}

Result<KeywordChange> ChangeKeyword(const QString &db, const DatabaseIdentity &listed, const QString &oldText,
    const QString &newText, qint64 entryRecord)
{
    const OpenedDatabase lock(db, listed, OpenedDatabase::Lock::Writer);
    if (!lock)
        return lock.status();
    Status read;
    const qint64 n = LocateKeyword(db, oldText, entryRecord, &read);
    if (!read)
        return read;
    if (n == 0)
        return KeywordChange { KeywordChange::Outcome::NotFound, 0 };
    // A name that could not be looked for may be taken: nothing is written.
    const qint64 taken = mdlStrings::FindWordRecord(db, mdlStrings::CleanedKeyword(vb::Trim(newText)), &read);
    if (!read)
        return read;
    // A new text whose lookup finds record n itself is let through. Only another record's word
    // refuses the change.
    if (taken != 0 && taken != n)
        return KeywordChange { KeywordChange::Outcome::NameTaken, taken };
    // The new text is written as typed, although the clash check above used its cleaned, trimmed
    // form.
    return writeWord(db, listed, n, newText);
}

} // namespace qiv::maintenance
