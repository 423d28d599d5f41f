/*
 * Checks the fixed-length dictionary record: its byte size, its field offsets and its round trip
 * through encode and decode. It also checks lookup in record files and the table that maps menu
 * items to dictionary files. Files are built by appending encoded records end to end, so lookup
 * works on a plain file of whole records. The final test looks up common words in the dictionaries
 * found in the resources folder.
 */
#include "platform/program_folders.h"
#include "summaries/dictionary_builder.h"
#include "summaries/dictionary_record.h"
#include "summaries/mdl_dictionary.h"
#include "support/temp_home.h"
#include "support/test_database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace qiv;
using namespace Qt::StringLiterals;

// Makes gtest show failing QString values as quoted text.
static void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

// The entry number defaults to 0 because the lookup tests never use it.
QByteArray record(const QString &word, const QString &translation, double number = 0)
{
    DictionaryRecord r;
    r.EntryNumber = number;
    r.Word = word;
    r.Translation = translation;
    return r.encode();
}

} // namespace

TEST(DictionaryRecord, LayoutOfTheWorkedExample)
{
    const QByteArray bytes = record(u"a"_s, u"אחד, אחת"_s, 1);
    // Every encoded record is 1043 bytes long. The damaged-file and zero-byte cases below depend
    // on that length.
    ASSERT_EQ(bytes.size(), 1043);
    EXPECT_EQ(bytes.first(9), test::hexBytes({ "00 00 00 00 00 00 f0 3f 61" }));
    // After the first nine bytes, 34 blanks pad the one-letter word out to its field.
    EXPECT_EQ(bytes.sliced(9, 34), QByteArray(34, ' '));
    EXPECT_EQ(bytes.sliced(43, 10), test::hexBytes({ "e0 e7 e3 2c 20 e0 e7 fa 20 20" }));
    DictionaryRecord back;
    ASSERT_TRUE(back.decodeFrom(bytes));
    EXPECT_EQ(back.Word.trimmed(), u"a"_s);
    EXPECT_EQ(back.Translation.trimmed(), u"אחד, אחת"_s);
    // Accented letters do not fit the code page: the field is UTF-8.
    DictionaryRecord accented;
    // A translation with accented letters must still decode to the same text.
    ASSERT_TRUE(accented.decodeFrom(record(u"house"_s, u"maison, résidence"_s)));
    EXPECT_EQ(accented.Translation.trimmed(), u"maison, résidence"_s);
}

TEST(DictionaryLookup, FindsTheFirstMatchingWord)
{
    test::TempHome home;
    QByteArray file;
    file += record(u"cat"_s, u"chat"_s);
    file += record(u"dog"_s, u"chien"_s);
    file += record(u"bird"_s, u"oiseau"_s);
    file += record(u"fish"_s, u"poisson"_s);
    file += record(u"  HOUSE  "_s, u"  maison  "_s);
    // This second "dog" record comes after the first, so the lookup below must stop at the first
    // match.
    file += record(u"dog"_s, u"second dog, never read"_s);
    // Thirty-five letters fill the word field exactly. One more letter cannot be stored, so the
    // 36-letter request can never match.
    file += record(u"abcdefghijklmnopqrstuvwxyzabcdefghi"_s, u"thirty-five letters"_s);
    file += record(u"שלום"_s, u"peace"_s);
    const QString path = home.writeFile(u"d.dic"_s, file);

    const struct {
        QString word, translation;
    } cases[] = {
        { u"house"_s, u"maison"_s }, // capitals and blanks in the record
        { u" House "_s, u"maison"_s }, // and in the request
        { u"dog"_s, u"chien"_s }, // the earlier of two records
        { u"zebra"_s, QString() },
        { u"ca"_s, QString() }, // whole words only
        { u"abcdefghijklmnopqrstuvwxyzabcdefghi"_s, u"thirty-five letters"_s },
        { u"abcdefghijklmnopqrstuvwxyzabcdefghij"_s, QString() }, // longer than the field: never found
        { u"שלום"_s, u"peace"_s },
    };
    for (const auto &c : cases)
        EXPECT_EQ(mdlDictionary::LookupWord(path, c.word), c.translation) << c.word.toStdString();
}

