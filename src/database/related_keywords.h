// Keywords from the stored keyword lists of documents: related keywords, a database's main keywords, connections.
#pragma once

#include "database/search_filter.h"
#include "platform/status.h"

#include <QByteArrayView>
#include <QString>

namespace qiv {
struct AppState;

// The trimmed Keywords field of a .DNF record; "" for a record that was never
// written (its characters of code 0 are no keywords) or a short read.
QString storedKeywordsOf(QByteArrayView dnfRecord);
} // namespace qiv

namespace qiv::mdlStrings {

// The keywords most common among the documents that hold the query (a query
// without a blank by LookupWord, one with a blank by BooleanSearch; no filter,
// no maximum): their stored keyword lists joined, each "|" made a blank, and
// passed through ExtractKeywords with the block list. "|word;count|...";
// "|" when no document holds the query or db is empty. An IoError when the
// database cannot be opened or read: a part of the documents would give
// other keywords, never fewer of the same.
Result<QString> GetRelatedKeywords(const QString &db, const QString &query, const QString &blackListWords);

// The main keywords of the whole database: the stored keyword lists of
// documents 1 to the last path record joined as above and passed through
// ExtractKeywords2 with at most 30 keywords. "|" for an empty db path.
QString GetDocumentKeywords(const QString &db, const QString &blackListWords);
// The same, or an IoError when the database's files cannot be read.
Result<QString> DocumentKeywordsOf(const QString &db, const QString &blackListWords);

// The stored keyword lists of the documents that hold word (LookupWord with
// the filter, no maximum), each followed by "|"; since a stored list ends in
// "|" itself, documents are separated by an empty item. A document without
// an information record adds an empty list. Empty when the database cannot
// be read, which failure then says.
QString GetWordDocumentInfo(
    const QString &db, const QString &word, const SearchFilter &filter, Status *failure = nullptr);

// word1, "-->", the keywords that the documents of word1 and of word2 in the
// loaded database share (each once, in the order CommonListItems gives them,
// each followed by ","), "<--" and word2. The documents are those that pass
// the application-wide filter, with no maximum. Nothing shared (or no
// database loaded): word1 + "--><--" + word2. This is KeywordChainJob
// (connections/keyword_chain_job.h) run to its end; windows run the job
// themselves to stay responsive over many documents.
QString DescribeConnection(const QString &word1, const QString &word2, const AppState &state);

} // namespace qiv::mdlStrings
