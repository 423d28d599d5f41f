// The research builder: the ticked topics of a topic tree turned into a research document, one document per step.
#pragma once

#include "database/app_state.h"
#include "platform/keep_waiting.h"
#include "platform/status.h"
#include "research/research_state.h"
#include "research/research_text_cache.h"
#include "research/used_text_index.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace qiv {

class RandomSource;

// A node of the topic tree, in the tree's index order (the root first).
struct ResearchTopicNode {
    QString text;
    int parent = -1;
    bool ticked = false;
};

struct ResearchSettings {
    // The subject as typed.
    QString subject;
    QList<ResearchTopicNode> nodes;
    // The summary ratio, per cent.
    int ratio = 10;
    bool connectSmallChapters = false;
    QString excludedArticles;
    // The .dta path of the database searched.
    QString database;
};

enum class ResearchPhase { TableOfContents, ResearchText, Connecting, Document, Bibliography, Done };

struct ResearchProgress {
    ResearchPhase phase = ResearchPhase::TableOfContents;
    // The topic being worked on (from 1) and the number of topics.
    qsizetype topic = 0;
    qsizetype topics = 0;
};

// Usage (a window):
//   ResearchBuildJob job(settings, appState(), programRandom());
//   if (!job.hasWork()) return;          // the wizard stays on its waiting panel
//   job.setProgress(...);
//   while (job.step()) qApp->processEvents();
//   job.applyTo(researchState());
//   if (job.documentWritten()) show(job.documentText());
// For every ticked topic the database is searched for the subject and the
// topic together; each document found (in search order, excluded ones left
// out) gives the sentences that hold the topic, summarised at the ratio,
// less every sentence the research already holds (compared without blanks
// and case, also inside longer text), and is cited by a running number kept
// from its first citation. The document: the subject line, the table of
// contents, the body of numbered chapters with their citations, and the
// bibliography, lines ended by LF, never more than one blank line in a row.
// Each step searches for one topic or reads one document. Per topic: one
// boolean lookup, then per document found its text (read once per build
// while it fits the text cache), the sentence scan and the summary, each
// linear in the document, and a test per summary sentence linear in that
// sentence (UsedTextIndex); the chapter, numbering and bibliography passes
// are linear in the topics and citations. A document whose text cannot be
// read gives nothing and is named in unreadDocuments(); the build goes on.
class ResearchBuildJob {
public:
    // A document's text, or why it cannot be read.
    using DocumentText = std::function<Result<QString>(const QString &path)>;
    using Progress = std::function<void(const ResearchProgress &)>;

    ResearchBuildJob(ResearchSettings settings, const AppState &state, RandomSource &random);
    ResearchBuildJob(const ResearchBuildJob &) = delete;
    ResearchBuildJob &operator=(const ResearchBuildJob &) = delete;

    // False when the subject is empty or shorter than two characters, or
    // the tree has no node: the build does nothing at all.
    bool hasWork() const { return m_hasWork; }

    // How a document's text is read; by default its text by kind
    // (mainMdl::ReadDocumentTextByType).
    void setDocumentText(DocumentText documentText) { m_documentText = std::move(documentText); }
    // Polled while a web page downloads or a document converts.
    void setKeepWaiting(KeepWaiting keepWaiting) { m_keepWaiting = std::move(keepWaiting); }
    void setProgress(Progress progress) { m_progress = std::move(progress); }

    // Does the next step; false once done, stopped, or a topic's lookup
    // could not read the database.
    bool step();
    void run();
    // The build ends before its next step; no document is written then.
    void stop() { m_stopped = true; }
    bool stopped() const { return m_stopped; }
    // Ok, or why the database could not be read: the build ended there and
    // wrote no document.
    const Status &status() const { return m_status; }
    // The documents whose text could not be read, "path: why" each
    // (mainMdl::UnreadDocumentLine), once each, in reading order; a read
    // given up on a stop is not among them.
    const QStringList &unreadDocuments() const { return m_unread; }

    // Whether the build reached the document: only then is documentText()
    // the research (else the work document keeps what it held).
    bool documentWritten() const { return m_documentWritten; }
    const QString &documentText() const { return m_text; }
    // The number of distinct documents cited.
    int citationCount() const { return int(m_bibliography.size()); }
    // The number of topics after connecting small chapters.
    qsizetype topicCount() const { return m_titles.size() - 1; }
    // The tree's nodes with the parent ticks the build added.
    const QList<ResearchTopicNode> &nodes() const { return m_settings.nodes; }

    // The research state the build leaves behind (all but the exclusions and
    // the editor's saved flag).
    void applyTo(ResearchState &state) const;

private:
    void gatherTopics();
    void searchTopic();
    void readDocument(const QString &path);
    void connectSmallChapters();
    void writeDocument();
    void report(ResearchPhase phase, qsizetype topic = 0);
    std::optional<QString> textOf(const QString &path);

    ResearchSettings m_settings;
    AppState m_state;
    RandomSource &m_random;
    DocumentText m_documentText;
    KeepWaiting m_keepWaiting;
    Progress m_progress;
    bool m_hasWork = false;
    bool m_stopped = false;
    Status m_status;
    QStringList m_unread;
    bool m_started = false;
    bool m_documentWritten = false;
    ResearchPhase m_phase = ResearchPhase::TableOfContents;

    QString m_subject;
    QStringList m_titles;
    QStringList m_chapters;
    ResearchState m_out;
    // The topic being read (from 1) and its documents still to read.
    qsizetype m_topic = 0;
    QStringList m_pending;
    qsizetype m_nextPending = 0;
    QString m_topicDocuments;

    UsedTextIndex m_used;
    QStringList m_bibliography;
    QHash<QString, int> m_citation;
    QHash<QString, bool> m_excluded;
    ResearchTextCache m_cache;
    QString m_text;
};

} // namespace qiv
