// The deep scan job: one path record and one document per step.
#include "database/deep_search.h"

#include "database/coding.h"
#include "database/database_files.h"
#include "database/document_checks.h"
#include "database/document_kind.h"
#include "database/document_text.h"
#include "database/filtered_chain.h"
#include "database/path_format.h"
#include "platform/fault_point.h"
#include "platform/regular_file.h"
#include "platform/vb.h"
#include "text_engine/string_helpers.h"

#include <QScopeGuard>

#include <algorithm>
#include <cerrno>

namespace qiv {
namespace {

// A text file up to this size is read whole for its bytes to decide; a
// larger one is read in pieces.
constexpr qint64 kWholeFileBytes = mainMdl::DocumentByteCap;

} // namespace

DeepSearchJob::DeepSearchJob(const QString &db, const QString &query, const AppState &state, const SearchFilter &filter)
    : m_state(state)
    , m_filter(filter)
    , m_query(query)
    , m_matcher(m_query)
    , m_pth(QString(), dbfiles::recordLength(dbfiles::Member::Pth))
    , m_dnf(QString(), dbfiles::recordLength(dbfiles::Member::Dnf))
{
    if (db.isEmpty() || m_query.isEmpty())
        return;
    m_opened = std::make_unique<OpenedDatabase>(db);
    const auto letGo = qScopeGuard([this] { m_opened->release(); });
    Result<RecordFile> pth = m_opened->read(dbfiles::Member::Pth);
    if (!pth) {
        m_status = pth.status();
        return;
    }
    m_pth = std::move(pth).value();
    if (m_filter.isActive()) {
        Result<RecordFile> dnf = m_opened->read(dbfiles::Member::Dnf);
        if (!dnf) {
            m_status = dnf.status();
            return;
        }
        m_dnf = std::move(dnf).value();
    }
    // A slice's records come in one read of each file.
    m_pth.setReadAhead(kSliceDocuments);
    m_dnf.setReadAhead(kSliceDocuments);
    m_count = m_pth.recordCount();
    // The first slice is read under the opening's own lock.
    if (m_count > 0)
        readSlice(1);
}

Result<QString> DeepSearchJob::documentOf(qint64 n)
{
    const qint64 at = n - m_sliceFirst;
    // A record that could not be read ends the scan where it comes.
    if (at == m_slice.size() && !m_sliceFailure)
        return m_sliceFailure;
    if (m_sliceOver || at < 0 || at >= m_slice.size() || m_sliceTime.hasExpired(kSliceMs)) {
        if (Status locked = m_opened->relock(); !locked)
            return locked;
        const auto letGo = qScopeGuard([this] { m_opened->release(); });
        readSlice(n);
        if (m_slice.isEmpty())
            return m_sliceFailure;
    }
    return m_slice[n - m_sliceFirst];
}

void DeepSearchJob::readSlice(qint64 n)
{
    m_sliceTime.start();
    m_slice.clear();
    m_sliceFirst = n;
    m_sliceFailure = Status::ok();
    m_sliceOver = false;
    const qint64 last = std::min(m_count, n + kSliceDocuments - 1);
    for (qint64 k = n; k <= last; ++k) {
        const QByteArrayView record = m_pth.fetch(k);
        if (record.isEmpty() && !m_pth.readStatus()) {
            m_sliceFailure = m_pth.readStatus();
            return;
        }
        QString path;
        if (!coding::getTrimmedText(record, path_format::kPath, path_format::kPathWidth, &path) || path.isEmpty()) {
            m_slice.append(QString());
            continue;
        }
        const Result<bool> passes = documentPassesFilter(m_dnf, k, m_filter);
        if (!passes) {
            m_sliceFailure = passes.status();
            return;
        }
        m_slice.append(passes.value() ? path : QString());
    }
}

Status DeepSearchJob::recheck()
{
    const Status same = m_opened->relock();
    if (same)
        m_opened->release();
    return same;
}

const DatabaseIdentity &DeepSearchJob::identity() const
{
    static const DatabaseIdentity none;
    return m_opened ? m_opened->identity() : none;
}

bool DeepSearchJob::fail(const Status &why)
{
    m_status = why;
    m_hits.clear();
    return false;
}

bool DeepSearchJob::step()
{
    if (m_stopped || !m_status || m_next > m_count)
        return false;
    const qint64 n = m_next++;
    if (m_progress)
        m_progress(n);
    const Result<QString> document = documentOf(n);
    if (!document)
        return fail(document.status());
    // The document itself is read with the database let go.
    if (const QString &path = document.value(); !path.isEmpty()) {
        const Result<bool> matches = documentMatches(path);
        if (!matches)
            m_unread.append(mainMdl::UnreadDocumentLine(path, matches.status()));
        else if (matches.value())
            m_hits.append({ n, path });
    }
    // The hits are of the database as the scan began only while it still is.
    if (m_next > m_count && !m_stopped)
        if (const Status same = recheck(); !same)
            return fail(same);
    return m_next <= m_count && !m_stopped;
}

QString DeepSearchJob::run()
{
    while (step()) { }
    return hitList();
}

Result<bool> DeepSearchJob::documentMatches(const QString &path)
{
    if (mainMdl::IsTextFileKind(path))
        return textFileMatches(path);
    const bool fetched = mainMdl::IsWebAddress(path);
    const bool converted = !fetched && mdlStrings::GetExtension(path) == u"doc";
    // A download or a conversion lets the window's events run (the
    // keep-waiting hook), whatever it polls: the database may be another
    // one afterwards.
    if (fetched || converted)
        m_sliceOver = true;
    // A word-processor document must be there to convert; a kind known by
    // its names alone needs no file.
    if (converted) {
        if (const QString why = documentchecks::unreadableReason(path); !why.isEmpty())
            return Status::ioError(why);
    }
    const KeepWaiting keepWaiting = [this] {
        m_sliceOver = true;
        return !m_stopped && keepGoing(m_keepWaiting);
    };
    const Result<QString> text = mainMdl::ReadDocumentTextByType(path, m_state, keepWaiting);
    if (!text) {
        // A conversion the scan gave up on its stop was not tried to its end:
        // the document is no hit, and nothing to name.
        if (text.status().code() == Status::Code::Cancelled)
            return false;
        return text.status();
    }
    return m_query.matches(vb::LCase(text.value()));
}

Result<bool> DeepSearchJob::textFileMatches(const QString &path)
{
    if (!faults::pass("read"))
        return Status::ioError(documentchecks::readFailedReason(errno));
    if (m_matcher.usable()) {
        qint64 size = 0;
        const regularfile::Descriptor file { regularfile::open(path, &size) };
        if (file.fd < 0) {
            const int openError = errno;
            const QString why = documentchecks::unreadableReason(path);
            return Status::ioError(why.isEmpty() ? documentchecks::readFailedReason(openError) : why);
        }
        if (size <= kWholeFileBytes) {
            const auto verdict = m_matcher.matchAsRead(m_bytes, qsizetype(size),
                [fd = file.fd](char *to, qsizetype n) { return regularfile::readFully(fd, to, n); });
            switch (verdict) {
            case DeepByteMatcher::Verdict::Match:
                return true;
            case DeepByteMatcher::Verdict::NoMatch:
                return false;
            case DeepByteMatcher::Verdict::ReadFailed:
                return Status::ioError(documentchecks::readFailedReason(errno));
            case DeepByteMatcher::Verdict::NeedText:
                break;
            }
        }
    }
    DeepQuery::Presence present = m_query.noTerms();
    if (Status read = m_pieces.findTerms(path, m_query, present); !read)
        return read;
    return m_query.holds(present);
}

QString mdlStrings::SearchPathRecords(const QString &db, const QString &query, const AppState &state,
    const SearchFilter &filter, const DeepSearchJob::Progress &progress, const KeepWaiting &keepWaiting,
    Status *failure)
{
    DeepSearchJob job(db, query, state, filter);
    job.setProgress(progress);
    job.setKeepWaiting(keepWaiting);
    const QString hits = job.run();
    if (failure && !job.status())
        *failure = job.status();
    return hits;
}

} // namespace qiv
