// The deep scan job: one path record and one document per step.
#include "database/deep_search.h"

#include "database/coding.h"
#include "database/database_files.h"
#include "database/document_text.h"
#include "database/path_format.h"
#include "platform/vb.h"

namespace qiv {
namespace {

// Path records are read in runs of this many (64 KiB).
constexpr qint64 kPathReadAhead = 248;

} // namespace

DeepSearchJob::DeepSearchJob(const QString &db, const QString &query, const AppState &state)
    : m_state(state)
    , m_query(query)
    , m_matcher(m_query)
    , m_pth(dbfiles::recordFile(db, dbfiles::Member::Pth))
{
    if (db.isEmpty() || m_query.isEmpty() || !m_pth.open().isOk())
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
        && documentMatches(path))
        m_hits.append({ n, path });
    return m_next <= m_count && !m_stopped;
}

QString DeepSearchJob::run()
{
    while (step()) { }
    return hitList();
}

bool DeepSearchJob::documentMatches(const QString &path)
{
    if (m_matcher.usable() && mainMdl::IsTextFileKind(path)) {
        switch (m_reader.read(path, mainMdl::DocumentByteCap)) {
        case WholeFileReader::Outcome::Failed:
            return false; // no text
        case WholeFileReader::Outcome::TooLarge:
            break; // its first part, cut at a character, is decided on its text
        case WholeFileReader::Outcome::Read:
            switch (m_matcher.match(m_reader.data(), m_reader.size())) {
            case DeepByteMatcher::Verdict::Match:
                return true;
            case DeepByteMatcher::Verdict::NoMatch:
                return false;
            case DeepByteMatcher::Verdict::NeedText:
                break;
            }
            break;
        }
    }
    const KeepWaiting keepWaiting = [this] { return !m_stopped && keepGoing(m_keepWaiting); };
    return m_query.matches(vb::LCase(mainMdl::GetDocumentTextByType(path, m_state, keepWaiting)));
}

QString mdlStrings::SearchPathRecords(const QString &db, const QString &query, const AppState &state,
    const DeepSearchJob::Progress &progress, const KeepWaiting &keepWaiting)
{
    DeepSearchJob job(db, query, state);
    job.setProgress(progress);
    job.setKeepWaiting(keepWaiting);
    return job.run();
}

} // namespace qiv
