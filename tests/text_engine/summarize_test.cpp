#include "text_engine/summarize.h"
#include "text_engine/summary_pieces.h"

#include "database/app_state.h"
#include "platform/random_source.h"

#include <gtest/gtest.h>

using namespace qiv;
using namespace Qt::StringLiterals;
using Summarize::SummarizeText;

static void PrintTo(const QString &text, std::ostream *out) { *out << '"' << text.toStdString() << '"'; }

namespace {

// Pieces named by their numbers: no digit or capital before ". ", so nothing
// is protected and piece j of the summariser is pieces[j].
QStringList numbered(int count)
{
    QStringList pieces;
    for (int j = 0; j < count; ++j)
        pieces.append(u"p%1x"_s.arg(j));
    return pieces;
}

QString textOf(const QStringList &pieces) { return pieces.join(u". "_s); }

// The summary the rules should give: the listed pieces, each followed by ". ".
QString taken(const QStringList &pieces, std::initializer_list<int> numbers)
{
    QString out;
    for (int j : numbers)
        out += pieces[j] + u". "_s;
    return out;
}

struct Summariser {
    AppState state;
    FixedRandomSource random{{0.1}};
    QString operator()(const QString &text, int level, const QString &keyword, bool blankLines = false)
    {
        return SummarizeText(text, level, keyword, u"ignored"_s, blankLines, state, random);
    }
};

} // namespace

TEST(Summarize, ProtectedFullStops)
{
    const struct {
        QString text, protectedText;
    } cases[] = {
        {u"Dr. Smith met MR. Jones at 5. Then they left. "_s, u"Dr. Smith met MR Jones at 5.Then they left. "_s},
        {u"USA. Then mrs. x and MRS. y, mr. z"_s, u"USA.Then mrs x and MRS y, mr z"_s},
        {u"A. . 1. 1. b. "_s, u"A.. 1.1.b. "_s},
        {u"MR.S. x"_s, u"MRS x"_s}, // the first replacement makes the third one's match
        {u"é. Ж. x"_s, u"é. Ж. x"_s},
        // A text whose first full stop comes before any title still has its titles protected.
        {u"1. We met mrs. Cole. She spoke."_s, u"1.We met mrs Cole. She spoke."_s},
        {u". mr. x"_s, u". mr x"_s},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Summarize::ProtectFullStops(c.text), c.protectedText);

    const Summarize::Pieces pieces(Summarize::ProtectFullStops(u"Dr. Smith met MR. Jones at 5. Then they left. "_s));
    ASSERT_EQ(pieces.last(), 2);
    EXPECT_EQ(pieces.piece(0), u"Dr"_s);
    EXPECT_EQ(pieces.piece(1), u"Smith met MR Jones at 5.Then they left"_s);
    EXPECT_EQ(pieces.piece(2), u""_s);
    EXPECT_EQ(Summarize::Pieces(QString()).last(), -1);
}

TEST(Summarize, WholeTextForShortTextsAndFullLevel)
{
    Summariser summarize;
    const QString five = textOf(numbered(5));
    EXPECT_EQ(summarize(five, 10, QString()), five);
    EXPECT_EQ(summarize(five, 10, u"p1x"_s), five);
    const QString forty = textOf(numbered(40));
    EXPECT_EQ(summarize(forty, 100, QString()), forty);
    EXPECT_EQ(summarize(forty, 150, QString()), forty); // clamped to 100
    EXPECT_EQ(summarize(u"Dr. Smith met MR. Jones at 5. Then they left. "_s, 30, QString()),
              u"Dr. Smith met MR Jones at 5.Then they left. "_s);
    EXPECT_EQ(summarize(QString(), 50, u"x"_s), QString());
    EXPECT_EQ(summarize(five, 10, QString(), true), QString(five).replace(u". "_s, u". \r\n\r\n"_s));
    EXPECT_EQ(summarize.random.drawn(), 0);
}

TEST(Summarize, SampledStepsFollowTheDraws)
{
    const QStringList p = numbered(40); // n = 39
    const QString text = textOf(p);
    const struct {
        QList<double> draws;
        int level;
        QString expected;
    } cases[] = {
        // Level 50: the gap is Int(50 * 39 / 100) = 19; the first step takes 22-23, 23-24 or 24-25.
        {{0.1}, 50, taken(p, {0, 1, 22, 23, 37, 38})},
        {{0.5}, 50, taken(p, {0, 1, 23, 24, 37, 38})},
        {{0.9}, 50, taken(p, {0, 1, 24, 25, 37, 38})},
        // A draw on a boundary takes both steps.
        {{0.3, 0.99}, 50, taken(p, {0, 1, 22, 23, 37, 38})},
        {{0.7}, 50, taken(p, {0, 1, 23, 24, 37, 38})},
        // Level 90: gap 3.
        {{0.1, 0.5, 0.9}, 90, taken(p, {0, 1, 6, 7, 12, 13, 19, 20, 24, 25, 30, 31, 37, 38})},
        // Level 0 (and below, clamped): the gap is n, so only the ends.
        {{0.1}, 0, taken(p, {0, 1, 37, 38})},
        {{0.1}, -40, taken(p, {0, 1, 37, 38})},
    };
    for (const auto &c : cases) {
        Summariser summarize;
        summarize.random = FixedRandomSource(c.draws);
        EXPECT_EQ(summarize(text, c.level, QString()), c.expected) << c.level;
        // Reseeded at every call: the same clock reading draws the same numbers.
        EXPECT_EQ(summarize(text, c.level, QString()), c.expected) << c.level;
    }
}

