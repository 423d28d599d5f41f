// Preparing a build's documents ahead of the writer.
#include "building/document_prefetch.h"

#include "database/document_checks.h"
#include "database/topic_tree.h"
#include "platform/vb.h"
#include "text_engine/date_finding.h"
#include "text_engine/list_strings.h"
#include "text_engine/string_helpers.h"

#include <QFileInfo>
#include <QMutex>
#include <QWaitCondition>

#include <memory>

namespace qiv {

namespace {

bool preparedByCaller(const QString &path)
{
    return mdlStrings::GetExtension(path) == u"doc";
}

} // namespace

class DocumentPrefetch::Budget {
public:
    explicit Budget(qint64 limit)
        : m_limit(limit)
    {
    }

    void acquire(qint64 bytes)
    {
        QMutexLocker lock(&m_lock);
        while (m_used > 0 && m_used + bytes > m_limit)
            m_freed.wait(&m_lock);
        m_used += bytes;
        m_peak = qMax(m_peak, m_used);
    }

    void release(qint64 bytes)
    {
        const QMutexLocker lock(&m_lock);
        m_used -= bytes;
        m_freed.wakeAll();
    }

    qint64 peak() const
    {
        const QMutexLocker lock(&m_lock);
        return m_peak;
    }

private:
    mutable QMutex m_lock;
    QWaitCondition m_freed;
    const qint64 m_limit;
    qint64 m_used = 0;
    qint64 m_peak = 0;
};

PreparedDocument PrepareDocument(
    const QString &path, const QString &blackListWords, const QString &monthNames, const KeepWaiting &keepWaiting)
{
    PreparedDocument out;
    // A text or markup file is opened once, by its read, and a failed read
    // is then named as documentchecks::leftOutReason names it; any other
    // document is checked before it is taken.
    const bool readHere = ReadsFileBytes(path, DocumentKinds::Build);
    out.leftOut = readHere ? documentchecks::unstorableReason(path) : documentchecks::leftOutReason(path);
    if (!out.leftOut.isEmpty())
        return out;
    out.document = AnalyseDocument(path, DocumentKinds::Build, blackListWords, keepWaiting);
    if (!out.document.readFailure.isEmpty()) {
        if (readHere)
            out.leftOut = documentchecks::unreadableReason(path);
        if (out.leftOut.isEmpty())
            out.leftOut = out.document.readFailure;
        return out;
    }
    out.dates = mdlStrings::FindDates(out.document.text, monthNames);
    out.keywords = mdlStrings::GetListKeys(out.document.keywordList);
    out.counts = mdlStrings::GetListValues(out.document.keywordList);
    out.entries = KeywordEntries(out.document.keywordList);
    if (out.entries.size() >= 6) {
        QStringList keys = vb::Split(out.keywords, u"|");
        if (!keys.isEmpty())
            keys.removeLast();
        if (keys.size() >= 5) {
            ScratchTree tree;
            topics::BuildTopicTree(tree, out.document.text, keys);
            out.topics = topics::BuilderTopicsText(tree);
        }
    }
    // The text is not needed once the keywords, dates and topics are taken.
    out.document.text.clear();
    return out;
}

DocumentPrefetch::DocumentPrefetch(QStringList paths, QString blackListWords, QString monthNames, qint64 budgetBytes)
    : m_paths(std::move(paths))
    , m_blackListWords(std::move(blackListWords))
    , m_monthNames(std::move(monthNames))
    , m_budget(std::make_shared<Budget>(budgetBytes))
{
    // Documents are handed over in order: a long one holds up the hand-over
    // while the threads go on with the documents after it, as far as the
    // window reaches. Four per thread kept every thread busy behind the long
    // change logs of real corpora; the budget, not the window, bounds memory.
    m_window = qMax(2, 4 * m_pool.maxThreadCount());
}

DocumentPrefetch::~DocumentPrefetch()
{
    m_pool.clear();
    m_pool.waitForDone();
}

void DocumentPrefetch::fill()
{
    while (qsizetype(m_pending.size()) < m_window && m_first + qsizetype(m_pending.size()) < m_paths.size()) {
        const QString path = m_paths[m_first + qsizetype(m_pending.size())];
        auto promise = std::make_shared<std::promise<PreparedDocument>>();
        m_pending.push_back(promise->get_future());
        if (preparedByCaller(path)) {
            promise->set_value({});
            continue;
        }
        m_pool.start([promise, path, black = m_blackListWords, months = m_monthNames, budget = m_budget] {
            const qint64 bytes = qMax<qint64>(0, QFileInfo(path).size());
            budget->acquire(bytes);
            PreparedDocument prepared = PrepareDocument(path, black, months);
            budget->release(bytes);
            promise->set_value(std::move(prepared));
        });
    }
}

PreparedDocument DocumentPrefetch::take(qsizetype index, const KeepWaiting &keepWaiting)
{
    Q_ASSERT(index == m_first);
    fill();
    PreparedDocument prepared = m_pending.front().get();
    m_pending.pop_front();
    ++m_first;
    fill();
    const QString &path = m_paths[index];
    if (preparedByCaller(path))
        prepared = PrepareDocument(path, m_blackListWords, m_monthNames, keepWaiting);
    return prepared;
}

qint64 DocumentPrefetch::peakBytesInPreparation() const
{
    return m_budget->peak();
}

} // namespace qiv
