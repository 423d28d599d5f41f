// The boolean lookup: keywords joined by AND, OR and NOT over one database.
#pragma once

#include "database/search_filter.h"
#include "database/word_lookup.h"

#include <QList>
#include <QString>

namespace qiv {

// The query is read in operator form (mdlStrings::NormalizeBooleanQuery, after
// empty words are dropped): a first word, then pairs of AND, OR or NOT and a
// word. The first word gives all its documents (lookupWordHits, no maximum;
// while it finds nothing and is longer than 2 characters, a final "ES" or
// else "S", in any case, is dropped and it is looked up again). Each pair
// then combines its word's documents that pass the filter with the result:
//  - AND keeps the result's documents that the word holds, in the order of
//    the word's posting chain;
//  - OR adds the word's documents the result lacks, after the result's own;
//  - NOT cuts the word's documents out of the result.
// A pair that finds nothing is tried again without a final "ES" or else "S"
// while its word is longer than 2 characters. An OR or NOT pair whose word
// has no document that passes the filter leaves the result as it was.
// Documents are matched by number. The documents that AND and OR steps add
// are counted over the whole query; the walk of a pair stops when that count
// reaches maxCount (a whole number of at least 1; otherwise no maximum); NOT
// takes no part in the maximum. With cut given, *cut tells whether a walk
// stopped by the maximum left out a document it would have added.
// When the database cannot be opened or a read of it fails, the list is
// empty, never a part of the answer, and failure, when given, says why.
QList<WordHit> booleanSearchHits(const QString &db, const QString &query, const SearchFilter &filter, double maxCount,
    Status *failure = nullptr, bool *cut = nullptr);
// The same on a database's files already opened (LookupFiles::open); an
// IoError when a read failed.
Result<QList<WordHit>> booleanSearchHits(
    LookupFiles &files, const QString &query, const SearchFilter &filter, double maxCount, bool *cut = nullptr);

namespace mdlStrings {

// booleanSearchHits as a hit list ("path;number|" per document); empty when
// db or the query is empty, and when the database cannot be read, which
// failure then says. wordIndex is always empty and not used.
QString BooleanSearch(const QString &db, const QString &query, double categoryId, double sourceId, double dateFrom,
    double dateTo, const QString &wordIndex, double maxCount, Status *failure = nullptr);

} // namespace mdlStrings

} // namespace qiv
