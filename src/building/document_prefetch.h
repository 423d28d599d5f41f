// Reading and analysing the next documents of a build on worker threads, handed over in build order.
#pragma once

#include "database/document_analysis.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QThreadPool>

#include <deque>
#include <future>
#include <memory>

namespace qiv {

// What a build takes of one document before it writes anything: its text's
// keyword list, the review window's three texts and the topics text; or why
// it is left out.
struct PreparedDocument {
    QString leftOut; // documentchecks::leftOutReason, or the read's failure; the rest is empty then
    DocumentAnalysis document;
    QString keywords; // the keys of the keyword list (CurrentDocKeywords)
    QString counts; // its values (CurrentDocKeywordCounts)
    QString dates; // CurrentDocDates
    QList<KeywordEntry> entries;
    QString topics; // empty when the document has fewer than six keywords
};

// Everything here is a function of the document alone, so it can run on any
// thread; word-processor documents go through the converter service and are
// prepared by the caller, whose keepWaiting the conversion polls.
PreparedDocument PrepareDocument(
    const QString &path, const QString &blackListWords, const QString &monthNames, const KeepWaiting &keepWaiting = {});

// Keeps up to a window of the following documents in preparation on a pool
// of threads. The results are the same as preparing each document in turn;
// only the order of the work changes. Destroying the prefetch drops work not
// yet begun and waits for the rest.
//
// A document's preparation holds several copies of its text at once, so the
// documents in preparation together stay within a budget of file bytes: a
// thread waits for the others to finish before it starts one that does not
// fit, and a document larger than the whole budget is prepared alone.
class DocumentPrefetch {
public:
    static constexpr qint64 kDefaultBudgetBytes = 6 * 1024 * 1024;

    DocumentPrefetch(
        QStringList paths, QString blackListWords, QString monthNames, qint64 budgetBytes = kDefaultBudgetBytes);
    ~DocumentPrefetch();
    DocumentPrefetch(const DocumentPrefetch &) = delete;
    DocumentPrefetch &operator=(const DocumentPrefetch &) = delete;

    // Document index (from 0); indexes must be taken in order from 0. A
    // word-processor document is prepared here, its conversion polling
    // keepWaiting.
    PreparedDocument take(qsizetype index, const KeepWaiting &keepWaiting = {});

    // The most file bytes that were in preparation at one time.
    qint64 peakBytesInPreparation() const;

private:
    class Budget;

    void fill();

    QStringList m_paths;
    QString m_blackListWords;
    QString m_monthNames;
    QThreadPool m_pool;
    std::deque<std::future<PreparedDocument>> m_pending; // for m_first, m_first + 1, ...
    qsizetype m_first = 0;
    qsizetype m_window = 1;
    std::shared_ptr<Budget> m_budget;
};

} // namespace qiv
