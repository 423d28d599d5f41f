// SubmitDocuments: appending a list of documents to a database one at a time, as a job without windows.
#pragma once

#include "building/skipped_documents.h"
#include "platform/keep_waiting.h"
#include "platform/status.h"

#include <QString>
#include <QStringList>

namespace qiv {

struct AppState;
class DocumentReview;

// Usage by a window:
//   SubmitDocuments job(appState(), db, paths, review);
//   while (job.hasNext()) {
//       if (stop requested) break;
//       ... show job.next() ..., process events
//       job.step();
//   }
// A document that cannot be appended is noted and the submit goes on with
// the next one. Once the database itself cannot be written (its folder, its
// lock or its member files: a disk pulled part-way), the next would fail the
// same way: the submit stops there, what went in before stays, and that
// document and every one after it are not submitted.
class SubmitDocuments {
public:
    SubmitDocuments(
        AppState &state, QString db, QStringList documents, DocumentReview *review, KeepWaiting keepWaiting = {});

    qint64 count() const { return m_documents.size(); }
    // Documents handled so far, appended or not.
    qint64 done() const { return m_next; }
    bool hasNext() const { return m_next < m_documents.size() && m_stoppedBy.isOk(); }
    const QString &next() const { return m_documents[m_next]; }
    // Appends the next document; false when none was left.
    bool step();

    // The documents that could not be appended, each with the reason.
    struct Failure {
        QString path;
        QString reason;
    };
    const QList<Failure> &failures() const { return m_failures; }
    // Why the database could not be written, when that stopped the submit;
    // Ok otherwise.
    const Status &stoppedBy() const { return m_stoppedBy; }
    // The documents the stop left out: the one whose add met it and every
    // one after it; none while the submit has not stopped.
    QStringList notReached() const;
    // Appended documents cut at the size cap, as "path: why" (also in the log).
    const QStringList &cut() const { return m_named.cutDocuments(); }
    // Appended documents stored without keywords, as "path: why": Qiv reads
    // no text of their kind, their conversion failed, or their text gives no
    // keyword (also in the log).
    const QStringList &unread() const { return m_named.withoutTextDocuments(); }
    qint64 appended() const { return m_appended; }

private:
    AppState &m_state;
    QString m_db;
    QStringList m_documents;
    DocumentReview *m_review = nullptr;
    KeepWaiting m_keepWaiting;
    qint64 m_next = 0;
    qint64 m_appended = 0;
    QList<Failure> m_failures;
    Status m_stoppedBy;
    building::SkippedDocuments m_named;
};

// The progress bar's scale: 1, or 1000 for more than 32000 documents, and
// a count on that scale (rounded half to even).
qint64 submitScale(qint64 count);
qint64 onScale(qint64 value, qint64 scale);

} // namespace qiv
