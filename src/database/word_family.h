// Word families: the keywords of one stem, and the documents of the members the user ticked.
#pragma once

#include "database/app_state.h"
#include "database/search_filter.h"
#include "database/word_lookup.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace qiv {

// The documents of the selected keywords: for each item k of the keyword
// numbers whose mask item k is exactly "1" (a missing mask item selects
// nothing), in order, that keyword's documents in chain order that pass the
// filter, each document once. Every added document counts, over all
// keywords; a keyword's walk stops when the count reaches maxCount (a whole
// number of at least 1), and the keywords after it are walked in full. A
// number that is no keyword record adds nothing. With cut given, *cut tells
// whether the walk the maximum stopped left out a document it would have
// added. When the database cannot be opened or a read of it fails, the
// list is empty, never a part of the answer, and failure, when given, says
// why.
QList<WordHit> documentsForWords(const QString &db, const QList<qint64> &keywordNumbers, const QStringList &mask,
    const SearchFilter &filter, double maxCount, Status *failure = nullptr, bool *cut = nullptr);

namespace mdlStrings {

// The record numbers ("n|" each, in word-file order) of the keywords that
// IsSameStem puts in one family with the trimmed word. Unless inner is set,
// when the shortest member (the first of equally short ones) is not the word
// itself (compared in lower case), the shortest member's family (inner) is
// added and repeated numbers are dropped: at most two steps wide. Empty when
// db or word is empty; blanked keywords are never members. Empty too when
// the keyword file cannot be read, which failure then says.
QString FindWordFamily(const QString &db, const QString &word, bool inner = false,
    const QStringList &wordPrefixes = mainMdl::PrefixTable(), Status *failure = nullptr);

// documentsForWords over "|"-ended lists (the text after the last "|" is not
// an item; each number read by the leading-number rule), as a hit list.
QString ListDocumentsForWords(const QString &db, const QString &keywordNumbers, const QString &mask, double categoryId,
    double sourceId, double dateFrom, double dateTo, double maxCount, Status *failure = nullptr);

} // namespace mdlStrings

} // namespace qiv
