// Shared pieces of the building tests: a scripted review window, record dumps, chain walks and odd folder entries.
#pragma once

#include "database/document_review.h"
#include "database/member_files.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>

namespace qiv::test {

// Answers each document with the next scripted answer (Skip once the script
// ends) and remembers what it was asked and what the state held then.
class ScriptedReview : public DocumentReview {
public:
    QList<ReviewAnswer> answers;
    QList<ReviewRequest> requests;
    QStringList keywordsSeen;
    std::function<void(const ReviewRequest &)> onReview; // e.g. tick "today"

    ReviewAnswer reviewDocument(const ReviewRequest &request) override;
};

// What the review window's Add buttons do to the database under review (the
// staged one during a build): the sources, then the categories, added in
// order, so that the first of each gets id 1. False when one was not added.
bool addFromReview(const ReviewRequest &request, const QStringList &sources, const QStringList &categories = {});

// Every record of a member file, decoded.
template <class Record> QList<Record> records(const QString &db, dbfiles::Member member);

// The (document, count) pairs of the first keyword record whose trimmed word
// equals word without regard to case, in chain order; empty when none.
QList<QPair<qint64, double>> chainOf(const QString &db, const QString &word);

// The trimmed words of the word file in record order.
QStringList storedWords(const QString &db);

// An entry of a folder that no build may take, and the reason a build names it with.
struct OddEntry {
    QString path;
    QString why;
};
// Makes in folder (which exists) a ".txt" entry of each kind a build leaves
// out: a name that is not valid UTF-8, names holding "|" and ";", a pipe, a
// link to a device, a link that loops and one that leads nowhere; in the
// order the folder lists them.
QList<OddEntry> makeOddEntries(const QString &folder);

// What LibreOffice exports for a ".doc" of random bytes, in small: single
// characters of many scripts, each met twice, and runs without a blank met
// once. Its text gives words, but not one keyword: the single characters fill
// the keyword table, and a keyword has two characters or more.
QByteArray randomBytesExport();

} // namespace qiv::test
