// Many patterns found in one pass, against the plain one-at-a-time search.
#include "text_engine/list_strings.h"
#include "text_engine/pattern_presence.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

using namespace qiv;
using namespace Qt::StringLiterals;

TEST(PatternsPresent, Cases)
{
    struct Case {
        QStringList patterns;
        QString text;
        QList<bool> found;
    };
    const Case cases[] = {
        { { u"he"_s, u"she"_s, u"his"_s, u"hers"_s }, u"ushers"_s, { true, true, false, true } },
        // A pattern that is the fall-back of another only, and one that ends the text.
        { { u"abcd"_s, u"bc"_s, u"cd"_s, u"d"_s }, u"xabcx|cd"_s, { false, true, true, true } },
        { { u""_s, u"a"_s, u"a"_s, u"b"_s }, u"a"_s, { true, true, true, false } },
        { { u"x"_s }, QString(), { false } },
        { { u"data"_s, u"base"_s, u"database"_s }, u"database|"_s, { true, true, true } },
        { { u"דבר"_s, u"שלום"_s }, u"אבג|שלום|"_s, { false, true } },
    };
    for (const Case &c : cases)
        EXPECT_EQ(PatternsPresent(c.patterns, c.text), c.found) << c.patterns.join(u',').toStdString();
}

// Random lists over a three-letter alphabet make every kind of overlap.
TEST(PatternsPresent, AgreesWithContainsOnRandomLists)
{
    QRandomGenerator random(7);
    const auto word = [&](int most) {
        QString w;
        for (int n = int(random.bounded(most + 1)); n > 0; --n)
            w += QChar(u'a' + random.bounded(3));
        return w;
    };
    for (int round = 0; round < 400; ++round) {
        QStringList patterns;
        for (int i = int(random.bounded(12)); i > 0; --i)
            patterns.append(word(6));
        QString text;
        for (int i = int(random.bounded(10)); i > 0; --i)
            text += word(8) + u'|';
        QList<bool> expected;
        for (const QString &p : patterns)
            expected.append(text.contains(p));
        ASSERT_EQ(PatternsPresent(patterns, text), expected) << text.toStdString();
    }
}

TEST(PatternsPresent, CommonListItemsAgreesWithItemByItemSearch)
{
    // The split list is the lesser text; its items are kept in order when
    // their lower-case form lies anywhere in the other list.
    QString first = u"a|"_s, second;
    for (int i = 0; i < 3000; ++i) {
        first += (i % 2 ? u"%1Y|"_s : u"%1|"_s).arg(i * 7);
        second += u"x%1y|"_s.arg(i * 3);
    }
    const bool firstAfter = first > second;
    const QString split = firstAfter ? second : first;
    const QString other = (firstAfter ? first : second).toLower();
    QString expected;
    const QStringList items = split.split(u'|');
    for (qsizetype i = 0; i + 1 < items.size(); ++i)
        if (other.contains(items[i].toLower()))
            expected += items[i] + u'|';
    EXPECT_FALSE(expected.isEmpty());
    EXPECT_EQ(mdlStrings::CommonListItems(first, second), expected);
}
