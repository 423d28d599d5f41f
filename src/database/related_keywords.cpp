// Related keywords, a database's main keywords and the keyword connection of two words.
#include "database/related_keywords.h"

#include "database/app_state.h"
#include "database/boolean_search.h"
#include "database/coding.h"
#include "database/database_files.h"
#include "database/document_info_format.h"
#include "database/word_lookup.h"
#include "platform/vb.h"
#include "text_engine/keyword_extraction.h"
#include "text_engine/list_strings.h"

namespace qiv::mdlStrings {
namespace {

using dbfiles::Member;

// The trimmed Keywords field of a document's information record. A record
// that was never written reads as nothing rather than as characters of code
// 0, which are no keywords.
QString storedKeywords(QByteArrayView record)
{
    namespace dnfFormat = document_info_format;
    QString keywords;
    if (!coding::getTrimmedText(record, dnfFormat::kKeywords, dnfFormat::kKeywordsWidth, &keywords))
        return {};
    keywords.remove(QChar(0));
    return keywords;
}

// The stored keyword lists of the documents, joined in order.
QString joinedKeywords(const QString &db, const QList<WordHit> &hits)
{
    RecordFile dnf = dbfiles::recordFile(db, Member::Dnf);
    if (hits.isEmpty() || !dnf.open().isOk())
        return {};
    QString text;
    for (const WordHit &hit : hits)
        text += storedKeywords(dnf.fetch(hit.documentNumber));
    return text;
}

// The items of a list other than empty ones, each once.
QString nonEmptyUniqueItems(const QString &list)
{
    QString items;
    const QStringList pieces = vb::Split(list, u"|");
    for (qsizetype i = 0; i + 1 < pieces.size(); ++i)
        if (!pieces[i].isEmpty())
            items += pieces[i] + u'|';
    return mainMdl::UniqueListItems(items);
}

} // namespace

QString GetRelatedKeywords(const QString &db, const QString &query, const QString &blackListWords)
{
    const QList<WordHit> hits
        = query.contains(u' ') ? booleanSearchHits(db, query, {}, -1) : lookupWordHits(db, query, {}, -1);
    QString text = joinedKeywords(db, hits);
    text.replace(u'|', u' ');
    return ExtractKeywords(text, blackListWords);
}

QString GetDocumentKeywords(const QString &db, const QString &blackListWords)
{
    QString text;
    RecordFile pth = dbfiles::recordFile(db, Member::Pth);
    RecordFile dnf = dbfiles::recordFile(db, Member::Dnf);
    if (!db.isEmpty() && pth.open().isOk() && dnf.open().isOk()) {
        const qint64 documents = pth.recordCount();
        (void)dnf.scan(1, [&](qint64 n, QByteArrayView record) {
            if (n > documents)
                return false;
            text += storedKeywords(record);
            return true;
        });
    }
    text.replace(u'|', u' ');
    return ExtractKeywords2(text, 30, blackListWords);
}

QString GetWordDocumentInfo(const QString &db, const QString &word, const SearchFilter &filter)
{
    const QList<WordHit> hits = lookupWordHits(db, word, filter, -1);
    RecordFile dnf = dbfiles::recordFile(db, Member::Dnf);
    if (hits.isEmpty() || !dnf.open().isOk())
        return {};
    QString text;
    for (const WordHit &hit : hits)
        text += storedKeywords(dnf.fetch(hit.documentNumber)) + u'|';
    return text;
}

QString DescribeConnection(const QString &word1, const QString &word2, const AppState &state)
{
    const SearchFilter filter = searchFilterOf(state);
    // The empty items between documents are no keywords: counted, they would
    // make every pair of words share one.
    const QString first = nonEmptyUniqueItems(GetWordDocumentInfo(state.LoadedDatabasePath, word1, filter));
    const QString second = nonEmptyUniqueItems(GetWordDocumentInfo(state.LoadedDatabasePath, word2, filter));
    QString shared = CommonListItems(first, second);
    shared.replace(u'|', u',');
    return word1 + QStringLiteral("-->") + shared + QStringLiteral("<--") + word2;
}

} // namespace qiv::mdlStrings
