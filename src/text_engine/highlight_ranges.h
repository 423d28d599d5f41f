// Where the highlighting operations put their marks: the matching rules on plain text.
#pragma once

#include <QList>
#include <QString>
#include <QStringView>

namespace qiv::mdlStrings {

struct TextRange {
    qsizetype start = 0;
    qsizetype length = 0;
    bool operator==(const TextRange &) const = default;
};

struct KeywordMarks {
    QList<TextRange> coloured;
    QList<TextRange> italic;
    QList<TextRange> bold;
};

// HighlightKeywordsRtf's rules. A keyword holding blanks is taken word by
// word. Each word is looked for in lower case, upper case and proper case
// (exact comparison, every occurrence left to right without overlap):
// coloured where a blank stands before it and a blank or a full stop after
// it (the range takes the blank before, the word and the character after);
// italic and bold wherever the word stands, inside other words too.
KeywordMarks KeywordRanges(QStringView text, const QString &keyword, bool italic, bool bold);

// HighlightPhrase's rule: each case-insensitive occurrence of the phrase at
// the start of the text or after a blank, with the character after it.
// Nothing for a phrase shorter than two characters.
QList<TextRange> PhraseRanges(QStringView text, const QString &phrase);

// HighlightWords' rule: a query without blanks (after trimming) as a phrase;
// otherwise each word found after a blank (not at the very start of the
// text), the range taking the blank, the word and the character after it.
QList<TextRange> WordRanges(QStringView text, const QString &query);

} // namespace qiv::mdlStrings