TEST(Summarize, SampledSummarySkipsPiecesAlreadyTaken)
{
    QStringList p = numbered(40);
    p[22] = u"p1x"_s;       // the same as piece 1: not taken twice
    p[23] = u"P0x"_s;       // the test is exact: taken
    p[37] = u"p0x"_s;
    const QString text = textOf(p);
    Summariser summarize;
    EXPECT_EQ(summarize(text, 50, QString()), u"p0x. p1x. P0x. p38x. "_s);
}

TEST(Summarize, OneWordRulesWithACommonKeyword)
{
    // "law" 10 times: not rare. k visits 3, 5, 7, ... and takes piece k + 1
    // at every visit; only the pieces with "law " count towards the budget.
    QStringList p = numbered(30); // n = 29, level 50: budget 14.5
    for (int j : {5, 6, 9, 15, 20})
        p[j] = u"the law and law rule %1"_s.arg(QChar(u'a' + j));
    p[7] = u"about law"_s; // no blank after the keyword
    p[11] = u"Law and order"_s;
    Summariser summarize;
    const QString expected = taken(p, {0, 1, 4, 5, 6, 8, 9, 10, 11, 12, 14, 15, 16, 18, 20, 22, 24, 26});
    EXPECT_EQ(summarize(textOf(p), 50, u"law"_s), expected);
    EXPECT_EQ(summarize.random.drawn(), 0);
}

TEST(Summarize, OneWordRulesWithARareKeyword)
{
    // Level 20: the context width is 1 on each side, and k moves on by it.
    QStringList p = numbered(13); // n = 12, budget 2.4
    p[6] = u"the judge spoke"_s;
    Summariser summarize;
    EXPECT_EQ(summarize(textOf(p), 20, u"judge"_s), taken(p, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
}

TEST(Summarize, AlertWords)
{
    QStringList p = numbered(13);
    p[3] = u"DANGER ahead"_s;
    Summariser summarize;
    summarize.state.AlertWords = u"  danger "_s;
    // Level 0: the alert piece counts, and the budget of 0 is then spent.
    QStringList common = p;
    for (int j = 0; j < 10; ++j)
        common[12] += u" court"_s;
    EXPECT_EQ(summarize(textOf(common), 0, u"court"_s), taken(common, {0, 1, 3}));

    // Two blanks make an empty alert word that every non-empty piece holds;
    // the check of piece k + 1 then always passes the budget test by.
    summarize.state.AlertWords = u"danger  fire"_s;
    EXPECT_EQ(summarize(textOf(common), 0, u"court"_s), taken(common, {0, 1, 3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST(Summarize, SeveralWordRules)
{
    QStringList p = numbered(13);
    p[5] = u"the court met today"_s;
    p[8] = u"a ruling was made"_s;
    Summariser summarize;
    // Rare words at level 0: piece 5 and the one after it count; the budget is spent.
    EXPECT_EQ(summarize(textOf(p), 0, u"court ruling"_s), taken(p, {0, 1, 5, 6}));
    // Level 40: two pieces of context on each side, in the order they are taken.
    EXPECT_EQ(summarize(textOf(p), 40, u" ruling  court "_s), taken(p, {0, 1, 5, 3, 4, 6, 7, 8, 9, 10, 11}));
}

TEST(Summarize, EmptyBodyGivesTheSampledSummaryWithBlankLines)
{
    const QStringList six = numbered(6); // n = 5: the walk from 3 to n - 3 is empty
    Summariser summarize;
    const QString sampled = taken(six, {0, 1, 3, 4}).replace(u". "_s, u". \r\n\r\n"_s);
    EXPECT_EQ(summarize(textOf(six), 50, u"p2x"_s), sampled);
    // Blank lines asked for as well: they come a second time.
    EXPECT_EQ(summarize(textOf(six), 50, u"p2x"_s, true), QString(sampled).replace(u". "_s, u". \r\n\r\n"_s));

    // Several words that no piece holds.
    const QStringList p = numbered(40);
    EXPECT_EQ(summarize(textOf(p), 50, u"zebra quagga"_s),
              taken(p, {0, 1, 22, 23, 37, 38}).replace(u". "_s, u". \r\n\r\n"_s));
}

TEST(Summarize, ClockGeneratorStaysInRange)
{
    ClockRandomSource a, b;
    a.seed(45296.25);
    b.seed(45296.25);
    for (int i = 0; i < 1000; ++i) {
        const double value = a.next();
        ASSERT_GE(value, 0.0);
        ASSERT_LT(value, 1.0);
        ASSERT_EQ(value, b.next());
    }
    FixedRandomSource fixed({0.25, 0.5});
    EXPECT_EQ(fixed.next(), 0.25);
    EXPECT_EQ(fixed.next(), 0.5);
    EXPECT_EQ(fixed.next(), 0.25);
    fixed.seedFromClock();
    EXPECT_EQ(fixed.next(), 0.25);
}
