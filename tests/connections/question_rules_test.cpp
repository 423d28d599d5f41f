// The four question rules on small texts.
#include "connections/question_rules.h"

#include <gtest/gtest.h>

using namespace qiv;
using namespace Qt::StringLiterals;

static void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

TEST(QuestionRules, SentenceOfTheAnswer)
{
    using K = QuestionKind;
    struct Case {
        K kind;
        QString text;
        QString keyword;
        qint64 sentence;
    };
    const Case cases[] = {
        { K::What, u"Cats purr. The start was late. "_s, u"art"_s, 2 }, // inside a longer word
        { K::What, u"Cats purr. Dogs bark. "_s, u"CATS"_s, 1 }, // the sentence's case does not matter
        { K::What, u"Cats purr. Dogs bark. "_s, u"zebra"_s, 0 },
        { K::What, u"Cats purr. "_s, QString(), 0 },
        { K::Where, u"Paris is big. Paris lies in France. "_s, u"paris"_s, 2 },
        { K::Where, u"Paris is a city. The cat sat at home. "_s, u"cat"_s, 2 },
        { K::Where, u"A cat sat on the mat. "_s, u"mat"_s, 0 }, // "at" inside words
        { K::Where, u"At home the cat sleeps. "_s, u"cat"_s, 0 }, // a marker opening the sentence
        { K::Where, u"The cat looked at. "_s, u"cat"_s, 0 }, // "at" before the full stop
        { K::When, u"The meeting opens at 10 AM sharp. "_s, u"meeting"_s, 1 },
        { K::When, u"The meeting opens 10am. The meeting ends 5 pm here. "_s, u"meeting"_s, 0 },
        { K::When, u"The meeting opens 10 AM. "_s, u"meeting"_s, 0 }, // AM before the full stop
        { K::When, u"The meeting is in May. "_s, u"meeting"_s, 1 },
        { K::When, u"Maybe the meeting will go. "_s, u"meeting"_s, 1 }, // may inside maybe
        { K::When, u"The band is marching on. "_s, u"band"_s, 1 },
        { K::When, u"Every Sunday the band plays. "_s, u"band"_s, 1 },
        { K::When, u"The band plays at noon. "_s, u"band"_s, 1 }, // at answers where and when
        { K::When, u"The band plays every time it can. "_s, u"band"_s, 1 },
        { K::When, u"The band plays at five o'clock sharp. "_s, u"band"_s, 1 },
        { K::When, u"The band plays well. "_s, u"band"_s, 0 },
        { K::Who, u"Valentine was kind. Valentine is a saint. "_s, u"valentine"_s, 2 },
        { K::Who, u"He said Valentine is the patron. "_s, u"valentine"_s, 1 },
        { K::Who, u"Valentine isthe patron. "_s, u"valentine"_s, 0 },
        // A lower-case title stays in its sentence; the mixed-case form ends one.
        { K::Who, u"Yesterday mr. Smith is the winner. "_s, u"smith"_s, 1 },
        { K::Who, u"Yesterday Mr. Smith is the winner. "_s, u"smith"_s, 2 },
        // A decimal number ends no sentence.
        { K::What, u"It weighs 3.5 kilos of gold. "_s, u"gold"_s, 1 },
        // The last sentence is tested too.
        { K::What, u"One. Two. The end of gold."_s, u"gold"_s, 3 },
    };
    for (const Case &c : cases)
        EXPECT_EQ(Queries::Answer(c.kind, c.text, c.keyword), c.sentence) << c.text.toStdString();
}

TEST(QuestionRules, FourKindsHaveTheirOwnEntryPoints)
{
    const QString text = u"Rome is old. Rome is the capital. Rome lies in Italy. Rome fell in March. "_s;
    EXPECT_EQ(Queries::AnswerWhat(text, u"rome"_s), 1);
    EXPECT_EQ(Queries::AnswerWho(text, u"rome"_s), 2);
    EXPECT_EQ(Queries::AnswerWhere(text, u"rome"_s), 3);
    EXPECT_EQ(Queries::AnswerWhen(text, u"rome"_s), 4);
}

TEST(QuestionRules, AnswerPassage)
{
    const QString text = u"One x. Two. Three. Four. Five. Six. Seven. Eight. "_s;
    // Six sentences from the answer on, each with its full stop, right after the path.
    EXPECT_EQ(Queries::AnswerPassage(u"/d/a.txt"_s, text, 2), u"From: /d/a.txtTwo. Three. Four. Five. Six. Seven. "_s);
    // Near the end only the sentences there are.
    EXPECT_EQ(Queries::AnswerPassage(u"/d/a.txt"_s, text, 7), u"From: /d/a.txtSeven. Eight. "_s);
    EXPECT_EQ(Queries::AnswerPassage(u"/d/a.txt"_s, u"Last one"_s, 1), u"From: /d/a.txtLast one. "_s);
}
