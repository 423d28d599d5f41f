// One resumable scan of the keyword file for several queries.
#include "database/word_finder.h"

#include "database/coding.h"
#include "database/word_format.h"

namespace qiv {

WordFinder::WordFinder(RecordFile &wrd, const WordMatcher &matcher)
    : m_wrd(wrd)
    , m_matcher(matcher)
{
}

WordFinder::Found WordFinder::find(int query)
{
    if (query < 0 || query >= m_matcher.queryCount())
        return {};
    if (m_found.size() < m_matcher.queryCount()) {
        // A query added after the scan began must see the records already
        // passed; earlier finds keep their first record.
        m_found.resize(m_matcher.queryCount());
        m_next = 1;
    }
    while (m_status && m_found[query].record == 0 && m_next <= m_wrd.recordCount()) {
        const qint64 start = m_next;
        m_next = m_wrd.recordCount() + 1;
        const Status read = m_wrd.scan(start, [&](qint64 n, QByteArrayView record) {
            const int q = m_matcher.match(record.sliced(word_format::kWord, word_format::kWordWidth));
            if (q >= 0 && m_found[q].record == 0) {
                Found &f = m_found[q];
                f.record = n;
                (void)coding::getDouble(record, word_format::kFirstPosting, &f.firstPosting);
                if (q == query) {
                    m_next = n + 1;
                    return false;
                }
            }
            return true;
        });
        if (!read) {
            m_status = read;
            break;
        }
    }
    return m_found[query];
}

} // namespace qiv
