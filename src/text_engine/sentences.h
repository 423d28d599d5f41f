// Sentences: the pieces of a text between occurrences of ". ", and the operations over them.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace qiv::mdlStrings {

// Prepares a text for splitting into sentences: "MR.", "mr.", "MRS." and
// "mrs." lose their full stop, every "." and "," is followed by exactly one
// blank, and a digit's full stop keeps no blank ("3.5", "in 1999.Then"), so
// that abbreviations and numbers do not end a sentence.
QString NormalizePunctuation(const QString &text);

// The pieces of the text trimmed of blanks; 0 for an empty or blank text.
qint64 SentenceCount(const QString &text);

// The number (from 1) of the first sentence that holds the passage, exactly;
// 0 when none does.
qint64 FindSentenceIndex(const QString &text, const QString &passage);

// The sentences that hold the query (in capitals), each followed by ". ", in
// text order; the piece after the last ". " is not examined. A query of
// several words takes a sentence holding all of them but at most one, and
// when that gives fewer than 15 characters it is retried without its first
// word.
QString SentencesContaining(const QString &text, const QString &query);

// The mean number of the non-blank sentences that hold the word (without
// regard to case); 0 when none does.
double MeanSentenceNumber(const QString &text, const QString &word);
// The same for several words, reading the text once: entry i for words[i].
QList<double> MeanSentenceNumbers(const QString &text, const QStringList &words);
// The name the building and adding code knows it by.
inline double KeywordSentenceShare(const QString &text, const QString &word)
{
    return MeanSentenceNumber(text, word);
}

} // namespace qiv::mdlStrings
