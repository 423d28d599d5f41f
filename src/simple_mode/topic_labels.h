// The topic labels of the simple search window's result pane: a result's keywords on eighteen labels, blocked ones removed.
#pragma once

#include "database/database_identity.h"
#include "platform/keep_waiting.h"
#include "platform/status.h"

#include <QString>

#include <array>

namespace qiv::simple {

// The keywords of a result, each followed by "|". With the database's
// information file (.DNF) present: the Keywords field of the document's
// record, trimmed, without "," and ":". Without it: taken from the document
// by its extension, compared exactly ("txt" and "doc" extracted, "htm" and
// "html" the keywords of the page, "jpg", "bmp" and "gif" the words of the
// file name, any other kind none), "," and "." removed, every key longer
// than one character once trimmed. A picture always gives the words of its
// file name. Reading never creates a member file. The row was listed from
// the database as `listed` names it: once it has changed (OpenedDatabase),
// nothing of the database or the document is read. When the information
// file cannot be looked at or read (a folder in its place too), or the
// database has changed, none, and failure, when given, says why: its stored
// words are never replaced by the document's own. When the document's own
// text cannot be read (search::OwnKeywordList), none, and unread, when
// given, says why.
QString TopicKeywordList(const QString &db, const DatabaseIdentity &listed, const QString &path, double documentNumber,
    const QString &blackListWords, const KeepWaiting &keepWaiting = {}, Status *failure = nullptr,
    Status *unread = nullptr);

struct TopicLabels {
    static constexpr int kCount = 18;
    std::array<QString, kCount> captions;
    std::array<bool, kCount> enabled {};
    bool operator==(const TopicLabels &) const = default;
};

// The keyword list, whitespace collapsed and each item once, placed on the
// labels in proper case: the first eighteen items (with eighteen or more
// items the last, empty piece may land on the last label), enabled; the
// labels after the last item empty and disabled.
TopicLabels PlaceTopics(const QString &keywordList);

// Removes the enabled labels whose caption stands in the block list's text
// (a part of a longer entry too), begins with "-" or is blank: the captions after one move
// a label forward, the last enabled label is emptied and disabled, and the
// caption that moved in is examined again. Later items are never pulled in.
void RemoveBlockedTopics(TopicLabels &labels, const QString &blackListWords);

} // namespace qiv::simple
