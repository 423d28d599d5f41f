// Which sentence of a text answers a what, where, when or who question about a keyword.
#pragma once

#include <QString>
#include <QStringList>

namespace qiv {

enum class QuestionKind { What, Where, When, Who };

namespace Queries {

// The sentences of a text as the questions number them (from 1): the text
// after mdlStrings::NormalizePunctuation, split at every ". ".
QStringList QuestionSentences(const QString &text);

// The number of the first sentence that holds the keyword (ignoring case)
// together with the kind's marker words, or 0 when none does:
//  - what: no marker;
//  - where: " in " or " at " in the lower-cased sentence;
//  - when: " AM " or " PM " as written, " o'clock ", " time " or " at "
//    lower-cased, or a month, weekday or season name anywhere in it;
//  - who: " is a " or " is the " in the lower-cased sentence.
// The blanks round a marker are part of it, so a marker that opens or ends
// a sentence does not count. An empty keyword has no answer.
qint64 AnswerWhat(const QString &text, const QString &keyword);
qint64 AnswerWhere(const QString &text, const QString &keyword);
qint64 AnswerWhen(const QString &text, const QString &keyword);
qint64 AnswerWho(const QString &text, const QString &keyword);
qint64 Answer(QuestionKind kind, const QString &text, const QString &keyword);

// "From: ", the path, then sentences n to n + 5 of the text (those there
// are; the empty piece after a closing ". " is none), each followed by ". ".
QString AnswerPassage(const QString &path, const QString &text, qint64 n);

} // namespace Queries
} // namespace qiv
