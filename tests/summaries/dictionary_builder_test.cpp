/*
 * Checks that dictionary entries are read from a dictd index and data pair and from a
 * tab-separated word list. It also checks that entries are merged into one list, written as
 * fixed-length records and then found again by lookup.
 */
#include "summaries/dictionary_builder.h"
#include "summaries/dictionary_format.h"
#include "summaries/mdl_dictionary.h"
#include "support/temp_home.h"

#include <QByteArray>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace qiv;
using namespace Qt::StringLiterals;
using dictionary::Entry;

// Lets gtest print a mismatched Entry as its word and translation instead of raw bytes.
static void PrintTo(const Entry &e, std::ostream *out)
{
    *out << '{' << e.Word.toStdString() << " -> " << e.Translation.toStdString() << '}';
}

namespace {

// dictd's numbers: big-endian base 64.
QByteArray dictdNumber(qint64 n)
{
    // The do-while loop writes at least one digit, so 0 becomes "A". Each pass prepends the low
    // digit, so 65 gives 'B' with n=1, then 'B' again, making "BB".
    static const char *alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    QByteArray out;
    do {
        out.prepend(alphabet[n % 64]);
        n /= 64;
    } while (n > 0);
    return out;
}

struct Dictd {
    QByteArray index, dict;
    void add(const QByteArray &headword, const QByteArray &body)
    {
        // The offset is the data's length before this body is appended, so each headword points at
        // its own body.
        index += headword + '\t' + dictdNumber(dict.size()) + '\t' + dictdNumber(body.size()) + '\n';
        dict += body;
    }
};

} // namespace

TEST(DictionaryBuilder, ReadsDictdDefinitions)
{
    Dictd d;
    d.add("00databaseinfo", "about this dictionary\n");
    d.add("dog", "dog /dɒg/\n1. chien\n2. clébard\n");
    d.add("abate",
        "abate /əˈbeɪt/\nAbnahme <fem>, Nachlassen <neut> [techn.]\n      \"abated\"  - nachgelassen\n"
        "   Synonym: {lessen}\n see: {abates}\n         Note: rare\n");
    d.add("broken", "broken /x/\n"); // no translation line
    Dictd outOfRange = d;
    // The offset "ZZZZ" lies far past the end of the data. The expected list has no "late", so an
    // entry that points outside the data is skipped rather than read.
    outOfRange.index += "late\tZZZZ\tB\n";
    // Only dog and abate remain. The info entry and "broken", which has no translation line, are
    // left out. Numbered senses are joined with "; ", tags in angle brackets are dropped, and
    // indented lines add nothing.
    EXPECT_EQ(dictionary::readDictd(outOfRange.index, outOfRange.dict),
        (QList<Entry> { { u"dog"_s, u"chien; clébard"_s }, { u"abate"_s, u"Abnahme, Nachlassen [techn.]"_s } }));
    // Only the first tab field is taken, and it is lowercased.
    EXPECT_EQ(dictionary::dictdHeadwords("Dog\tA\tB\nCAT\tA\tB\n"), (QSet<QString> { u"dog"_s, u"cat"_s }));
}

TEST(DictionaryBuilder, MergesRepeatsAndKeepsTheFields)
{
    const QString longSense = QString(600, u'x');
    const QList<Entry> merged = dictionary::mergeEntries({
        { u"Dog"_s, u"chien"_s },
        { u"cat"_s, u"chat"_s },
        { u"dog"_s, u"chien; toutou"_s }, // a repeat, other case: joined, the repeat dropped
        { QString(36, u'w'), u"x"_s }, // longer than the Word field: left out
        { u"long"_s, longSense },
        { u"long"_s, longSense + u'y' }, // would pass the field: left out
        { u"  "_s, u"blank word"_s },
    });
    // The first spelling ("Dog") and the first-seen order are kept. The blank word is dropped too.
    EXPECT_EQ(
        merged, (QList<Entry> { { u"Dog"_s, u"chien; toutou"_s }, { u"cat"_s, u"chat"_s }, { u"long"_s, longSense } }));

    test::TempHome home;
    const QString path = home.writeFile(u"d.dic"_s, dictionary::encodeDictionary(merged));
    // Three kept entries give three records of kLength bytes each.
    EXPECT_EQ(QFileInfo(path).size(), 3 * dictionary_format::kLength);
    EXPECT_EQ(mdlDictionary::LookupWord(path, u"DOG"_s), u"chien; toutou"_s);
}

TEST(DictionaryBuilder, ReadsOurWordList)
{
    const QByteArray list = "# a comment\n\nhouse\tבית\n  peace \t שלום \nno tab here\n";
    // Comment lines, blank lines and lines without a tab give no entry, and both fields are
    // trimmed.
    EXPECT_EQ(dictionary::readWordList(list), (QList<Entry> { { u"house"_s, u"בית"_s }, { u"peace"_s, u"שלום"_s } }));
}