TEST(DictionaryLookup, MissingEmptyAndDamagedFiles)
{
    test::TempHome home;
    const QString missing = home.path() + u"/none.dic"_s;
    // An empty path gives an empty result instead of an error.
    EXPECT_EQ(mdlDictionary::LookupWord(QString(), u"cat"_s), QString());
    // FindTranslation separates a file it cannot read (nullopt) from a word it does not find (an
    // empty string, as at 448).
    EXPECT_EQ(mdlDictionary::FindTranslation(missing, u"cat"_s), std::nullopt);
    EXPECT_FALSE(QFileInfo::exists(missing)) << "a lookup never creates the file";
    EXPECT_EQ(mdlDictionary::FindTranslation(home.path(), u"cat"_s), std::nullopt) << "a folder is no dictionary";

    // A trailing partial record is no record; the whole ones are still read.
    QByteArray cut = record(u"cat"_s, u"chat"_s) + record(u"dog"_s, u"chien"_s).first(500);
    // "cat" is whole, and "dog" is cut to its first 500 of 1043 bytes.
    const QString damaged = home.writeFile(u"cut.dic"_s, cut);
    EXPECT_EQ(mdlDictionary::LookupWord(damaged, u"cat"_s), u"chat"_s);
    EXPECT_EQ(mdlDictionary::FindTranslation(damaged, u"dog"_s), QString());

    // Zero bytes (a record never written) match no word, not even a blank one.
    const QString zeros = home.writeFile(u"zeros.dic"_s, QByteArray(1043, '\0'));
    // An empty request must not match a zero-filled record.
    EXPECT_EQ(mdlDictionary::FindTranslation(zeros, u""_s), QString());
}

TEST(DictionaryLookup, TableOfDictionaries)
{
    const QList<mdlDictionary::DictionaryFile> &files = mdlDictionary::DictionaryFiles();
    // Five dictionaries are listed. Index 3 (Spanish) has no language item.
    ASSERT_EQ(files.size(), 5);
    EXPECT_EQ(files[0].ItemText, u"English to Hebrew"_s);
    EXPECT_EQ(files[4].FileName, u"DictionaryGerman.dic"_s);
    EXPECT_EQ(files[3].LanguageItem, QString()) << "Spanish has no language item";
    // The path is the folder plus the file name. An item not in the table gives an empty path.
    EXPECT_EQ(mdlDictionary::DictionaryPathFor(u"English to French"_s, u"/p"_s), u"/p/DictionaryFrench.dic"_s);
    EXPECT_EQ(mdlDictionary::DictionaryPathFor(u"English to Dutch"_s, u"/p"_s), QString());
}

// The dictionaries the build makes: a few common words in each.
TEST(DictionaryLookup, InstalledDictionariesTranslateCommonWords)
{
    const struct {
        QString file, word, part;
    } cases[] = {
        { u"DictionaryHebrew.dic"_s, u"house"_s, u"בית"_s },
        { u"DictionaryHebrew.dic"_s, u"Translation"_s, u"תרגום"_s },
        { u"DictionaryFrench.dic"_s, u"house"_s, u"maison"_s },
        { u"DictionaryFrench.dic"_s, u"water"_s, u"eau"_s },
        { u"DictionaryItalian.dic"_s, u"dog"_s, u"cane"_s },
        { u"DictionarySpanish.dic"_s, u"book"_s, u"libro"_s },
        { u"DictionaryGerman.dic"_s, u"house"_s, u"Haus"_s },
    };
    for (const auto &c : cases) {
        const QString path = folders::resourcesFolder() + u'/' + c.file;
        // A missing non-Hebrew file is reported and skipped, so the other cases still run. A
        // missing Hebrew file is not skipped and still goes through the lookup below.
        if (!QFileInfo::exists(path) && c.file != u"DictionaryHebrew.dic") {
            ADD_FAILURE() << "not built: " << path.toStdString() << " (is dict-freedict installed?)";
            continue;
        }
        EXPECT_TRUE(mdlDictionary::LookupWord(path, c.word).contains(c.part))
            << c.file.toStdString() << ' ' << c.word.toStdString() << " -> "
            << mdlDictionary::LookupWord(path, c.word).toStdString();
    }
}
