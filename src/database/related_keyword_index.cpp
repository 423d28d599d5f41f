// Reading every stored keyword list once, and the related keywords of each query from them.
#include "database/related_keyword_index.h"

#include "database/boolean_search.h"
#include "database/database_files.h"
#include "database/filtered_chain.h"
#include "database/related_keywords.h"
#include "database/word_lookup.h"

namespace qiv {

// The block list goes to the keyword lists at once; the lists themselves are added only by make().
RelatedKeywordIndex::RelatedKeywordIndex(const QString &db, const QString &blackListWords)
    : m_db(db)
    , m_lists(blackListWords)
{
}

Result<std::shared_ptr<const RelatedKeywordIndex>> RelatedKeywordIndex::make(
    const QString &db, const QString &blackListWords)
{
    auto index = std::make_shared<RelatedKeywordIndex>(db, blackListWords);
    // With no database the index holds no lists, and related() then extracts from no documents at
    // all.
    if (db.isEmpty())
        return std::shared_ptr<const RelatedKeywordIndex>(std::move(index));
    const OpenedDatabase database(db);
    Result<RecordFile> opened = database.read(dbfiles::Member::Dnf);
    if (!opened)
        return opened.status();
    // Records are added in file order from record 1, so the list of document n sits at position n
    // - 1 in m_lists.
    Status read = opened.value().scan(1, [&](qint64, QByteArrayView record) {
        QString list = storedKeywordsOf(record);
        list.replace(u'|', u' ');
        index->m_lists.add(list);
        return true;
    });
    // A failed scan gives its status and no index, never one built from part of the file.
    if (!read)
        return read;
    return std::shared_ptr<const RelatedKeywordIndex>(std::move(index));
}

RelatedKeywordIndex::~RelatedKeywordIndex() = default;

std::unique_ptr<LookupFiles> RelatedKeywordIndex::openedFiles() const
{
    // Hands out an idle set under the lock, or nullptr so that the caller opens a new one; a set
    // is held by one query at a time.
    const QMutexLocker lock(&m_idleLock);
    if (m_idle.empty())
        return nullptr;
    std::unique_ptr<LookupFiles> files = std::move(m_idle.back());
    m_idle.pop_back();
    return files;
}

Result<QString> RelatedKeywordIndex::related(const QString &query) const
{
    QList<qint64> documents;
    if (!m_db.isEmpty()) {
        std::unique_ptr<LookupFiles> files = openedFiles();
        if (!files) {
            files = std::make_unique<LookupFiles>(m_db);
            files->readsPaths = false;
            // readsPaths is set before open() so that the opening follows it.
            if (Status opened = files->open(); !opened)
                return Status::ioError(
                    QStringLiteral("Cannot read the keywords of %1: %2").arg(m_db, opened.message()));
        }
        // As in GetRelatedKeywords: a query with a blank goes to the boolean search, any other to
        // the word lookup, with no filter and no maximum.
        const Result<QList<WordHit>> hits
            = query.contains(u' ') ? booleanSearchHits(*files, query, {}, -1) : lookupWordHits(*files, query, {}, -1);
        // Files that failed a read are not kept: they would fail every query after.
        if (!hits)
            return hits.status();
        documents.reserve(hits.value().size());
        for (const WordHit &hit : hits.value())
            documents.append(hit.documentNumber - 1);
        const QMutexLocker lock(&m_idleLock);
        // Only sets that answered a query come back, so the pool grows to the most queries that
        // were ever under way at once.
        m_idle.push_back(std::move(files));
    }
    return m_lists.extract(documents);
}

} // namespace qiv
