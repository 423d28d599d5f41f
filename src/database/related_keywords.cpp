// Related keywords, a database's main keywords and the keyword connection of two words.
#include "database/related_keywords.h"

#include "connections/keyword_chain_job.h"
#include "database/app_state.h"
#include "database/boolean_search.h"
#include "database/coding.h"
#include "database/database_files.h"
#include "database/document_info_format.h"
#include "database/filtered_chain.h"
#include "database/opened_database.h"
#include "database/word_lookup.h"
#include "platform/vb.h"
#include "text_engine/boolean_query.h"
#include "text_engine/keyword_extraction.h"

#include <functional>

namespace qiv {

QString storedKeywordsOf(QByteArrayView record)
{
    namespace dnfFormat = document_info_format;
    QString keywords;
    if (!coding::getTrimmedText(record, dnfFormat::kKeywords, dnfFormat::kKeywordsWidth, &keywords))
        return {};
    keywords.remove(QChar(0));
    return keywords;
}

namespace mdlStrings {
namespace {

using dbfiles::Member;

// The stored keyword lists of the documents, each followed by ending, in
// order; an IoError when the information file cannot be read.
Result<QString> joinedKeywords(RecordFile &dnf, const QList<WordHit> &hits, QStringView ending = {})
{
    QString text;
    for (const WordHit &hit : hits) {
        const QByteArrayView record = dnf.fetch(hit.documentNumber);
        if (record.isEmpty() && !dnf.readStatus())
            return dnf.readStatus();
        text += storedKeywordsOf(record);
        text += ending;
    }
    return text;
}

// The documents of the lookup and their stored keyword lists, each followed
// by ending, from one opening of the database: never the documents of one
// database and the lists of another.
Result<QString> keywordsOfLookup(
    const QString &db, const std::function<Result<QList<WordHit>>(LookupFiles &)> &lookup, QStringView ending = {})
{
    if (db.isEmpty())
        return QString();
    LookupFiles files(db);
    if (Status opened = files.open(); !opened)
        return opened;
    const Result<QList<WordHit>> hits = lookup(files);
    if (!hits)
        return hits.status();
    return joinedKeywords(files.dnf, hits.value(), ending);
}

} // namespace

Result<QString> GetRelatedKeywords(const QString &db, const QString &query, const QString &blackListWords)
{
    // A query of no words finds nothing, whatever the database.
    if (vb::Trim(query).isEmpty() || (query.contains(u' ') && parseBooleanQuery(query).first.isEmpty()))
        return ExtractKeywords(QString(), blackListWords);
    Result<QString> text = keywordsOfLookup(db, [&](LookupFiles &files) {
        return query.contains(u' ') ? booleanSearchHits(files, query, {}, -1) : lookupWordHits(files, query, {}, -1);
    });
    if (!text)
        return text;
    text.value().replace(u'|', u' ');
    return ExtractKeywords(text.value(), blackListWords);
}

QString GetDocumentKeywords(const QString &db, const QString &blackListWords)
{
    return DocumentKeywordsOf(db, blackListWords).valueOr(ExtractKeywords2(QString(), 30, blackListWords));
}

Result<QString> DocumentKeywordsOf(const QString &db, const QString &blackListWords)
{
    QString text;
    if (!db.isEmpty()) {
        const OpenedDatabase opened(db);
        Result<RecordFile> paths = opened.read(Member::Pth);
        if (!paths)
            return paths.status();
        Result<RecordFile> info = opened.read(Member::Dnf);
        if (!info)
            return info.status();
        RecordFile &pth = paths.value();
        RecordFile &dnf = info.value();
        const qint64 documents = pth.recordCount();
        Status read = dnf.scan(1, [&](qint64 n, QByteArrayView record) {
            if (n > documents)
                return false;
            text += storedKeywordsOf(record);
            return true;
        });
        if (!read)
            return read;
    }
    text.replace(u'|', u' ');
    return ExtractKeywords2(text, 30, blackListWords);
}

QString GetWordDocumentInfo(const QString &db, const QString &word, const SearchFilter &filter, Status *failure)
{
    if (vb::Trim(word).isEmpty())
        return {};
    return keywordsOfLookup(
        db, [&](LookupFiles &files) { return lookupWordHits(files, word, filter, -1); }, u"|")
        .valueOr({}, failure);
}

QString DescribeConnection(const QString &word1, const QString &word2, const AppState &state)
{
    return KeywordChainJob(word1, word2, state).run();
}

} // namespace mdlStrings
} // namespace qiv
