// ResultsDatabaseBuilder: a database of the documents of the results list, as a job without windows.
#pragma once

#include "building/categoriser.h"
#include "building/database_builder.h"
#include "building/word_table.h"
#include "database/database_identity.h"
#include "platform/status.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace qiv {

struct AppState;

struct ResultsDocument {
    QString path; // a file or a web address
    double documentNumber = 0; // its record in the loaded database
};

struct ResultsDatabaseInput {
    QList<ResultsDocument> documents; // in the results list's order
    QString name; // a plain folder name
    QString folder; // where the files go: "SearchedDatabases" + name
    QString sourceDb; // the loaded database, whose information records are copied
    // The loaded database as the results list was read from it: the
    // documents' numbers are its record numbers, and mean other documents'
    // once another program has rebuilt it.
    DatabaseIdentity listed;
};

struct ResultsDatabaseHooks {
    BuildProgress progress; // the bar (every BuildBar is the one bar) and the events
    std::function<void(const QString &)> status; // lblAna
    std::function<void(const QString &)> caption; // the window's title: the document counter
    std::function<int(const BuildMessage &)> showMessage;
    CategoryLookups lookups;
};

enum class ResultsDatabaseOutcome { Running, Built, Declined, NoDocuments, InUse, InvalidName, Stopped, Failed };

// Usage by a window:
//   ResultsDatabaseBuilder job(appState(), input, hooks);
//   if (job.start())
//       while (job.step())
//           QCoreApplication::processEvents();
//   job.finish();
// Each document takes its keywords, counts, dates, date and classification
// from its record in the loaded database (no extraction, no review); its
// text is read only for its topics. Then the index is written, the new
// database categorised (state.ResultsDatabaseStop stops it at the head of
// any of its loops) and moved into place over the old one of that name.
// A stop or a failure leaves the old database as it was. The loaded database
// must be the one listed before the first document and after the last, else
// the build fails (Stale) and asks for a new search.
class ResultsDatabaseBuilder {
public:
    ResultsDatabaseBuilder(AppState &state, ResultsDatabaseInput input, ResultsDatabaseHooks hooks);
    ~ResultsDatabaseBuilder();
    ResultsDatabaseBuilder(const ResultsDatabaseBuilder &) = delete;
    ResultsDatabaseBuilder &operator=(const ResultsDatabaseBuilder &) = delete;

    bool start();
    bool step();
    ResultsDatabaseOutcome finish();
    ResultsDatabaseOutcome run();

    ResultsDatabaseOutcome outcome() const { return m_outcome; }
    const Status &failure() const { return m_failure; }
    // The documents whose text could not be read for their topics, "path:
    // why" each (mainMdl::UnreadDocumentLine), in list order: they are in the
    // database without topics.
    const QStringList &unreadDocuments() const { return m_unread; }

private:
    int ask(const BuildMessage &message) const;
    Status buildDocument(qint64 n, const ResultsDocument &document);
    Status stillListed() const;
    void stop();
    void fail(Status status);

    AppState &m_state;
    ResultsDatabaseInput m_input;
    ResultsDatabaseHooks m_hooks;
    QString m_name;
    ResultsDatabaseOutcome m_outcome = ResultsDatabaseOutcome::Running;
    Status m_failure;
    QStringList m_unread;
    building::StagedDatabase m_staged;
    WordTable m_words;
    qint64 m_next = 0;
    bool m_started = false;
};

} // namespace qiv
