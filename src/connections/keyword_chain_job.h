// The keywords that link two words through a database, found one document at a time.
#pragma once

#include "database/app_state.h"
#include "database/record_file.h"
#include "database/word_lookup.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

namespace qiv {

// The keyword chain of two words: the keywords that stand both in the stored
// keyword lists of the documents holding the first word and in those of the
// documents holding the second (the documents that pass the state's search
// filter, with no maximum). Usage (a window):
//
//     KeywordChainJob job(first, second, appState());
//     while (job.step())
//         QCoreApplication::processEvents();
//     show(job.chainText());
//
// Each step reads one document's keyword list (the first word's documents,
// then the second's). Empty items are no keywords; each side keeps its items
// once, in first-seen order; the shared ones are those CommonListItems gives.
class KeywordChainJob {
public:
    using Progress = std::function<void(qint64 documentsRead, qint64 documentCount)>;

    // Looks both words up in state.LoadedDatabasePath; no database or no
    // document gives a job with nothing to read, and so does a database that
    // cannot be read, which status() then says.
    KeywordChainJob(const QString &first, const QString &second, const AppState &state);

    void setProgress(Progress progress) { m_progress = std::move(progress); }

    // The documents of both words together (a document holding both counts twice).
    qint64 documentCount() const { return m_first.hits.size() + m_second.hits.size(); }
    // Reads the next document; true while documents remain (false after the
    // last one, once the job is stopped, and once a read failed).
    bool step();
    // Steps to the end; the chain text.
    QString run();

    // The stop flag: no further document is read.
    void stop() { m_stopped = true; }
    bool stopped() const { return m_stopped; }

    // Ok, or why the database could not be read: the job ended there, and
    // its keywords are no answer.
    const Status &status() const { return m_status; }

    // The shared keywords, each followed by "|", of the documents read so far.
    QString sharedKeywords() const;
    // first, "-->", the shared keywords each followed by ",", "<--", second.
    QString chainText() const;

private:
    struct Side {
        QList<WordHit> hits;
        QStringList items;
        QSet<QString> seen;
        QString list() const;
    };

    QString m_firstWord;
    QString m_secondWord;
    Side m_first;
    Side m_second;
    RecordFile m_dnf;
    qint64 m_read = 0;
    bool m_stopped = false;
    Status m_status;
    Progress m_progress;
};

} // namespace qiv
