// The joined tally against ExtractKeywords of the joined text itself.
#include "text_engine/joined_keywords.h"

#include "text_engine/keyword_extraction.h"

#include "random_text.h"

#include <gtest/gtest.h>

using namespace qiv;
using namespace Qt::StringLiterals;

namespace {

// What the related-keywords lookup gave before: the lists joined, then extracted.
QString joinedThenExtracted(const QStringList &lists, const QList<qint64> &order, const QString &blackList)
{
    QString text;
    for (qint64 n : order)
        if (n >= 0 && n < lists.size())
            text += lists[n];
    return mdlStrings::ExtractKeywords(text, blackList);
}

} // namespace

TEST(JoinedKeywords, AgreesWithTheJoinedTextWhereListsMeet)
{
    // Lists that meet inside a word, at a quotation mark, at "'s", twice the
    // same word across two lists, plurals met in other lists, empty lists.
    const QStringList lists = {
        u"court prices books "_s, u"book court court "_s, u"prices cut"_s, u"ting court "_s, u""_s,
        u"dog'"_s, u"s bone "_s, u"\"quoted\" words \""_s, u" quote "_s, u"courts court "_s, u"no blank"_s,
        u"\"start "_s, u"פרו"_s, u"פ' ספר "_s, u"dogs "_s,
    };
    const QList<QList<qint64>> orders = {
        {0, 1, 2, 3}, {2, 3, 0}, {5, 6, 1}, {7, 8, 9}, {8, 7}, {11, 0}, {4, 11, 1}, {0, 11}, {10, 10, 10},
        {12, 13, 1}, {2, 10, 3}, {14, 9, 1, 0}, {4, 4}, {}, {99, -1, 0}, {1, 1, 1},
    };
    for (const QString &blackList : {QString(), u" COURT DOGS "_s}) {
        JoinedKeywords joined(blackList);
        for (const QString &list : lists)
            joined.add(list);
        for (const QList<qint64> &order : orders)
            EXPECT_EQ(joined.extract(order), joinedThenExtracted(lists, order, blackList))
                << "order " << order.size() << " first " << (order.isEmpty() ? -1 : order[0]);
    }
}

TEST(JoinedKeywords, AgreesWithTheJoinedTextOnRandomLists)
{
    const QStringList blackLists = {QString(), u" BOOK THE "_s, u" ספר KX CATS "_s, u" BOOKS CAT "_s};
    for (unsigned seed = 1; seed <= 300; ++seed) {
        test::RandomText random(seed);
        QStringList lists;
        const qint64 documents = 1 + random.below(12);
        for (qint64 d = 0; d < documents; ++d) {
            QString list = random.keywordText(random.below(9)).replace(u'|', u' ');
            // Most stored lists end with a blank; a list cut at its field's width does not.
            if (random.below(3) == 0)
                list.chop(random.below(3));
            lists.append(list);
        }
        const QString &blackList = blackLists[random.below(blackLists.size())];
        JoinedKeywords joined(blackList);
        for (const QString &list : std::as_const(lists))
            joined.add(list);
        for (int q = 0; q < 6; ++q) {
            QList<qint64> order;
            const qint64 hits = random.below(documents + 3);
            for (qint64 h = 0; h < hits; ++h)
                order.append(random.below(documents + 1));
            ASSERT_EQ(joined.extract(order), joinedThenExtracted(lists, order, blackList)) << "seed " << seed;
        }
    }
}
