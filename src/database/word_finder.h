// WordFinder: the first keyword record matching each query, in one lazy scan of the .wrd file.
#pragma once

#include "database/record_file.h"
#include "database/word_matcher.h"

#include <QList>

namespace qiv {

// Keyword lookups read the word file from record 1 and take the first
// matching record. With several queries (a word and its shorter retries) one
// scan serves them all: the scan stops as soon as the asked-for query is
// found, and goes on from there when another query is asked for later.
class WordFinder {
public:
    struct Found {
        qint64 record = 0; // 0: no record matches
        double firstPosting = 0;
    };

    // wrd must be open; both must outlive the finder. Queries are best added
    // to the matcher before the first find (a later one restarts the scan).
    WordFinder(RecordFile &wrd, const WordMatcher &matcher);

    // The first record matching the query; none when no record matches, or
    // when the word file could not be read (status() then says why).
    Found find(int query);

    // Ok, or why the scan could not read the word file: from then on a find
    // that found nothing says nothing of the keywords.
    const Status &status() const { return m_status; }

private:
    RecordFile &m_wrd;
    const WordMatcher &m_matcher;
    QList<Found> m_found;
    qint64 m_next = 1;
    Status m_status;
};

} // namespace qiv
