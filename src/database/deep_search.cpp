// The deep scan job: one path record and one document per step.
#include "database/deep_search.h"

#include "database/coding.h"
#include "database/database_files.h"
#include "database/document_text.h"
#include "database/filtered_chain.h"
#include "database/path_format.h"
#include "platform/regular_file.h"
#include "platform/vb.h"

namespace qiv {
namespace {

// Path records are read in runs of this many (64 KiB).
constexpr qint64 kPathReadAhead = 248;

// A text file up to this size is read whole for its bytes to decide; a
// larger one is read in pieces.
constexpr qint64 kWholeFileBytes = mainMdl::DocumentByteCap;

} // namespace

DeepSearchJob::DeepSearchJob(const QString &db, const QString &query, const AppState &state, const SearchFilter &filter)
    : m_state(state)
    , m_filter(filter)
    , m_query(query)
    , m_matcher(m_query)
    , m_pth(dbfiles::recordFile(db, dbfiles::Member::Pth))
    , m_dnf(dbfiles::recordFile(db, dbfiles::Member::Dnf))
{
    if (db.isEmpty() || m_query.isEmpty() || !m_pth.open().isOk())
        return;
    if (m_filter.isActive() && !m_dnf.open().isOk())
        return;
    m_pth.setReadAhead(kPathReadAhead);
    m_count = m_pth.recordCount();
}

bool DeepSearchJob::step()
{
    if (m_stopped || m_next > m_count)
        return false;
    const qint64 n = m_next++;
    if (m_progress)
        m_progress(n);
    QString path;
    if (coding::getTrimmedText(m_pth.fetch(n), path_format::kPath, path_format::kPathWidth, &path) && !path.isEmpty()
        && documentMatches(n, path))
        m_hits.append({ n, path });
    return m_next <= m_count && !m_stopped;
}

QString DeepSearchJob::run()
{
    while (step()) { }
    return hitList();
}

bool DeepSearchJob::documentMatches(qint64 document, const QString &path)
{
    if (!documentPassesFilter(m_dnf, document, m_filter))
        return false;
    if (mainMdl::IsTextFileKind(path))
        return textFileMatches(path);
    const KeepWaiting keepWaiting = [this] { return !m_stopped && keepGoing(m_keepWaiting); };
    return m_query.matches(vb::LCase(mainMdl::GetDocumentTextByType(path, m_state, keepWaiting)));
}

bool DeepSearchJob::textFileMatches(const QString &path)
{
    if (m_matcher.usable()) {
        qint64 size = 0;
        const regularfile::Descriptor file { regularfile::open(path, &size) };
        if (file.fd < 0)
            return false; // no text
        if (size <= kWholeFileBytes) {
            const auto verdict = m_matcher.matchAsRead(m_bytes, qsizetype(size),
                [fd = file.fd](char *to, qsizetype n) { return regularfile::readFully(fd, to, n); });
            switch (verdict) {
            case DeepByteMatcher::Verdict::Match:
                return true;
            case DeepByteMatcher::Verdict::NoMatch:
            case DeepByteMatcher::Verdict::ReadFailed:
                return false;
            case DeepByteMatcher::Verdict::NeedText:
                break;
            }
        }
    }
    DeepQuery::Presence present = m_query.noTerms();
    return m_pieces.findTerms(path, m_query, present) && m_query.holds(present);
}

QString mdlStrings::SearchPathRecords(const QString &db, const QString &query, const AppState &state,
    const SearchFilter &filter, const DeepSearchJob::Progress &progress, const KeepWaiting &keepWaiting)
{
    DeepSearchJob job(db, query, state, filter);
    job.setProgress(progress);
    job.setKeepWaiting(keepWaiting);
    return job.run();
}

} // namespace qiv
