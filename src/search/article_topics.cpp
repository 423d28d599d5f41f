// Building the article tree's nodes from a document's stored topics.
#include "search/article_topics.h"

#include "database/category_tree_file.h"
#include "database/coding.h"
#include "database/database_files.h"
#include "database/document_info_format.h"
#include "database/opened_database.h"
#include "platform/vb.h"
#include "text_engine/block_list.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace qiv::search {

int GetLevel(const QString &line)
{
    return category_tree::level(line);
}

QString GetRideOfLevel(const QString &line)
{
    QString text = line;
    text.remove(u'<');
    text.remove(u'>');
    return text;
}

QString StoredTopics(const QString &db, const DatabaseIdentity &listed, qint64 documentNumber, Status *failure)
{
    namespace dnf = document_info_format;
    const OpenedDatabase opened(db, listed);
    Result<RecordFile> found = opened.read(dbfiles::Member::Dnf, OpenedDatabase::Missing::NotFound);
    Status read = found.status();
    QString topics;
    if (read) {
        RecordFile &file = found.value();
        const QByteArrayView record = file.fetch(documentNumber);
        read = file.readStatus();
        if (read && coding::getText(record, dnf::kTopics, dnf::kTopicsWidth, &topics))
            return topics;
    }
    if (failure && !read && read.code() != Status::Code::NotFound)
        *failure = read;
    return {};
}

QList<TopicNode> ArticleTopicNodes(const QString &topics, const QString &blackListWords)
{
    const BlockList blocked(blackListWords);
    QList<TopicNode> nodes;
    QStringList entries = topics.split(u'|');
    entries.removeLast(); // the padding after the last "|"
    QString rootsSeen;
    QString wordsShown;
    QString parent;
    // Only well-formed entries ("<word>") are told apart by the roots-seen
    // text; a malformed one may match another entry or share its key.
    QSet<QString> rootKeys;
    qint64 subTopics = 0;
    for (const QString &entry : std::as_const(entries)) {
        const QString word = GetRideOfLevel(entry);
        if (blocked.blocks(word))
            continue;
        if (GetLevel(entry) == 1) {
            const QString marked = u' ' + entry + u' ';
            const QString text = entry.mid(1, entry.size() - 2);
            const QString key = text + u" MK"_s;
            if (!rootsSeen.contains(marked) && !rootKeys.contains(key)) {
                nodes.append({ key, text, QString(), 2 });
                rootKeys.insert(key);
            }
            rootsSeen += marked;
            wordsShown += word + u' ';
            // Sub-topics hang only under a node the tree holds; under none
            // they are not shown, as before the first root.
            parent = rootKeys.contains(key) ? key : QString();
            continue;
        }
        ++subTopics;
        const QString shownAs = GetLevel(entry) == 0 ? entry : word;
        const bool shown = (u' ' + vb::UCase(wordsShown)).contains(u' ' + vb::UCase(shownAs) + u' ');
        if (!shown && !shownAs.isEmpty() && !parent.isEmpty())
            nodes.append({ shownAs + u' ' + QString::number(subTopics), shownAs, parent, 1 });
        wordsShown += word + u' ';
    }
    return nodes;
}

} // namespace qiv::search
