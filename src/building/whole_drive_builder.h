// WholeDriveBuilder: a database of every matching document below a set of folders, as a job without windows.
#pragma once

#include "building/database_builder.h"
#include "building/drive_index.h"
#include "building/skipped_documents.h"
#include "platform/status.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <memory>

namespace qiv {

struct AppState;
class BlockList;
class DocumentReview;

struct WholeDriveInput {
    QStringList roots; // the volumes (or folders) walked, in order
    QString name; // a plain folder name
    QString folder; // where the database's files go: "ComputerDatabases" + name
    QStringList otherMounts; // mount points the walk does not enter
};

// What the window shows; every member may be empty.
struct WholeDriveStatus {
    std::function<void(qint64 value, qint64 maximum)> bar;
    std::function<void(const QString &)> progress; // lblProgress
    std::function<void(const QString &)> analysing; // lblAna
    std::function<void(const QString &)> found; // lblDocs
    std::function<void(const QString &)> caption; // the window's title
    // Between items, and while a document converts before anything of it is written.
    std::function<void()> events;
};

struct WholeDriveHooks {
    WholeDriveStatus status;
    // Shows a message and returns the button pressed; without one every
    // question is answered No.
    std::function<int(const BuildMessage &)> showMessage;
    DocumentReview *review = nullptr; // needed while state.SkipAllInfo is false
    std::function<double()> now; // vb::Now by default
};

enum class WholeDriveOutcome { Running, Built, Declined, InUse, InvalidName, Stopped, Failed };

// Usage by a window:
//   WholeDriveBuilder job(appState(), input, hooks);
//   if (job.start())
//       while (job.step())
//           QCoreApplication::processEvents();
//   job.finish();
// Walks the roots breadth first (one folder per step), then reads one
// document per step, then sorts and writes the index and moves the new
// database into place over the old one of that name. A stop
// (state.ComputerBuildStop) ends it at the next step with nothing written
// in place. Reads and sets CreatePath, the CurrentDoc members,
// ComputerRecordCounter and SkipAllInfo as the whole-drive build does.
class WholeDriveBuilder {
public:
    WholeDriveBuilder(AppState &state, WholeDriveInput input, WholeDriveHooks hooks);
    ~WholeDriveBuilder();
    WholeDriveBuilder(const WholeDriveBuilder &) = delete;
    WholeDriveBuilder &operator=(const WholeDriveBuilder &) = delete;

    bool start();
    bool step();
    WholeDriveOutcome finish();
    WholeDriveOutcome run();

    WholeDriveOutcome outcome() const { return m_outcome; }
    const Status &failure() const { return m_failure; }
    // The documents found by the walk, in walk order.
    const QStringList &documents() const { return m_documents; }
    qint64 wordCount() const { return m_words; }
    // Documents the walk found that are not in the database, and folders it
    // could not read, as "path: why" (also in the log and the closing
    // message), and the documents cut at the size cap.
    const QStringList &leftOut() const { return m_skipped.leftOut(); }
    // The folders not read whole, "path: why" each: those left out (links to
    // folders too), then those listed in part.
    QStringList unreadFolders() const { return m_skipped.foldersLeftOut() + m_skipped.foldersInPart(); }
    const QStringList &cut() const { return m_skipped.cutDocuments(); }
    // Documents stored without keywords, as "path: why" (also in the log).
    const QStringList &withoutText() const { return m_skipped.withoutTextDocuments(); }

private:
    bool stopRequested() const;
    int ask(const BuildMessage &message) const;
    double now() const;
    void say(const std::function<void(const QString &)> &label, const QString &text) const;
    void beginRoot();
    void visit(const QString &folder);
    Status buildDocument(const QString &path);
    Status openIndexFiles();
    void stop();
    void fail(Status status);

    AppState &m_state;
    WholeDriveInput m_input;
    WholeDriveHooks m_hooks;
    QString m_name;
    WholeDriveOutcome m_outcome = WholeDriveOutcome::Running;
    Status m_failure;
    building::StagedDatabase m_staged;
    // The walk.
    qsizetype m_root = -1; // the root being walked
    std::deque<QString> m_queue;
    QSet<QString> m_visited;
    QSet<QString> m_otherMounts;
    bool m_walking = false;
    QStringList m_documents;
    // The documents.
    qint64 m_next = 0;
    qint64 m_stored = 0; // documents written: one left out gets no number
    building::SkippedDocuments m_skipped;
    building::DriveIndex m_index;
    std::unique_ptr<BlockList> m_blockList;
    qint64 m_words = 0;
    bool m_started = false;
};

} // namespace qiv
