// The related keywords of many queries over one database, every document's stored keyword list read once.
#pragma once

#include "platform/status.h"
#include "text_engine/joined_keywords.h"

#include <QMutex>
#include <QString>

#include <memory>
#include <vector>

namespace qiv {

class LookupFiles;

// GetRelatedKeywords for the hundreds of queries the categoriser asks of one
// database: the stored keyword lists are read and cut into words when the
// index is made, and each query tallies its documents' words without joining
// their lists. The database must not change while the index is used.
class RelatedKeywordIndex {
public:
    // An IoError when the information file cannot be read.
    static Result<std::shared_ptr<const RelatedKeywordIndex>> make(const QString &db, const QString &blackListWords);

    // What GetRelatedKeywords(db, query, blackListWords) gives, or an IoError
    // when the database's files cannot be read. Safe on several threads at once.
    Result<QString> related(const QString &query) const;

    RelatedKeywordIndex(const QString &db, const QString &blackListWords);
    ~RelatedKeywordIndex();

private:
    std::unique_ptr<LookupFiles> openedFiles() const;

    QString m_db;
    JoinedKeywords m_lists;
    // Opened files kept for the queries to come, one set per query under way:
    // a category phase asks thousands of queries on a few threads, and
    // opening four files for each cost more than many of the queries.
    mutable QMutex m_idleLock;
    mutable std::vector<std::unique_ptr<LookupFiles>> m_idle;
};

} // namespace qiv
