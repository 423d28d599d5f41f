// Word families with their one widening step, and the documents of the ticked members.
#include "database/word_family.h"
#include "support/temp_home.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

using namespace qiv;
using namespace Qt::StringLiterals;

static void PrintTo(const QString &text, std::ostream *out) { *out << '"' << text.toStdString() << '"'; }

TEST(WordFamily, MembersThenTheFamilyOfTheShortestMember)
{
    test::TempHome home;
    test::TestDatabase spec;
    // Keyword numbers in first-use order: walker 1, walks 2, walk 3, walking 4, talk 5.
    spec.documents = {{.path = u"/1"_s, .keywords = {{u"walker"_s, 1}, {u"walks"_s, 1}}},
        {.path = u"/2"_s, .keywords = {{u"walk"_s, 1}, {u"walking"_s, 1}, {u"talk"_s, 1}}}};
    const QString db = test::writeDatabase(home.path(), u"Walk"_s, spec);
    const struct {
        QString word;
        QString family;
    } cases[] = {
        {u"walking"_s, u"3|4|1|2|"_s}, // walk and walking, widened by the family of walk
        {u" Walk "_s, u"1|2|3|4|"_s}, // the word is its own shortest member: no widening
        {u"walked"_s, u"3|1|2|4|"_s}, // only walk is a member; its family widens
        {u"swim"_s, u""_s},
        {u""_s, u""_s},
    };
    for (const auto &c : cases)
        EXPECT_EQ(mdlStrings::FindWordFamily(db, c.word), c.family) << c.word.toStdString();
    EXPECT_EQ(mdlStrings::FindWordFamily(db, u"walking"_s, true), u"3|4|"_s); // an inner call never widens
    EXPECT_EQ(mdlStrings::FindWordFamily(QString(), u"walk"_s), u""_s);
    // A pasted text as the word is compared with every keyword in the time the keywords take.
    EXPECT_EQ(mdlStrings::FindWordFamily(db, u"walk"_s + QString(1000000, u'x')), u""_s);
}

TEST(WordFamily, DocumentsOfTheTickedMembers)
{
    test::TempHome home;
    test::TestDatabase spec;
    // Keyword 1 (red) in documents 1-12, 2 (blue) in 21-28 and, last in its chain,
    // in 1; 3 (green) in 13-20.
    for (int d = 1; d <= 28; ++d) {
        const QString word = d <= 12 ? u"red"_s : d <= 20 ? u"green"_s : u"blue"_s;
        spec.documents.append(
            {.path = u"/d"_s + QString::number(d), .keywords = {{word, double(100 - d)}}, .categoryId = double(d % 2)});
    }
    spec.documents[0].keywords.append({u"blue"_s, 1});
    const QString db = test::writeDatabase(home.path(), u"Colours"_s, spec);
    const auto list = [&](const QString &numbers, const QString &mask, double maxCount = -1, double category = -1) {
        return mdlStrings::ListDocumentsForWords(db, numbers, mask, category, -1, 0, 0, maxCount).count(u'|');
    };
    const auto documents = [&](const QString &numbers, const QString &mask, double maxCount = -1) {
        QList<qint64> out;
        for (const QString &entry : mdlStrings::ListDocumentsForWords(db, numbers, mask, -1, -1, 0, 0, maxCount)
                                        .split(u'|', Qt::SkipEmptyParts))
            out.append(entry.section(u';', 1).toLongLong());
        return out;
    };
    // Mask 1, 0, 1: red's documents, then blue's, document 1 once.
    QList<qint64> redThenBlue;
    for (int d : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 21, 22, 23, 24, 25, 26, 27, 28})
        redThenBlue.append(d);
    EXPECT_EQ(documents(u"1|3|2|"_s, u"1|0|1|"_s), redThenBlue);
    EXPECT_EQ(documents(u"2|1|"_s, u"1|1|"_s).mid(7, 3), (QList<qint64> {28, 1, 2}));
    // The count runs over all keywords and stops only the walk that reaches the maximum.
    EXPECT_EQ(list(u"3|2|"_s, u"1|1|"_s, 10), 10); // 8 of green, then 2 of blue
    EXPECT_EQ(list(u"1|3|"_s, u"1|1|"_s, 10), 18); // red stops at 10, green adds all 8
    EXPECT_EQ(list(u"1|3|"_s, u"1|1|"_s, -1), 20);
    EXPECT_EQ(list(u"1|3|"_s, u"1|1|"_s, -1, 1), 10); // the odd documents only
    // A short mask selects nothing more; the text after the last "|" is no item;
    // a number that is no keyword adds nothing.
    EXPECT_EQ(list(u"1|3|"_s, u"0|"_s), 0);
    EXPECT_EQ(list(u"3|1"_s, u"1|1|"_s), 8);
    EXPECT_EQ(list(u"99|x|0|3|"_s, u"1|1|1|1|"_s), 8);
    EXPECT_EQ(mdlStrings::ListDocumentsForWords(QString(), u"1|"_s, u"1|"_s, -1, -1, 0, 0, -1), u""_s);
}
