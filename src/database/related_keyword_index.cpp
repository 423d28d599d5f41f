// Reading every stored keyword list once, and the related keywords of each query from them.
#include "database/related_keyword_index.h"

#include "database/boolean_search.h"
#include "database/database_files.h"
#include "database/filtered_chain.h"
#include "database/related_keywords.h"
#include "database/word_lookup.h"

namespace qiv {

RelatedKeywordIndex::RelatedKeywordIndex(const QString &db, const QString &blackListWords)
    : m_db(db)
    , m_lists(blackListWords)
{
}

Result<std::shared_ptr<const RelatedKeywordIndex>> RelatedKeywordIndex::make(
    const QString &db, const QString &blackListWords)
{
    auto index = std::make_shared<RelatedKeywordIndex>(db, blackListWords);
    if (db.isEmpty())
        return std::shared_ptr<const RelatedKeywordIndex>(std::move(index));
    RecordFile dnf = dbfiles::recordFile(db, dbfiles::Member::Dnf);
    if (Status opened = dnf.open(); !opened)
        return opened;
    Status read = dnf.scan(1, [&](qint64, QByteArrayView record) {
        QString list = storedKeywordsOf(record);
        list.replace(u'|', u' ');
        index->m_lists.add(list);
        return true;
    });
    if (!read)
        return read;
    return std::shared_ptr<const RelatedKeywordIndex>(std::move(index));
}

Result<QString> RelatedKeywordIndex::related(const QString &query) const
{
    QList<qint64> documents;
    if (!m_db.isEmpty()) {
        LookupFiles files(m_db);
        files.readsPaths = false;
        if (Status opened = files.open(); !opened)
            return Status::ioError(QStringLiteral("Cannot read the keywords of %1: %2").arg(m_db, opened.message()));
        const QList<WordHit> hits = query.contains(u' ') ? booleanSearchHits(files, query, {}, -1)
                                                         : lookupWordHits(files, query, {}, -1);
        documents.reserve(hits.size());
        for (const WordHit &hit : hits)
            documents.append(hit.documentNumber - 1);
    }
    return m_lists.extract(documents);
}

} // namespace qiv
