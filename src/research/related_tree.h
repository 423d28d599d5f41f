// The tree of words a database relates to a subject, four levels deep, as a job that adds one word per step.
#pragma once

#include "platform/status.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

namespace qiv {

struct RelatedTreeNode {
    QString key;
    // The word in proper case (the subject for the root).
    QString text;
    // Index of the parent in nodes(); -1 for the root.
    int parent = -1;
    // 0 for the root, 1 to 4 below it.
    int level = 0;
};

// Where the job stands, for progress bars and captions.
struct RelatedTreeProgress {
    // The level (1 to 3) of the word being considered, or of the list just fetched.
    int level = 1;
    // The word's position in its list (from 0); -1 when a list of `count` words has just been fetched.
    qsizetype position = -1;
    qsizetype count = 0;
    // The words in proper case from level 1 down to the one considered (empty for a fetched list).
    QStringList path;
};

// Usage (a window):
//   RelatedTreeJob job(subject, RelatedTreeJob::databaseWords(db, blackList));
//   job.setNodeAdded([&](int index, const RelatedTreeNode &node) { addItem(node); });
//   while (job.step()) qApp->processEvents();
// Level 1 holds the words related to the subject; level 2 those related to
// the level-1 word and the subject together; level 3 to the level-2 word,
// the level-1 word and the subject; level 4 to all four. A level-2 word is
// never a word of the level-1 list, a word seen at level 1 so far, its own
// level-1 word, nor a level-2 word of any branch; a level-3 word is never
// its own level-1 or level-2 word, a level-1 word seen so far, nor a level-3
// word of any branch; level 4 takes every word. Nodes come in depth-first
// order. Each step considers one word of levels 1 to 3; a word that makes a
// node costs one related-word query, and a level-3 node gets its level-4
// children within the same step.
class RelatedTreeJob {
public:
    // The words related to a query, in list order (lower case), or why they
    // could not be read.
    using RelatedWords = std::function<Result<QStringList>(const QString &query)>;
    using NodeAdded = std::function<void(int index, const RelatedTreeNode &node)>;
    using Progress = std::function<void(const RelatedTreeProgress &progress)>;

    // The subject is taken in proper case.
    RelatedTreeJob(const QString &subject, RelatedWords related);

    // The related-keyword lookup of the database (at most 21 words, each
    // longer than three letters), none for an empty db; an IoError when the
    // database cannot be read.
    static RelatedWords databaseWords(const QString &db, const QString &blackListWords);

    // False for a subject of fewer than two characters once white space is
    // collapsed and trimmed: the job then adds nothing, not even the root.
    bool hasWork() const { return m_hasWork; }
    QString subject() const { return m_subject; }

    void setNodeAdded(NodeAdded nodeAdded) { m_nodeAdded = std::move(nodeAdded); }
    void setProgress(Progress progress) { m_progress = std::move(progress); }

    // Adds the root and fetches level 1 (first step), or considers the next
    // word; false once the tree is complete, the job is stopped, or a fetch
    // failed.
    bool step();
    void run();
    // The job ends before its next step; the nodes so far stay.
    void stop() { m_stopped = true; }
    bool stopped() const { return m_stopped; }
    // Ok, or why the related words of a node could not be read: the job
    // ended there, and the tree is not the database's tree.
    const Status &status() const { return m_status; }

    const QList<RelatedTreeNode> &nodes() const { return m_nodes; }

private:
    struct Frame {
        int level = 1;
        QStringList words;
        qsizetype next = 0;
        int parent = 0;
        // The lower-case words of the branch above, level 1 first, and their positions.
        QStringList branch;
        QList<qsizetype> positions;
    };

    int addNode(const QString &key, const QString &word, int parent, int level);
    // The related words; none, with m_status set, when they cannot be read.
    QStringList fetch(int level, const QStringList &branchUpward);
    void consider(Frame &frame);
    QString key(const Frame &frame, const QString &word, qsizetype position) const;

    QString m_subject;
    RelatedWords m_related;
    bool m_hasWork = false;
    bool m_started = false;
    bool m_stopped = false;
    Status m_status;
    NodeAdded m_nodeAdded;
    Progress m_progress;
    QList<RelatedTreeNode> m_nodes;
    QList<Frame> m_stack;
    // The filters of one run, lower case.
    QSet<QString> m_levelOneList;
    QSet<QString> m_seen;
    QSet<QString> m_levelTwo;
    QSet<QString> m_levelThree;
};

} // namespace qiv
