// The keyword panel's words: cleaned, sorted into keywords and names, read on from where the last fill stopped.
#include "search/keyword_fill.h"
#include "search_printers.h"
#include "support/failing_step.h"
#include "support/temp_home.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

using namespace qiv;
using namespace qiv::search;
using namespace Qt::StringLiterals;

TEST(KeywordFill, CleaningAndChoosingTheList)
{
    // In these cases, blanks, semicolons, brackets, dots, symbols, tabs and the "--" a tab leaves
    // are dropped; capitalised words go to Names, other words of more than one letter to Keywords,
    // and one-letter words to no list.
    const struct {
        QString stored, shown;
        PanelList list;
    } cases[] = {
        { u" river; "_s, u"river"_s, PanelList::Keywords },
        { u"(Jerusalem)"_s, u"Jerusalem"_s, PanelList::Names },
        { u"a"_s, u"a"_s, PanelList::None },
        { u"@#^&*()[]{}!$'x"_s, u"x"_s, PanelList::None },
        { u"self--made"_s, u"selfmade"_s, PanelList::Keywords },
        { u"a-\t-b"_s, u"ab"_s, PanelList::Keywords }, // the tab goes, then the "--" it leaves
        { u"U.S.A."_s, u"USA"_s, PanelList::Names },
        { u"שלום"_s, u"שלום"_s, PanelList::Keywords },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(PanelKeyword(c.stored), c.shown) << c.stored.toStdString();
        // The list is chosen from the cleaned word, so "U.S.A." is judged as "USA".
        EXPECT_EQ(PanelListOf(PanelKeyword(c.stored)), c.list) << c.stored.toStdString();
    }
}

TEST(KeywordFill, ResumesAfterTheLastRecordRead)
{
    test::TempHome home;
    test::TestDatabase contents;
    contents.documents
        = { { .path = u"/a"_s, .keywords = { { u"river"_s }, { u"Paris"_s }, { u"x"_s }, { u"lake"_s } } } };
    const QString db = test::writeDatabase(home.path(), u"Fill"_s, contents);
    QString word;
    PanelList list = PanelList::None;

    // Starts at record 0 with no identity; each step gives the next word and the list it belongs
    // to.
    KeywordFillJob first(db, 0, {});
    ASSERT_TRUE(first.step(&word, &list));
    EXPECT_EQ(word, u"river"_s);
    ASSERT_TRUE(first.step(&word, &list));
    EXPECT_EQ(list, PanelList::Names);
    // Two steps have read river and Paris, so lastRecord is 2, and the next job resumes there with
    // the first job's identity.
    EXPECT_EQ(first.lastRecord(), 2);

    KeywordFillJob rest(db, first.lastRecord(), first.identity());
    QStringList words;
    while (rest.step(&word, &list))
        words.append(word);
    // Step also returns "x", even though its list is None.
    EXPECT_EQ(words, (QStringList { u"x"_s, u"lake"_s }));
    EXPECT_EQ(rest.lastRecord(), 4);
    // A start at the last record, an empty path or a missing file gives no word at all.
    EXPECT_FALSE(KeywordFillJob(db, 4, first.identity()).step(&word, &list));
    EXPECT_FALSE(KeywordFillJob(QString(), 0, {}).step(&word, &list));
    EXPECT_FALSE(KeywordFillJob(home.path() + u"/none.dta"_s, 0, {}).step(&word, &list));
}

TEST(KeywordFill, AReadThatFailsStopsBeforeItsRecordWithTheReason)
{
    test::TempHome home;
    test::TestDatabase contents;
    contents.documents = { { .path = u"/a"_s, .keywords = { { u"river"_s }, { u"lake"_s } } } };
    const QString db = test::writeDatabase(home.path(), u"Fill"_s, contents);
    QString word;
    PanelList list = PanelList::None;
    {
        // The first pread fails, so the step returns false with IoError and lastRecord stays 0; a
        // later job can start again at the record that failed.
        const test::FailingStep failing("pread", 1);
        KeywordFillJob job(db, 0, {});
        EXPECT_FALSE(job.step(&word, &list));
        EXPECT_EQ(job.status().code(), Status::Code::IoError);
        EXPECT_EQ(job.lastRecord(), 0);
    }
    // With the failure gone, the same file reads from record 0 again and the status is ok.
    KeywordFillJob again(db, 0, {});
    ASSERT_TRUE(again.step(&word, &list));
    EXPECT_EQ(word, u"river"_s);
    EXPECT_TRUE(again.status());
}

// A database file that cannot be looked at is an error with its reason,
// never an empty list as if there were no database.
TEST(KeywordFill, ADatabaseThatCannotBeLookedAtIsAnErrorNotAnEmptyList)
{
    test::TempHome home;
    test::TestDatabase contents;
    contents.documents = { { .path = u"/a"_s, .keywords = { { u"river"_s } } } };
    const QString db = test::writeDatabase(home.path(), u"Fill"_s, contents);
    // The first stat fails, which must show up as an IoError with its message, not as a list with
    // no words.
    const test::FailingStep failing("stat", 1);
    KeywordFillJob job(db, 0, {});
    QString word;
    PanelList list = PanelList::None;
    EXPECT_FALSE(job.step(&word, &list));
    EXPECT_EQ(job.status().code(), Status::Code::IoError) << job.status().message().toStdString();
}
