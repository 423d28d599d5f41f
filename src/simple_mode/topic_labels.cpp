// Choosing, placing and screening the topic words of a result in the simple search window.
#include "simple_mode/topic_labels.h"

#include "database/database_info.h"
#include "database/opened_database.h"
#include "database/word_document_text.h"
#include "platform/vb.h"
#include "search/related_words.h"
#include "text_engine/block_list.h"
#include "text_engine/keyword_extraction.h"
#include "text_engine/list_strings.h"
#include "text_engine/string_helpers.h"

#include <optional>

using namespace Qt::StringLiterals;

namespace qiv::simple {

namespace {

bool isPicture(const QString &extension)
{
    return extension == u"jpg" || extension == u"bmp" || extension == u"gif";
}

// The keys of a keyword list ("|word;count|..."), untrimmed, each followed
// by "|"; the empty pieces at the ends and one-letter keys drop out.
QString keysOfKeywordList(QString list)
{
    list.remove(u',');
    list.remove(u'.');
    QString keys;
    for (const QString &piece : list.split(u'|')) {
        const QString key = piece.section(u';', 0, 0);
        if (vb::Trim(key).size() > 1)
            keys += key + u'|';
    }
    return keys;
}

} // namespace

QString TopicKeywordList(const QString &db, const DatabaseIdentity &listed, const QString &path, double documentNumber,
    const QString &blackListWords, const KeepWaiting &keepWaiting, Status *failure, Status *unread)
{
    const QString extension = mdlStrings::GetExtension(path);
    if (isPicture(extension))
        return mdlStrings::GetListKeys(mdlStrings::KeywordsFromFileName(path, blackListWords));
    std::optional<QString> stored;
    {
        const OpenedDatabase opened(db, listed);
        if (!opened) {
            if (failure)
                *failure = opened.status();
            return {};
        }
        if (opened.has(dbfiles::Member::Dnf)) {
            Status read;
            stored = vb::Trim(DatabaseInfo::GetDocKeywords(opened, documentNumber, &read));
            if (!read) {
                if (failure)
                    *failure = read;
                return {};
            }
        }
    }
    // The document's own text is read after the database is let go: a
    // conversion may take long.
    if (!stored) {
        const Result<QString> own = search::OwnKeywordList(path, blackListWords, keepWaiting);
        if (!own) {
            if (unread)
                *unread = own.status();
            return {};
        }
        return keysOfKeywordList(own.value());
    }
    stored->remove(u',');
    stored->remove(u':');
    return *stored;
}

TopicLabels PlaceTopics(const QString &keywordList)
{
    const QStringList topics = mainMdl::UniqueListItems(mdlStrings::CollapseWhitespace(keywordList)).split(u'|');
    // The last piece, after the final "|", is no topic of its own; with
    // eighteen or more pieces it may still land on the last label.
    const qsizetype last = topics.size() - 1;
    const qsizetype placed = last >= TopicLabels::kCount - 1 ? TopicLabels::kCount : last;
    TopicLabels labels;
    for (qsizetype k = 0; k < placed; ++k) {
        labels.captions[k] = mdlStrings::ProperCase(topics[k]);
        labels.enabled[k] = true;
    }
    return labels;
}

void RemoveBlockedTopics(TopicLabels &labels, const QString &blackListWords)
{
    const BlockList blockList(blackListWords);
    const auto blocked = [&blockList](const QString &caption) {
        return vb::Trim(caption).isEmpty() || caption.startsWith(u'-') || blockList.holdsAsText(caption);
    };
    constexpr int lastLabel = TopicLabels::kCount - 1;
    for (int k = 0; k <= lastLabel; ++k) {
        // Every pass disables one label, so the loop ends.
        while (labels.enabled[k] && blocked(labels.captions[k])) {
            for (int j = k; j < lastLabel; ++j)
                labels.captions[j] = labels.captions[j + 1];
            int lastEnabled = lastLabel;
            while (lastEnabled >= 0 && !labels.enabled[lastEnabled])
                --lastEnabled;
            labels.enabled[lastEnabled] = false;
            labels.captions[lastEnabled].clear();
        }
    }
}

} // namespace qiv::simple
