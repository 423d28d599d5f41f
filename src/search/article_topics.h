// The article tree of a result: the nodes its stored topics give, and the level marks of topic and category lines.
#pragma once

#include "database/database_identity.h"
#include "platform/status.h"

#include <QList>
#include <QString>

namespace qiv::search {

// The number of "<" at the start of a line (frmMain.GetLevel; the category
// tree file counts its lines' levels the same way).
int GetLevel(const QString &line);
// The line with every "<" and ">" removed (frmMain.GetRideOfLevel).
QString GetRideOfLevel(const QString &line);

// The Topics field of the listed row's information record (all its
// characters); "" when the database has no record for it. Nothing is
// created. "" too when the file cannot be opened or read, or the database
// is no longer the one the row was listed from (OpenedDatabase), which
// failure, when given, then says.
QString StoredTopics(
    const QString &db, const DatabaseIdentity &listed, qint64 documentNumber, Status *failure = nullptr);

// One node of the article tree; parentKey is empty for a root.
struct TopicNode {
    QString key;
    QString text;
    QString parentKey;
    int image = 0; // 2 a root topic, 1 a sub-topic
    bool operator==(const TopicNode &) const = default;
};

// The nodes of the stored topics ("<Root>|Sub|Sub|<Root>|...|" and padding),
// in the order they are added:
//  - an entry whose word (marks removed) is on the block list is skipped;
//  - a root ("<word>") is added with the key "word MK" unless the same root
//    entry was read before; either way it becomes the parent of what follows;
//  - a sub-topic is added under the current parent, with the key "entry n"
//    (n counting the sub-topics read), unless no root came before it, it is
//    empty, or its word was already shown as a root or a sub-topic (in any
//    letter case).
// Entries with two or more level marks are taken as sub-topics by their
// word, so that marked text never shows. A malformed root (no closing ">")
// whose key is already in the tree is not added again, and one whose key
// names no node leaves the sub-topics after it unshown, so that every node's
// parent is in the tree and keys stay unique.
QList<TopicNode> ArticleTopicNodes(const QString &topics, const QString &blackListWords);

} // namespace qiv::search
