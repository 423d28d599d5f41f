// The single-word lookup and the posting-chain listings of one keyword.
#pragma once

#include "database/search_filter.h"
#include "platform/status.h"

#include <QList>
#include <QString>

namespace qiv {

struct LookupFiles;

// One document of a hit list: its number and its trimmed path.
struct WordHit {
    qint64 documentNumber = 0;
    QString path;
    bool operator==(const WordHit &) const = default;
};

// The hits of LookupWord as a list: the keyword's documents in posting-chain
// order that pass the filter, each document once, at most maxCount of them
// when maxCount is a whole number of at least 1 (-1, 0 or a fraction: all).
// A word that ends in "es" or "s" and finds nothing is retried shorter while
// it is longer than 2 characters; the retries return every matching document.
// A posting whose document has no path record gives no hit. With cut given,
// *cut tells whether the maximum left out a document that would have been
// listed (the walk goes on to the next such document to know it).
// When the database cannot be opened (OpenedDatabase) or a read of
// it fails, the list is empty, never a part of the answer, and failure says
// why: a caller that must tell "no hits" from "could not read" passes one.
QList<WordHit> lookupWordHits(const QString &db, const QString &word, const SearchFilter &filter, double maxCount,
    Status *failure = nullptr, bool *cut = nullptr);
// The same over files already opened together, for a lookup that is one step
// of a longer one; an IoError when a read failed.
Result<QList<WordHit>> lookupWordHits(
    LookupFiles &files, const QString &word, const SearchFilter &filter, double maxCount, bool *cut = nullptr);

// The hit list as a ListString: "path;number|" per hit.
QString hitListText(const QList<WordHit> &hits);

namespace mdlStrings {

// The hit list of the documents that hold word (see lookupWordHits); empty
// when db or word is empty, or nothing passes. wordIndex is always empty in
// the system and is not used. Empty too when the database cannot be read,
// which failure then says.
QString LookupWord(const QString &db, const QString &word, double categoryId, double sourceId, double dateFrom,
    double dateTo, const QString &wordIndex, double maxCount, Status *failure = nullptr);

// The paths of the documents that hold word, each followed by "|" (the keys
// of LookupWord's hit list, no maximum); empty, and failure set, when the
// database cannot be read.
QString GetWordDocuments(const QString &db, const QString &word, double categoryId, double sourceId, double dateFrom,
    double dateTo, Status *failure = nullptr);

// For the first keyword record whose trimmed, lower-cased Word equals the
// trimmed, lower-cased word: the Count of each posting in chain order
// (GetWordPostings) or each posting's own record number in .dta
// (GetWordPostingList), each followed by "|"; "" when the keyword is not
// there, and when the files cannot be read, which failure then says.
QString GetWordPostings(const QString &db, const QString &word, Status *failure = nullptr);
QString GetWordPostingList(const QString &db, const QString &word, Status *failure = nullptr);

} // namespace mdlStrings

} // namespace qiv
