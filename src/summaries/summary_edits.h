// The summary window's text rewrites that need no window: widening a sentence, fixing spaces, regrouping by topics.
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace qiv::summaries {

// Widening the sentence that holds the selection with the source sentences
// around it. Nothing for an empty text, a level line holding "100", a blank
// selection, a selection no sentence holds, a first source sentence (no
// earlier one to take), or a sentence number beyond the source.
std::optional<QString> ExpandSentence(
    const QString &windowText, const QString &selection, const QString &sourceText, const QString &levelLine);

// Tabs and line feeds become blanks (a carriage return stays), runs of
// blanks become one, and each chain heading rule stands on a line of its own.
QString FixExtraSpaces(const QString &text);

// The text regrouped by topics: for each topic in order that the text holds
// (without regard to case) and the block list does not, the topic in
// capitals on a line, then every remaining sentence that holds it, so no
// sentence stands under two topics. Ends when one sentence or none is left.
// The text should come through mdlStrings::NormalizePunctuation.
QString RearrangeByTopics(const QString &text, const QStringList &topics, const QString &blackListWords);

// The words "Highlight Topics" tries: the text's blank-separated pieces
// with punctuation and line breaks taken out, each once, in text order
// ("|"-ended, as mainMdl::UniqueListItems gives them).
QStringList TopicWordList(const QString &text);

// The keyword as the keyword dialog hands it on: ",", ".", ";", "|", "=",
// ")" and "(" removed.
QString CleanSummaryKeyword(const QString &text);

// The mail link of "Send summary via email": a mailto link with the subject
// "Document Summary: <file name>" and the whole text as body, both
// percent-encoded so that any character survives.
QUrl SummaryMailUrl(const QString &sourcePath, const QString &text);

} // namespace qiv::summaries
