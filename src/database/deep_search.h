// The deep scan: every document's full text searched for the query words, as a job with a per-item step.
#pragma once

#include "database/app_state.h"
#include "database/deep_byte_matcher.h"
#include "database/deep_query.h"
#include "database/deep_text_reader.h"
#include "database/opened_database.h"
#include "database/record_file.h"
#include "database/search_filter.h"
#include "database/word_lookup.h"
#include "platform/keep_waiting.h"

#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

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
// document's text by its kind (mainMdl::ReadDocumentTextByType); each with
// DeepQuery's rule. No maximum, no plural retry; hits in path-record order. A
// document file that cannot be opened or read, a word-processor document
// whose conversion fails and a web page that cannot be fetched is no hit, and
// is named in unreadDocuments(); the scan goes on. (A conversion or download
// given up on a stop gives no text and no hit.)
// A path or information record that cannot be read ends the scan: status()
// then says why, and the hits so far are no answer.
// The database's files are opened together from an OpenedDatabase. Its
// reader lock is held only while the scan reads its records, never while it
// reads a document (a writer of another program waits for the lock a few
// seconds only, a scan takes minutes). The records are read a slice at a
// time: the lock is taken again, the database checked to be still the one
// the scan began on, the path (and filter) records of the next documents
// read, and the lock let go. A slice ends after kSliceDocuments documents,
// after kSliceMs, and after a document whose reading may let events run (a
// conversion or a download); the scan's end checks once more. A database
// another program replaced meanwhile ends the scan with Stale ("The database
// has changed since ..."), its hits no answer.
class DeepSearchJob {
public:
    using Progress = std::function<void(qint64 documentNumber)>;

    // How long a database another program replaced may go unnoticed: at
    // most this many documents and this long. A look at the database costs
    // as many system calls as reading a few documents, so it is made once a
    // slice; one read ahead of the path file covers a slice's records.
    static constexpr qint64 kSliceDocuments = 248;
    static constexpr qint64 kSliceMs = 100;

    // db is the .dta path; the state gives the block list for documents
    // known only by their file names. An empty db or a query of blanks gives
    // a job with nothing to do; so does a database, path file (or, under a
    // filter, an information file) that cannot be opened, which status()
    // then says.
    // The default filter keeps every document.
    DeepSearchJob(const QString &db, const QString &query, const AppState &state, const SearchFilter &filter = {});

    void setProgress(Progress progress) { m_progress = std::move(progress); }
    // Polled while a web page downloads or a document converts; returning
    // false cancels that document (it is then no hit).
    void setKeepWaiting(KeepWaiting keepWaiting) { m_keepWaiting = std::move(keepWaiting); }

    // The database the scan reads, as it was when the scan began (a default
    // identity when it could not be opened).
    const DatabaseIdentity &identity() const;

    // The number of path records (documents) the scan covers.
    qint64 documentCount() const { return m_count; }
    // Tests the next document; true while documents remain to be tested
    // (false after the last one, once the job is stopped, and once a read of
    // the database failed).
    bool step();
    // Steps until the end; the hit list ("" when status() is not Ok).
    QString run();

    // Ok, or why the database's path or information file could not be
    // opened or read: the scan ended there, and hits() is no answer.
    const Status &status() const { return m_status; }
    // The documents that could not be opened or read, "path: why" each, in
    // path-record order.
    const QStringList &unreadDocuments() const { return m_unread; }

    // The stop flag: the scan ends before the next document, and a download
    // or conversion under way is cancelled. The hits so far are kept.
    void stop() { m_stopped = true; }
    bool stopped() const { return m_stopped; }

    const QList<WordHit> &hits() const { return m_hits; }
    QString hitList() const { return hitListText(m_hits); }

private:
    // Whether the document's text holds the query; an IoError saying why
    // when its file cannot be opened or read.
    Result<bool> documentMatches(const QString &path);
    Result<bool> textFileMatches(const QString &path);
    bool fail(const Status &why);

    // The path of document n, "" for none to read (no path, or kept out by
    // the filter), from the slice, which is read first when it does not hold
    // n. An error ends the scan.
    Result<QString> documentOf(qint64 n);
    // Under the lock: the path records from n on, judged by the filter, as
    // far as the slice goes or a read fails (that record then says why).
    void readSlice(qint64 n);
    // Takes the lock again for a look at the database: Stale when it is no
    // longer the one the scan began on.
    Status recheck();

    AppState m_state;
    SearchFilter m_filter;
    std::unique_ptr<OpenedDatabase> m_opened;
    DeepQuery m_query;
    DeepByteMatcher m_matcher;
    RecordFile m_pth;
    RecordFile m_dnf;
    qint64 m_count = 0;
    qint64 m_next = 1;
    bool m_stopped = false;
    Status m_status;
    QStringList m_unread;
    Progress m_progress;
    KeepWaiting m_keepWaiting;
    // The documents of the slice, from m_sliceFirst on ("" for none to
    // read); m_sliceFailure, when not Ok, is why the record after them could
    // not be read.
    QStringList m_slice;
    qint64 m_sliceFirst = 0;
    Status m_sliceFailure;
    QElapsedTimer m_sliceTime;
    bool m_sliceOver = true;
    QByteArray m_bytes; // the matcher's read buffer, kept for the next file
    DeepTextReader m_pieces;
    QList<WordHit> m_hits;
};

namespace mdlStrings {

// The deep scan run to its end (DeepSearchJob): "path;number|" for every
// document that passes the filter and whose text holds the query, in
// path-record order; empty for an empty db, and when the database cannot be
// read, which failure then says.
QString SearchPathRecords(const QString &db, const QString &query, const AppState &state,
    const SearchFilter &filter = {}, const DeepSearchJob::Progress &progress = {}, const KeepWaiting &keepWaiting = {},
    Status *failure = nullptr);

} // namespace mdlStrings

} // namespace qiv
