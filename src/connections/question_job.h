// A question put to the loaded database: the documents holding the keyword read one per step until one answers.
#pragma once

#include "connections/question_rules.h"
#include "database/app_state.h"
#include "platform/keep_waiting.h"
#include "platform/status.h"

#include <QString>
#include <QStringList>

namespace qiv {

// Usage (a window):
//
//     QuestionJob job(txtQueryKeyword->text(), QuestionKind::When, appState());
//     job.setKeepWaiting([&] { QCoreApplication::processEvents(); return !stopping; });
//     while (job.step())
//         QCoreApplication::processEvents();
//     if (job.answered())
//         show(job.answer());
//
// The keyword is trimmed and lower-cased; the documents are those that hold
// it in the word file (the lookup retries a plural without its "es" or "s"),
// with no filter and no maximum, in lookup order. Each step reads one
// document and applies the kind's rule; the first document with an answer
// ends the job. A document whose text cannot be read has no answer and is
// named in unreadDocuments(); the job goes on.
class QuestionJob {
public:
    QuestionJob(const QString &keyword, QuestionKind kind, const AppState &state);

    // Polled while a word-processor document converts; false cancels that
    // document, which then has no answer (and is not named as unread).
    void setKeepWaiting(KeepWaiting keepWaiting) { m_keepWaiting = std::move(keepWaiting); }

    const QString &keyword() const { return m_keyword; }
    qint64 documentCount() const { return m_paths.size(); }
    // Examines the next document; true while documents remain and none has answered.
    bool step();
    void stop() { m_stopped = true; }
    bool stopped() const { return m_stopped; }
    // Ok, or why the database could not be read: the job has no documents
    // then, and "no answer" says nothing.
    const Status &status() const { return m_status; }
    // The documents read so far whose text could not be had, "path: why"
    // each (mainMdl::UnreadDocumentLine), in reading order.
    const QStringList &unreadDocuments() const { return m_unread; }

    bool answered() const { return m_sentence > 0; }
    // The answering document, the number of its answering sentence, and the
    // passage shown for it (Queries::AnswerPassage); empty before an answer.
    const QString &answerPath() const { return m_answerPath; }
    qint64 answerSentence() const { return m_sentence; }
    const QString &answer() const { return m_answer; }

private:
    QString m_keyword;
    QuestionKind m_kind;
    QStringList m_paths;
    qsizetype m_next = 0;
    bool m_stopped = false;
    Status m_status;
    QStringList m_unread;
    KeepWaiting m_keepWaiting;
    QString m_answerPath;
    QString m_answer;
    qint64 m_sentence = 0;
};

namespace Queries {

// The text a question reads of a document: text and markup files as text
// (as the lookups' text reader gives them, up to the document size cap),
// word-processor documents converted; nothing for web addresses and for
// pictures, sound and other files that hold no running text. Or why it
// cannot be read.
Result<QString> QuestionDocumentText(const QString &path, const KeepWaiting &keepWaiting = {});

} // namespace Queries
} // namespace qiv
