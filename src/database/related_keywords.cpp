// Related keywords, a database's main keywords and the keyword connection of two words.
#include "database/related_keywords.h"

#include "connections/keyword_chain_job.h"
#include "database/app_state.h"
#include "database/boolean_search.h"
#include "database/coding.h"
#include "database/database_files.h"
#include "database/document_info_format.h"
#include "database/word_lookup.h"
#include "text_engine/keyword_extraction.h"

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
// order; an IoError when the information file cannot be opened or read.
Result<QString> joinedKeywords(const QString &db, const QList<WordHit> &hits, QStringView ending = {})
{
    if (hits.isEmpty())
        return QString();
    RecordFile dnf = dbfiles::recordFile(db, Member::Dnf);
    if (Status opened = dnf.open(); !opened)
        return opened;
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

} // namespace

Result<QString> GetRelatedKeywords(const QString &db, const QString &query, const QString &blackListWords)
{
    Status failure;
    const QList<WordHit> hits = query.contains(u' ') ? booleanSearchHits(db, query, {}, -1, &failure)
                                                     : lookupWordHits(db, query, {}, -1, &failure);
    if (!failure)
        return failure;
    Result<QString> text = joinedKeywords(db, hits);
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
        RecordFile pth = dbfiles::recordFile(db, Member::Pth);
        RecordFile dnf = dbfiles::recordFile(db, Member::Dnf);
        if (Status opened = pth.open(); !opened)
            return opened;
        if (Status opened = dnf.open(); !opened)
            return opened;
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
    Status read;
    const QList<WordHit> hits = lookupWordHits(db, word, filter, -1, &read);
    if (!read) {
        if (failure)
            *failure = read;
        return {};
    }
    return joinedKeywords(db, hits, u"|").valueOr({}, failure);
}

QString DescribeConnection(const QString &word1, const QString &word2, const AppState &state)
{
    return KeywordChainJob(word1, word2, state).run();
}

} // namespace mdlStrings
} // namespace qiv
