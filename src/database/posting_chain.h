// PostingChain: THE walk along a keyword's posting chain; every chain walk uses it, and it always ends.
#pragma once

#include "database/posting_record.h"
#include "database/record_file.h"

#include <QSet>

#include <vector>

namespace qiv {

// Why a walk ended. Only LastFlag is the end of a sound chain.
enum class ChainEnd {
    Running, // the walk has not ended yet
    LastFlag, // after the posting whose IsLast is -1
    OutOfRange, // the next record number is not a whole number in 1..count (0, negative, past the end)
    Revisit, // the next record was visited already: a cycle
    StepLimit, // as many steps as the file has records
    ShortRead, // the record could not be read whole (the file shrank)
    ReadError, // the read failed: the walk says nothing of the chain, and the file's readStatus() says why
};

// Usage:
//   for (PostingChain chain(dta, word.FirstPosting); chain.next();)
//       use(chain.recordNumber(), chain.posting());
// dta is the open .dta file; the chain reads it through a read-ahead window,
// since a freshly built chain is one run of consecutive records.
class PostingChain {
public:
    PostingChain(RecordFile &dta, double firstPosting);

    // Moves to the next posting; false once the walk has ended.
    bool next();

    const PostingRecord &posting() const { return m_posting; }
    qint64 recordNumber() const { return m_record; }
    qint64 steps() const { return m_steps; }
    ChainEnd end() const { return m_end; }
    // The walk stopped for a reason other than the last-posting flag.
    bool damaged() const { return m_end != ChainEnd::Running && m_end != ChainEnd::LastFlag; }
    // Ok, or why the walk could not read its next posting: what it gave
    // so far is then not the whole chain, and no answer.
    Status readStatus() const { return m_end == ChainEnd::ReadError ? m_dta.readStatus() : Status::ok(); }

private:
    bool stop(ChainEnd why);
    bool visited(qint64 record);

    RecordFile &m_dta;
    double m_first;
    PostingRecord m_posting;
    qint64 m_record = 0;
    qint64 m_steps = 0;
    ChainEnd m_end = ChainEnd::Running;
    // While the walk climbs (a freshly built chain is one run of records)
    // the records it visited are a sorted list below the next one; the first
    // step down moves them into a set. A set from the start cost a walk of
    // thousands of postings an allocation every few steps.
    bool m_climbing = true;
    std::vector<qint64> m_climbed;
    QSet<qint64> m_visited;
};

// A short English name of the end, for reports ("last flag", "cycle", ...).
QString chainEndName(ChainEnd end);

} // namespace qiv
