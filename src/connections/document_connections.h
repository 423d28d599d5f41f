// The database documents that connect two documents through the keywords the two share.
#pragma once

#include "database/app_state.h"
#include "platform/keep_waiting.h"
#include "platform/status.h"

#include <QString>
#include <QStringList>

namespace qiv {

// Two documents (any files, in the database or not) and the loaded database:
// the keywords the two documents share, and for each of the first six up to
// three database documents that hold it. Usage (a window):
//
//     DocumentConnectionJob job(cmbDoc1->currentText(), cmbDoc2->currentText(), appState());
//     job.setKeepWaiting([&] { QCoreApplication::processEvents(); return true; });
//     while (job.step())
//         QCoreApplication::processEvents();
//     List1->addItems(job.lines());
//
// The steps: document 1's keywords, document 2's keywords and the shared
// ones, then one shared keyword's database documents per step.
class DocumentConnectionJob {
public:
    DocumentConnectionJob(const QString &document1, const QString &document2, const AppState &state);

    // Polled while a word-processor document converts; false cancels it.
    void setKeepWaiting(KeepWaiting keepWaiting) { m_keepWaiting = std::move(keepWaiting); }

    // Does the next step; false once done, stopped, a document's text could
    // not be read, or a lookup could not read the database.
    bool step();
    void stop() { m_stopped = true; }
    bool stopped() const { return m_stopped; }
    // Ok, or why the database could not be read: the job ended there, and
    // its lines are no answer.
    const Status &status() const { return m_status; }
    // Ok, or why the text of unreadDocument() could not be read (Cancelled
    // when the keep-waiting hook gave its conversion up): the job ended
    // there, with no lines.
    const Status &unread() const { return m_unread; }
    const QString &unreadDocument() const { return m_unreadDocument; }

    // The keyword lists of the two documents (ExtractKeywords) once read.
    const QString &keywords1() const { return m_keywords1; }
    const QString &keywords2() const { return m_keywords2; }
    // The shared keywords as "|k1|k2|...|"; "|" when nothing is shared.
    const QString &shared() const { return m_shared; }
    // The result list's lines so far: for each shared keyword looked up, the
    // paths of the database documents that hold it - one path and an empty
    // line, two paths and an empty line, or the first three paths. A
    // document found for several keywords is listed for each.
    const QStringList &lines() const { return m_lines; }

private:
    QString m_document1;
    QString m_document2;
    QString m_db;
    QString m_blackList;
    KeepWaiting m_keepWaiting;
    int m_stage = 0;
    bool m_stopped = false;
    Status m_status;
    Status m_unread;
    QString m_unreadDocument;
    QString m_keywords1;
    QString m_keywords2;
    QString m_shared;
    QStringList m_lookups;
    QStringList m_lines;
};

namespace connections {

// A document's text by the extension of its own path, compared exactly as
// written: "txt" as text, "doc" converted, "htm" and "html" as text with the
// markup taken out; any other document has no text here. Or why it cannot
// be read.
Result<QString> ConnectionDocumentText(const QString &path, const KeepWaiting &keepWaiting = {});

// The words of a keyword list ("|w;c|w;c|"), each followed by "|"; the
// empty entries before the first and after the last "|" stay as empty items.
QString KeywordListWords(const QString &keywordList);

// The words of document 2 that document 1's words take out of the two lists
// joined (CleanListItems), as "|w1|w2|...|", or "|" when there are none.
QString SharedDocumentKeywords(const QString &keywordList1, const QString &keywordList2);

// The result lines for one keyword from its database documents ("p1|p2|...|").
QStringList ConnectingLines(const QString &documents);

// The trimmed path of every path record of the database, in record order
// (the documents offered for picking); none with no database named, or for
// a database without the file. Why, when the database or the file cannot be
// opened or read.
Result<QStringList> DocumentPaths(const QString &db);

} // namespace connections
} // namespace qiv
