// How the whole-drive build counts a document's words: every word of the cleaned text, and its twenty most frequent.
#pragma once

#include <QList>
#include <QString>

namespace qiv {

class BlockList;

namespace building {

struct WordCount {
    QString word; // lower case
    double count = 0;
    bool operator==(const WordCount &) const = default;
};

// The text with its punctuation removed and its line ends, tabs, "/" and "\"
// turned into blanks, in the order the whole-drive build replaces them.
QString CleanDriveText(QString text);

// Every distinct word of the cleaned text (pieces between blanks, compared
// without regard to case) that the block list does not hold, lower-cased,
// with its count, in the order of the lower-cased words.
QList<WordCount> CountDriveWords(const QString &cleanText, const BlockList &blockList);

// The twenty words with the highest counts, highest first, as the build's
// table keeps them while it meets the words in order: a word enters only
// with a count above the table's smallest, and goes above the entries whose
// count is not above its own.
QList<WordCount> TopWords(const QList<WordCount> &words);

} // namespace building
} // namespace qiv
