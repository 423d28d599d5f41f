// DatabaseBuilder: the wizard's build of a new database from a list of documents, as a job without windows.
#pragma once

#include "building/build_progress.h"
#include "building/categoriser.h"
#include "building/document_prefetch.h"
#include "building/skipped_documents.h"
#include "building/staged_database.h"
#include "building/word_table.h"
#include "platform/status.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace qiv {

struct AppState;
class DocumentReview;

struct BuildInput {
    QStringList documents; // in build order: document n is documents[n - 1]
    QString name; // the database's name, a plain folder name
    QString folder; // where its files go: the default database folder + name for the wizard
    // What the wizard counted while it filled the list, for the report.
    qint64 fileEntries = 0;
    qint64 folderEntries = 0;
    // Folders the list could not read whole (DocumentList::unreadFolders),
    // named as folders with the documents the build leaves out.
    QList<building::Skipped> unreadFolders;
};

// A message of the system's message window (Message.ShowMessage).
struct BuildMessage {
    QString text;
    QString heading;
    QString subheading;
    QString caption; // empty: the program's title
    int style = 4; // 4 OK, 7 Yes/No/Cancel
    int icon = 0;
    int buttonLook = 0;
    bool operator==(const BuildMessage &) const = default;
};

struct BuildHooks {
    BuildProgress progress;
    // Shows a message and returns the button pressed (0 Cancel, 1 OK, 3 Yes,
    // 4 No). Without one every question is answered No.
    std::function<int(const BuildMessage &)> showMessage;
    // The review window; needed while state.SkipAllInfo is false.
    DocumentReview *review = nullptr;
    // True once the wizard is no longer visible: the build stops at the next document.
    std::function<bool()> windowClosed;
    // Appends a line to the log; by default programlog::AppendLogLine.
    std::function<void(const QString &event)> appendLog;
    CategoryLookups lookups;
    // The current date and time as a day number (vb::Now by default).
    std::function<double()> now;
};

struct BuildReport {
    QString name;
    QString path; // the new database's .wrd file
    double started = 0;
    double finished = 0;
    qint64 fileEntries = 0;
    qint64 folderEntries = 0;
    qint64 documents = 0;
    qint64 keywords = 0;
    qint64 postings = 0;
    qint64 sizeBytes = 0; // of every member file; -1 when one cannot be looked at
    QString sizeText; // sizeBytes / 1000 as "##,###" and " KB", or "Unknown"
    QString sizeUnknown; // why sizeBytes is -1; also in the closing message and the log
    // Each document left out of the database, and each cut at the size
    // limit, as "path: why"; also in the log.
    QStringList leftOut;
    QStringList cut;
    // Each folder not read whole, as "path: why": left out (a link to a
    // folder too), or listed in part; also in the log.
    QStringList foldersLeftOut;
    QStringList foldersInPart;
    // Each document stored without keywords (no text Qiv reads, a failed
    // conversion, a text that gives no keyword), as "path: why"; also in the
    // log.
    QStringList withoutText;
};

enum class BuildOutcome {
    Running,
    Built,
    InUse, // the name is the open database's: the wizard goes back to step 1
    NoDocuments, // the wizard goes back to step 2
    Declined, // an empty name, or the overwrite question answered No or Cancel
    InvalidName,
    Stopped, // Stop pressed or the wizard closed: the old database is as it was
    Failed, // a file could not be written: the old database is as it was
};

// Usage by a window:
//   DatabaseBuilder job(appState(), input, hooks);
//   if (job.start())
//       while (job.step())
//           QCoreApplication::processEvents();
//   job.finish();
// The new database is written into a temporary folder beside its folder and
// moved into place only when it is complete, replacing just the member
// files of the old database of that name. The state's CreatePath,
// CurrentDoc members, UseTodayDate, CreateStop, SkipAllInfo and
// CategoryNameList are read and set as the wizard's build does.
class DatabaseBuilder {
public:
    DatabaseBuilder(AppState &state, BuildInput input, BuildHooks hooks);
    ~DatabaseBuilder();
    DatabaseBuilder(const DatabaseBuilder &) = delete;
    DatabaseBuilder &operator=(const DatabaseBuilder &) = delete;

    // The refusals and the overwrite question; true when the documents can
    // be built.
    bool start();
    // Builds the next document; false when none is left or the build ended.
    // A stop request (state.CreateStop, or the wizard closed) is honoured
    // here, before the document.
    bool step();
    // Writes the index, runs the categoriser, moves the database into place
    // and fills the report (after the last step; a no-op once ended).
    BuildOutcome finish();
    // All of it, processing events through the hooks between documents.
    BuildOutcome run();

    void requestStop();
    BuildOutcome outcome() const { return m_outcome; }
    // Why the build failed (Failed), for the window's message.
    const Status &failure() const { return m_failure; }
    const BuildReport &report() const { return m_report; }
    qint64 nextDocument() const { return m_next + 1; }

private:
    int ask(const BuildMessage &message) const;
    void log(const QString &event) const;
    double now() const;
    void stopPath();
    bool stopAsked() const;
    void fail(Status status);
    Status buildDocument(const QString &path);
    void fillReport();

    AppState &m_state;
    BuildInput m_input;
    BuildHooks m_hooks;
    QString m_name;
    BuildOutcome m_outcome = BuildOutcome::Running;
    Status m_failure;
    BuildReport m_report;
    building::SkippedDocuments m_skipped;
    building::StagedDatabase m_staged;
    std::unique_ptr<DocumentPrefetch> m_prefetch;
    WordTable m_words;
    qint64 m_next = 0; // index of the next document
    qint64 m_stored = 0; // documents written: a document left out gets no number
    bool m_started = false;
};

} // namespace qiv
