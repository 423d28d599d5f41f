// The build's word table: plural folding, case, and the order of postings by count.
#include "building/word_table.h"
#include "platform/codec.h"
#include "text_engine/list_strings.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

using namespace qiv;
using namespace Qt::StringLiterals;

namespace {

// One add() call's arguments: the word, its count in the document, and the document number.
struct Add {
    QString word;
    double count;
    qint64 document;
};

// "text: document/count document/count ..." per entry, in word-number order.
QStringList dump(const WordTable &table)
{
    // Entries are numbered from 1 to size(), so each printed line's position gives its word
    // number.
    QStringList out;
    for (qsizetype k = 1; k <= table.size(); ++k) {
        QString line = table.entry(k).text + u':';
        for (const WordTable::Posting &p : table.entry(k).postings)
            line += u' ' + QString::number(p.document) + u'/' + QString::number(p.count);
        out.append(line);
    }
    return out;
}

WordTable tableOf(std::initializer_list<Add> adds)
{
    WordTable table;
    for (const Add &a : adds)
        table.add(a.word, a.count, a.document);
    return table;
}

} // namespace

TEST(WordTable, FoldsPluralsAndOrdersPostings)
{
    struct Case {
        const char *name;
        std::initializer_list<Add> adds;
        QStringList expected;
    };
    // Each case is a sequence of adds and the dump it must give, as text and document/count
    // postings with larger counts first.
    const Case cases[] = {
        { "singular after plural renames the entry", { { u"reports"_s, 3, 1 }, { u"report"_s, 5, 3 } },
            { u"report: 3/5 1/3"_s } },
        { "plural after singular joins it", { { u"report"_s, 2, 1 }, { u"reports"_s, 4, 2 } },
            { u"report: 2/4 1/2"_s } },
        { "es plural", { { u"boxes"_s, 1, 1 }, { u"boxe"_s, 1, 2 }, { u"taxes"_s, 1, 3 } },
            { u"boxe: 1/1 2/1"_s, u"taxes: 3/1"_s } },
        { "a three-letter word never renames", { { u"news"_s, 1, 1 }, { u"new"_s, 2, 2 } },
            { u"news: 1/1"_s, u"new: 2/2"_s } },
        { "a four-letter plural of a three-letter word joins it", { { u"new"_s, 2, 1 }, { u"news"_s, 1, 2 } },
            { u"new: 1/2 2/1"_s } },
        { "case is ignored, the first spelling stays", { { u"Market"_s, 1, 1 }, { u"MARKET"_s, 3, 2 } },
            { u"Market: 2/3 1/1"_s } },
        { "a word whose UTF-8 bytes a document read as Windows-1255 gave is the word it reads back as",
            { { codec::decodeAnsi(u"Файл"_s.toUtf8()), 1, 1 }, { u"файл"_s, 2, 2 } },
            { codec::decodeAnsi(u"Файл"_s.toUtf8()) + u": 2/2 1/1"_s } },
        { "both forms in one document give two postings", { { u"price"_s, 2, 1 }, { u"prices"_s, 1, 1 } },
            { u"price: 1/2 1/1"_s } },
        { "equal counts: the later document after the earlier",
            { { u"court"_s, 4, 1 }, { u"court"_s, 4, 2 }, { u"court"_s, 4, 3 } }, { u"court: 1/4 2/4 3/4"_s } },
        { "a count equal to the larger of two goes first",
            { { u"court"_s, 7, 1 }, { u"court"_s, 2, 2 }, { u"court"_s, 7, 3 } }, { u"court: 3/7 1/7 2/2"_s } },
        { "only the word's own plural is renamed", { { u"cars"_s, 1, 1 }, { u"cares"_s, 1, 2 }, { u"care"_s, 1, 3 } },
            { u"cars: 1/1"_s, u"care: 2/1 3/1"_s } },
        { "the lowest-numbered of two plurals is renamed",
            { { u"matees"_s, 1, 1 }, { u"mates"_s, 1, 2 }, { u"mate"_s, 1, 3 } },
            { u"mate: 1/1 3/1"_s, u"mates: 2/1"_s } },
        { "a singular with an entry of its own is never a second entry",
            { { u"matees"_s, 1, 1 }, { u"mates"_s, 1, 2 }, { u"mate"_s, 1, 3 }, { u"mate"_s, 1, 4 } },
            { u"mate: 1/1 3/1 4/1"_s, u"mates: 2/1"_s } },
        { "words alike in what the field holds are one entry",
            { { u"internationalisationbravoo"_s, 1, 1 }, { u"InternationalisationCharly"_s, 2, 2 } },
            { u"internationalisationbravoo: 2/2 1/1"_s } },
        { "ten Cyrillic letters fill the field",
            { { u"информационный"_s, 1, 1 }, { u"информационная"_s, 1, 2 }, { u"информация"_s, 1, 3 } },
            { u"информационный: 1/1 2/1"_s, u"информация: 3/1"_s } },
        { "a word of nineteen letters and its plural",
            { { u"internationalizatio"_s, 1, 1 }, { u"internationalizatios"_s, 1, 2 } },
            { u"internationalizatio: 1/1 2/1"_s } },
    };
    for (const Case &c : cases)
        EXPECT_EQ(dump(tableOf(c.adds)), c.expected) << c.name;
}

TEST(WordTable, PostingsStayWhereTheListRuleWouldPutThem)
{
    // The table's array placement must agree with the list-string routine
    // that the add operation and older databases rely on.
    QRandomGenerator random(14);
    WordTable table;
    QString counts;
    for (qint64 doc = 1; doc <= 400; ++doc) {
        // bounded(1, 12) gives counts from 1 to 11, so many counts repeat and the equal-count
        // placement is tested often.
        const double count = double(random.bounded(1, 12));
        // FindInSortedList gives a 1-based place in the "|"-list; an empty list takes its first
        // value at place 1.
        const qint64 place = counts.isEmpty() ? 1 : mdlStrings::FindInSortedList(counts, count);
        QStringList list = counts.split(u'|', Qt::SkipEmptyParts);
        list.insert(place - 1, QString::number(count));
        // The list format keeps a trailing "|", which SkipEmptyParts drops on the next split.
        counts = list.join(u'|') + u'|';
        table.add(u"word"_s, count, doc);
    }
    ASSERT_EQ(table.size(), 1);
    QString fromTable;
    double previous = 1e9;
    for (const WordTable::Posting &p : table.entry(1).postings) {
        fromTable += QString::number(p.count) + u'|';
        EXPECT_LE(p.count, previous);
        previous = p.count;
    }
    // The table's counts, printed the same way, must equal the list the routine built, in order.
    EXPECT_EQ(fromTable, counts);
    EXPECT_EQ(table.postingCount(), 400);
}
