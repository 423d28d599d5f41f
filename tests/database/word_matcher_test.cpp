// The keyword field comparison that turns most records away by their first byte finds exactly what the plain
// comparison (decode, trim, fold, compare) finds.
#include "database/word_matcher.h"

#include "platform/codec.h"
#include "platform/vb.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

using namespace Qt::StringLiterals;

namespace qiv {
namespace {

// Every field is compared at this one width; padded() cuts longer bytes to it and fills shorter
// ones with blanks, so "sol" becomes "sol" and 17 blanks.
constexpr qsizetype kWidth = 20;

// The bytes come by value, so truncating and appending change only the local copy.
QByteArray padded(QByteArray bytes)
{
    bytes.truncate(kWidth);
    return bytes + QByteArray(kWidth - bytes.size(), ' ');
}

// The comparison as the record layer states it, one decoded string per field.
int plainMatch(const WordMatcher &matcher, const QStringList &queries, QByteArrayView field)
{
    // The reference path decodes the whole field, trims it and folds it with the matcher's own
    // fold, so both sides use one case rule; a field of only blanks trims to empty and is a miss.
    const QString word = matcher.fold(vb::Trim(codec::decodeField(field)));
    if (word.isEmpty())
        return -1;
    // Folded queries are kept once each, in first-seen order, so the index counts distinct folded
    // queries; under Upper, "solar" and "SOLAR" would share index 0.
    QStringList folded;
    for (const QString &q : queries)
        if (!folded.contains(matcher.fold(q)))
            folded.append(matcher.fold(q));
    // indexOf gives -1 for a word no query folds to, the same value as the empty case.
    return int(folded.indexOf(word));
}

// One table row; name goes into SCOPED_TRACE so a failing row names itself.
struct Case {
    const char *name;
    WordMatcher::Fold fold;
    QStringList queries;
    QByteArray field; // padded to the width unless it is already that long
};

TEST(WordMatcher, FirstByteFilterFindsWhatThePlainComparisonFinds)
{
    using F = WordMatcher::Fold;
    // Twenty bytes fill the width exactly, so padded() adds no blank; the 22-character query built
    // from it can never fit in a field cut to 20 bytes.
    const QByteArray twenty("abcdefghijklmnopqrst");
    // The rows aim at fields whose first byte is not the word's first letter (blanks, TAB, control
    // byte), first letters that take several UTF-8 bytes, single Hebrew bytes, and folds that
    // change the word's length.
    const QList<Case> cases {
        { "same case", F::Upper, { u"SOLAR"_s }, "SOLAR" },
        { "other case", F::Upper, { u"solar"_s }, "sOlAr" },
        { "lower fold", F::Lower, { u"Solar"_s }, "SOLAR" },
        { "other first letter", F::Upper, { u"solar"_s }, "polar" },
        { "first letter only", F::Upper, { u"solar"_s }, "s" },
        { "longer than the query", F::Upper, { u"sol"_s }, "solar" },
        { "shorter than the query", F::Upper, { u"solar"_s }, "sol" },
        { "second query", F::Upper, { u"panels"_s, u"panel"_s }, "PANEL" },
        { "third query by another letter", F::Upper, { u"alpha"_s, u"beta"_s, u"gamma"_s }, "Gamma" },
        { "leading blanks", F::Upper, { u"solar"_s }, "  solar" },
        { "only blanks", F::Upper, { u"solar"_s }, "" },
        { "leading tab", F::Upper, { u"solar"_s }, "\tsolar" },
        { "leading control byte", F::Upper, { u"solar"_s }, "\x01solar" },
        { "digit first", F::Upper, { u"2024"_s }, "2024" },
        { "full width", F::Upper, { QString::fromLatin1(twenty) }, twenty },
        { "full width other last", F::Upper, { QString::fromLatin1(twenty) }, "abcdefghijklmnopqrsx" },
        { "query past the width", F::Upper, { QString::fromLatin1(twenty + "uv") }, twenty },
        { "Hebrew bytes", F::Upper, { u"\u05E9\u05DC\u05D5\u05DD"_s }, "\xF9\xEC\xE5\xED" },
        { "Hebrew bytes other word", F::Upper, { u"\u05E9\u05DC\u05D5\u05DD"_s }, "\xF9\xEC\xE5\xE0" },
        { "UTF-8 accented first", F::Upper, { u"\u00E9t\u00E9"_s }, "\xC3\xA9t\xC3\xA9" },
        { "UTF-8 accented first other case", F::Lower, { u"\u00C9T\u00C9"_s }, "\xC3\xA9t\xC3\xA9" },
        { "UTF-8 after an ASCII letter", F::Upper, { u"caf\u00E9"_s }, "CAF\xC3\x89" },
        { "UTF-8 after another ASCII letter", F::Upper, { u"caf\u00E9"_s }, "daf\xC3\xA9" },
        { "UTF-8 sharp s grows when folded", F::Upper, { u"STRASSE"_s }, "stra\xC3\x9F" "e" },
        { "UTF-8 after leading blanks", F::Upper, { u"\u00E9t\u00E9"_s }, "  \xC3\xA9t\xC3\xA9" },
        { "invalid UTF-8 read as Windows-1255", F::Upper, { u"\u05D0b"_s }, "\xE0" "b" },
        { "blanked keyword", F::Upper, { u" "_s }, "" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh matcher per row keeps queries from earlier rows out of it.
        WordMatcher matcher(c.fold);
        for (const QString &q : c.queries)
            matcher.addQuery(q);
        const QByteArray field = padded(c.field);
        // Both sides see the same padded field, and the matcher must agree with plainMatch on
        // misses (-1) as well as on the index of a hit.
        EXPECT_EQ(matcher.match(field), plainMatch(matcher, c.queries, field));
    }
}

TEST(WordMatcher, FirstByteFilterAgreesOnManyMixedFields)
{
    // Short words over a small alphabet of blanks, letters of both cases, digits, Hebrew and UTF-8 bytes, so that
    // equal words, near misses and every kind of first byte come up often.
    const QList<QByteArray> pieces { " ", "a", "A", "b", "B", "s", "S", "e", "1", "\xE0", "\xF9", "\xC3\xA9",
        "\xC3\x89", "\x09" };
    // Random words have at most 5 pieces of at most 2 bytes, so at most 10 bytes; the
    // twenty-letter query therefore always misses in this sweep.
    const QStringList queries { u"ab"_s, u"Bas"_s, u"\u00E9a"_s, u"s"_s, u"1e"_s, u"\u05D0b"_s, u"aaaaaaaaaaaaaaaaaaaa"_s };
    // A fixed seed makes each run draw the same fields, so a failure repeats.
    QRandomGenerator random(22);
    for (WordMatcher::Fold fold : { WordMatcher::Fold::Upper, WordMatcher::Fold::Lower }) {
        WordMatcher matcher(fold);
        for (const QString &q : queries)
            matcher.addQuery(q);
        int found = 0;
        for (int n = 0; n < 50'000; ++n) {
            QByteArray word;
            // The upper bound is exclusive, so a word has 1 to 5 pieces.
            const int length = random.bounded(1, 6);
            for (int i = 0; i < length; ++i)
                word += pieces[random.bounded(int(pieces.size()))];
            const QByteArray field = padded(word);
            const int want = plainMatch(matcher, queries, field);
            // ASSERT stops the sweep at the first disagreement and prints the field in hex.
            ASSERT_EQ(matcher.match(field), want) << field.toHex().constData();
            found += want >= 0;
        }
        EXPECT_GT(found, 100); // the sweep reaches matches, not only misses
    }
}

} // namespace
} // namespace qiv
