// The deep scan: every document's full text searched for the query words, as a job with a per-item step.
#pragma once

#include "database/app_state.h"
#include "database/deep_byte_matcher.h"
#include "database/deep_query.h"
#include "database/deep_text_reader.h"
#include "database/record_file.h"
#include "database/search_filter.h"
#include "database/word_lookup.h"
#include "platform/keep_waiting.h"

#include <QList>
#include <QString>

#include <functional>

namespace qiv {

// Usage (a window):
//   DeepSearchJob job(db, query, appState());
//   job.setProgress([&](qint64 n) { bar->setValue(n); });
//   job.setKeepWaiting([&] { qApp->processEvents(); return true; });
//   while (job.step()) qApp->processEvents();
//   use(job.hitList());
// Each step reads path record n (1, 2, ... to the last record there was when
// the job began), reports n to the progress callback, and tests the document
// when it passes the search filter (on its information record, as the
// lookups filter): a text file's whole text, however large, read in pieces
// (DeepTextReader) unless its bytes decide (DeepByteMatcher); any other
// document's text by its kind (mainMdl::GetDocumentTextByType); each with
// DeepQuery's rule. No maximum, no plural retry; hits in path-record order. A
// document that cannot be read or converted has no text and is no hit; the
// scan goes on.
class DeepSearchJob {
public:
    using Progress = std::function<void(qint64 documentNumber)>;

    // db is the .dta path; the state gives the block list for documents
    // known only by their file names. An empty db or a query of blanks gives
    // a job with nothing to do. The default filter keeps every document.
    DeepSearchJob(const QString &db, const QString &query, const AppState &state, const SearchFilter &filter = {});

    void setProgress(Progress progress) { m_progress = std::move(progress); }
    // Polled while a web page downloads or a document converts; returning
    // false cancels that document (it is then no hit).
    void setKeepWaiting(KeepWaiting keepWaiting) { m_keepWaiting = std::move(keepWaiting); }

    // The number of path records (documents) the scan covers.
    qint64 documentCount() const { return m_count; }
    // Tests the next document; true while documents remain to be tested
    // (false after the last one, and once the job is stopped).
    bool step();
    // Steps until the end; the hit list.
    QString run();

    // The stop flag: the scan ends before the next document, and a download
    // or conversion under way is cancelled. The hits so far are kept.
    void stop() { m_stopped = true; }
    bool stopped() const { return m_stopped; }

    const QList<WordHit> &hits() const { return m_hits; }
    QString hitList() const { return hitListText(m_hits); }

private:
    bool documentMatches(qint64 document, const QString &path);
    bool textFileMatches(const QString &path);

    AppState m_state;
    SearchFilter m_filter;
    DeepQuery m_query;
    DeepByteMatcher m_matcher;
    RecordFile m_pth;
    RecordFile m_dnf;
    qint64 m_count = 0;
    qint64 m_next = 1;
    bool m_stopped = false;
    Progress m_progress;
    KeepWaiting m_keepWaiting;
    QByteArray m_bytes; // the matcher's read buffer, kept for the next file
    DeepTextReader m_pieces;
    QList<WordHit> m_hits;
};

namespace mdlStrings {

// The deep scan run to its end (DeepSearchJob): "path;number|" for every
// document that passes the filter and whose text holds the query, in
// path-record order; empty for an empty db.
QString SearchPathRecords(const QString &db, const QString &query, const AppState &state,
    const SearchFilter &filter = {}, const DeepSearchJob::Progress &progress = {}, const KeepWaiting &keepWaiting = {});

} // namespace mdlStrings

} // namespace qiv
