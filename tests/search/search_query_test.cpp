// The search keyword, the branch it takes, the concept boxes and the word-family plan.
#include "search/search_query.h"
#include "search_printers.h"
#include "support/temp_home.h"
#include "support/test_database.h"
#include "database/app_state.h"

#include <gtest/gtest.h>

using namespace qiv;
using namespace qiv::search;
using namespace Qt::StringLiterals;

TEST(SearchQuery, CleaningTheBoxText)
{
    const struct {
        QString box, keyword, deep;
    } cases[] = {
        { u"Cat, Dog"_s, u"Cat Dog"_s, u"Cat Dog"_s },
        // Trimmed before the brackets become blanks: one blank stays on each side.
        { u"(cat)"_s, u" cat "_s, u"cat"_s },
        { u"  a;b|c [d]  "_s, u"a b c d "_s, u"a b c d"_s },
        { u"one\ttwo\r\nthree"_s, u"one two three"_s, u"one two three"_s },
        { u"\tcat\n"_s, u" cat "_s, u"cat"_s },
        { u"Ünïcode ЖЖ"_s, u"Ünïcode ЖЖ"_s, u"Ünïcode ЖЖ"_s },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(CleanSearchKeyword(c.box), c.keyword) << c.box.toStdString();
        EXPECT_EQ(CleanDeepKeyword(c.box), c.deep) << c.box.toStdString();
    }
}

TEST(SearchQuery, BranchAndConceptWords)
{
    EXPECT_EQ(ChooseBranch(u" cat "_s, true), SearchBranch::WordFamily);
    EXPECT_EQ(ChooseBranch(u" cat "_s, false), SearchBranch::SingleWord);
    EXPECT_EQ(ChooseBranch(u"cat dog"_s, true), SearchBranch::SeveralWords);
    EXPECT_EQ(ChooseBranch(u"cat dog"_s, false), SearchBranch::SeveralWords);

    EXPECT_EQ(ConceptWords(u"cats AND dogs"_s), (QStringList { u"cats"_s, u"AND"_s }));
    // "cat,dog" typed: the cleaned keyword still gives both boxes a word.
    EXPECT_EQ(ConceptWords(CleanSearchKeyword(u"cat,dog"_s)), (QStringList { u"cat"_s, u"dog"_s }));
    EXPECT_EQ(ConceptWords(u"cat"_s), (QStringList { u"cat"_s, QString() }));
}

TEST(SearchQuery, TickedBeforehandAndTheAnswer)
{
    const struct {
        QString word;
        bool ticked;
    } cases[] = {
        { u"Wind"_s, true },
        { u"הwind"_s, true },
        { u"בwind"_s, true },
        { u"וwind"_s, true },
        { u"והwind"_s, true },
        { u"לwind"_s, false },
        { u"winds"_s, false },
    };
    for (const auto &c : cases)
        EXPECT_EQ(TickedBeforehand(c.word, u" wind "_s), c.ticked) << c.word.toStdString();
    EXPECT_EQ(AnswerMask({ true, false, true }), u"1|0|1|"_s);
    EXPECT_EQ(AnswerMask({}), u""_s);
}

TEST(SearchQuery, FamilyPlan)
{
    test::TempHome home;
    test::TestDatabase contents;
    // Keyword numbers: cat 1, cars 2, walk 3, walking 4.
    contents.documents = { { .path = u"/1"_s, .keywords = { { u"cat"_s }, { u"cars"_s } } },
        { .path = u"/2"_s, .keywords = { { u"walk"_s }, { u"walking"_s } } } };
    const QString db = test::writeDatabase(home.path(), u"Family"_s, contents);
    const QStringList prefixes = mainMdl::PrefixTable();

    const FamilyPlan none = PlanFamily(db, u"zebra"_s, prefixes);
    EXPECT_EQ(none.step, FamilyPlan::Step::Nothing);
    EXPECT_TRUE(none.members.isEmpty());

    // The only member is the word itself, in any letter case and with the
    // blanks a bracketed query leaves.
    for (const QString &word : { u"Cat"_s, u" cat "_s }) {
        const FamilyPlan direct = PlanFamily(db, word, prefixes);
        EXPECT_EQ(direct.step, FamilyPlan::Step::Direct) << word.toStdString();
        EXPECT_EQ(direct.members, QList<qint64> { 1 });
    }

    // One member that is another word: the chooser, with that word.
    const FamilyPlan car = PlanFamily(db, u"car"_s, prefixes);
    EXPECT_EQ(car.step, FamilyPlan::Step::Chooser);
    EXPECT_EQ(car.words, QStringList { u"cars"_s });

    const FamilyPlan walk = PlanFamily(db, u"walk"_s, prefixes);
    EXPECT_EQ(walk.step, FamilyPlan::Step::Chooser);
    EXPECT_EQ(walk.members, (QList<qint64> { 3, 4 }));
    EXPECT_EQ(walk.words, (QStringList { u"walk"_s, u"walking"_s }));

    // A member whose record number is past any 16-bit limit is compared too.
    test::TestDatabase large;
    QList<test::TestKeyword> fillers;
    for (int i = 0; i < 32768; ++i)
        fillers.append({ u"f"_s + QString::number(i) });
    large.documents = { { .path = u"/fillers"_s, .keywords = fillers },
        { .path = u"/horses"_s, .keywords = { { u"horses"_s } } } };
    const QString big = test::writeDatabase(home.path(), u"Large"_s, large);
    const FamilyPlan far = PlanFamily(big, u"Horses"_s, prefixes);
    EXPECT_EQ(far.step, FamilyPlan::Step::Direct);
    EXPECT_EQ(far.members, QList<qint64> { 32769 });
}
