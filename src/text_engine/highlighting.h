// Marking keywords, phrases and query words in the rich-text box, and resetting it.
#pragma once

#include <QColor>
#include <QString>

class QTextDocument;
class QTextEdit;

namespace qiv::mdlStrings {

// A colour number of the old platform (red in the low byte, blue in the third).
QColor ColourFromNumber(quint32 number);

// Every occurrence of the keyword (highlight_ranges.h: KeywordRanges) shows
// in blue, and in italic or bold when asked. The colour argument is accepted
// as callers pass it; the keyword colour is blue.
void HighlightKeywordsRtf(QTextDocument &box, const QString &keyword, const QColor &colour, bool italic,
                          bool bold);
// Each occurrence of the phrase (PhraseRanges) in colour, and in size points
// when size is not 0.
void HighlightPhrase(QTextDocument &box, const QString &phrase, const QColor &colour, int size);
// Each occurrence of the query's words (WordRanges) in colour, bold when
// asked, and in size points when size is not 0.
void HighlightWords(QTextDocument &box, const QString &query, const QColor &colour, int size, bool bold);
// The whole text in one colour, bold and italic off, and in size points when
// size is greater than 0.
void ResetRichText(QTextDocument &box, const QColor &colour, int size);

// The same on a text box's document, leaving its selection collapsed.
void HighlightKeywordsRtf(QTextEdit &box, const QString &keyword, const QColor &colour, bool italic, bool bold);
void HighlightPhrase(QTextEdit &box, const QString &phrase, const QColor &colour, int size);
void HighlightWords(QTextEdit &box, const QString &query, const QColor &colour, int size, bool bold);
void ResetRichText(QTextEdit &box, const QColor &colour, int size);

} // namespace qiv::mdlStrings
