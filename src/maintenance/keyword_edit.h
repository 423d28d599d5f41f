// The keywords of a database's word index: the editor's list, removing and changing one.
#pragma once

#include "database/database_identity.h"
#include "platform/status.h"

#include <QList>
#include <QString>

namespace qiv::maintenance {

struct KeywordEntry {
    QString text;
    qint64 record = 0; // the word record it was read from
    bool operator==(const KeywordEntry &) const = default;
};

// Which letters may begin a listed keyword, and how it is written.
enum class KeywordListing {
    Opening, // Latin letters only; the word in lower case
    AfterRemoval, // Latin or Hebrew letters; the word as stored
};

// The cleaned words of the .wrd file, in record order, that are longer than
// two characters, begin with a letter of the listing, and whose upper-case
// form occurs nowhere in the block list text (a part of a longer listed word
// counts too); none for a database without the file. Why, when the
// database or the file cannot be opened or read.
Result<QList<KeywordEntry>> ListEditableKeywords(
    const QString &db, const QString &blackListWords, KeywordListing listing);

// The record of a keyword as the editor's entry names it: the entry's own
// record while its cleaned word still equals the text (letter case aside,
// since the opening list shows words in lower case), else the first record
// whose cleaned word equals the trimmed text; 0 when none, and when the
// keyword file cannot be read, which failure then says.
qint64 LocateKeyword(const QString &db, const QString &text, qint64 entryRecord = 0, Status *failure = nullptr);

struct KeywordChange {
    enum class Outcome { Done, NotFound, NameTaken };
    Outcome outcome = Outcome::Done;
    qint64 record = 0;
};

// Both edits find and write nothing once the database is no longer the one
// the editor's list was read from (listed; Stale).

// Blanks the Word field of the keyword's record; its word number and first
// posting are left as they are, so its posting chain stays whole.
Result<KeywordChange> RemoveKeyword(
    const QString &db, const DatabaseIdentity &listed, const QString &text, qint64 entryRecord = 0);

// Writes the new text, as typed and cut to the field, into the Word field of
// the old keyword's record alone. A new text that is already the word of
// another record is refused: lookups take the first record of a word, so one
// of the two documents lists would be lost to every search. An empty new
// text blanks the word as a removal does.
Result<KeywordChange> ChangeKeyword(const QString &db, const DatabaseIdentity &listed, const QString &oldText,
    const QString &newText, qint64 entryRecord = 0);

} // namespace qiv::maintenance
