// Seeded random texts built from pieces that exercise the text-engine scans' corner cases.
#pragma once

#include <QString>
#include <QStringList>

#include <random>

namespace qiv::test {

// Builds random texts from fixed piece tables; one seed and one order of calls always give the
// same texts, so a failing case can be replayed.
class RandomText {
public:
    explicit RandomText(unsigned seed) : m_engine(seed) {}

    // Picks a value in [0, n) by reducing the engine output modulo n; n of zero or less gives 0
    // instead of dividing by zero.
    qint64 below(qint64 n) { return n <= 0 ? 0 : qint64(m_engine() % quint64(n)); }

    // Words, plurals, case variants, punctuation and separators.
    QString keywordText(qint64 pieces)
    {
        // Mixes case variants, plurals that do and do not shrink to a listed singular, every mark
        // the keyword scan strips, the Hebrew abbreviations it expands and fragments of them, a
        // Kelvin sign beside plain k, control characters and a NUL.
        static const QStringList words = {
            u"book"_qs, u"books"_qs, u"Book"_qs, u"BOOK"_qs, u"the"_qs, u"The"_qs, u"THE"_qs, u"x"_qs, u"ab"_qs,
            u"abs"_qs, u"bus"_qs, u"buss"_qs, u"glass"_qs, u"glasses"_qs, u"dog's"_qs, u"'s"_qs, u"'"_qs,
            u"s"_qs, u"\"q"_qs, u"q\""_qs, u"\""_qs, u"a.b"_qs, u"c,d"_qs, u"e;f"_qs, u"&"_qs, u":"_qs, u"|"_qs,
            u"!"_qs, u"("_qs, u")"_qs, u"פרופ'"_qs, u"פרו"_qs, u"פ'"_qs, u"פרופרופ'"_qs, u"ביהמ"_qs,
            u"בית"_qs, u"ספרים"_qs, u"ספר"_qs, u"של"_qs, u"\u212Ax"_qs, u"kx"_qs, u"KX"_qs, u"\t"_qs, u"\r"_qs,
            u"cats"_qs, u"cat"_qs, QString(QChar(0)), u"Cats"_qs, u"catss"_qs, u"news"_qs, u"new"_qs, u"ne"_qs,
        };
        // The single blank is listed three times so it is drawn most often; the empty separator
        // glues two pieces into one word.
        static const QStringList separators = {u" "_qs, u" "_qs, u" "_qs, u""_qs, u"  "_qs, u"\n"_qs, u" \n"_qs};
        QString text;
        for (qint64 i = 0; i < pieces; ++i)
            text += words[below(words.size())] + separators[below(separators.size())];
        return text;
    }

    // Full stops, commas, blanks, digits and the abbreviations.
    QString punctuationText(qint64 pieces)
    {
        // Pieces build the abbreviations letter by letter, with and without full stops, beside
        // doubled blanks and digits before a full stop.
        static const QStringList parts = {
            u"."_qs, u","_qs, u" "_qs, u"  "_qs, u"MR"_qs, u"mr"_qs, u"MRS"_qs, u"mrs"_qs, u"S"_qs, u"s"_qs,
            u"M"_qs, u"R"_qs, u"3"_qs, u"9"_qs, u"0"_qs, u"word"_qs, u"Mr."_qs, u"\n"_qs, u"a"_qs,
        };
        QString text;
        for (qint64 i = 0; i < pieces; ++i)
            text += parts[below(parts.size())];
        return text;
    }

    // Month names, numbers, slashes and backslashes in and out of words.
    QString dateText(qint64 pieces)
    {
        // Includes a month inside a longer word, a lower-case month, dates with one, two and three
        // marks, marks with a digit on one side only, and numbers with trailing commas or full
        // stops.
        static const QStringList parts = {
            u"August"_qs, u"May"_qs, u"Mayor"_qs, u"December"_qs, u"July"_qs, u"march"_qs, u"15"_qs, u"15,"_qs,
            u"1999"_qs, u"1999."_qs, u"2000"_qs, u"3"_qs, u"12/05/1999"_qs, u"3/4"_qs, u"1/2/3/4"_qs,
            u"x12/05"_qs, u"12\\05\\1999"_qs, u"4\\5"_qs, u"/"_qs, u"//"_qs, u"\\"_qs, u"7/8x"_qs, u"on"_qs,
            u"was"_qs, u"."_qs, u","_qs, u"("_qs, u"|"_qs, u"a/b"_qs, u"9/"_qs, u"/9"_qs, u"1/./2"_qs, u"-30"_qs, u"0"_qs, QString(QChar(0)),
        };
        static const QStringList separators = {u" "_qs, u" "_qs, u""_qs, u"  "_qs};
        QString text;
        for (qint64 i = 0; i < pieces; ++i)
            text += parts[below(parts.size())] + separators[below(separators.size())];
        return text;
    }

private:
    // Seeded once in the constructor; every draw advances it, so each text depends on the calls
    // made before it.
    std::mt19937 m_engine;
};

} // namespace qiv::test
