// The topic labels of a result: where the words come from, how they are placed and which the block list removes.
#include "database/member_files.h"
#include "simple_mode/topic_labels.h"
#include "simple_printers.h"
#include "support/failing_step.h"
#include "support/temp_home.h"
#include "support/test_database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace qiv::simple {
namespace {

// Labels from captions: "-" in front marks a disabled one.
TopicLabels labelsOf(const QStringList &shown)
{
    TopicLabels labels;
    for (int k = 0; k < shown.size(); ++k) {
        labels.enabled[k] = !shown[k].startsWith(u'-');
        labels.captions[k] = labels.enabled[k] ? shown[k] : shown[k].mid(1);
    }
    return labels;
}

QString numbered(int count)
{
    QString list;
    for (int i = 1; i <= count; ++i)
        list += u"word"_s + QString::number(i) + u'|';
    return list;
}

class TopicWords : public ::testing::Test {
protected:
    // One database with the information file, one without, over the same documents.
    void SetUp() override
    {
        text = home.writeFile(u"docs/solar.txt"_s, "solar solar solar panel panel battery \r\n");
        shouting = home.writeFile(u"docs/SOLAR.TXT"_s, "solar solar solar panel panel battery \r\n");
        page = home.writeFile(u"docs/garden.html"_s,
            "<html><body>garden garden garden flowers flowers roses </body></html>\r\n");
        picture = u"/photos/summer_beach-day.jpg"_s;
        test::TestDatabase info;
        for (const QString &path : { text, shouting, page, picture })
            info.documents.append({ .path = path, .keywords = { { u"stored"_s, 1 } } });
        info.documents[0].keywords = { { u"econ,omy"_s, 1 } };
        withInfo = test::writeDatabase(home.path(), u"WithInfo"_s, info);
        // The stored keywords as the builder writes them, with the marks the reader drops.
        test::TestDatabase plain = info;
        plain.writeInfo = false;
        withoutInfo = test::writeDatabase(home.path(), u"WithoutInfo"_s, plain);
    }

    test::TempHome home;
    QString text, shouting, page, picture, withInfo, withoutInfo;
};

TEST_F(TopicWords, FromTheInformationFileOrFromTheDocument)
{
    const struct {
        const char *what;
        bool info;
        QString path;
        double number;
        QString words;
    } cases[] = {
        { "stored keywords, marks removed", true, text, 1, u"economy|"_s },
        { "a text document's own words", false, text, 1, u"solar|panel|battery|"_s },
        { "capital extension: no kind", false, shouting, 2, QString() },
        { "a page keeps its first word", false, page, 3, u"garden|flowers|roses|"_s },
        { "a picture's file name, with the file", true, picture, 4, u"photos|summer|beach|day|"_s },
        { "a picture's file name, without it", false, picture, 4, u"photos|summer|beach|day|"_s },
    };
    for (const auto &c : cases) {
        const QString db = c.info ? withInfo : withoutInfo;
        EXPECT_EQ(TopicKeywordList(db, DatabaseIdentity::forListing(db), c.path, c.number, u" THE"_s), c.words)
            << c.what;
    }
    // Reading creates no information file.
    EXPECT_FALSE(QFileInfo::exists(dbfiles::memberPath(withoutInfo, dbfiles::Member::Dnf)));
}

// An information file that is there but cannot be looked at or read gives
// no words and says why: its stored keywords are never replaced by the
// document's own words, as if the database had none.
TEST_F(TopicWords, AnInformationFileThatCannotBeReadGivesNoWordsButWhy)
{
    const DatabaseIdentity listed = DatabaseIdentity::forListing(withInfo);
    const auto topics = [&](Status *failure) {
        return TopicKeywordList(withInfo, listed, text, 1, u" THE"_s, {}, failure);
    };
    Status sound;
    ASSERT_EQ(topics(&sound), u"economy|"_s);
    ASSERT_TRUE(sound.isOk());
    int calls = 0;
    {
        const test::FailingStep counting("stat", 0);
        (void)topics(nullptr);
        calls = counting.seen();
    }
    ASSERT_GT(calls, 0);
    // A failed status call that settling looks at again may pass; any other
    // gives no words and the reason.
    int failed = 0;
    for (int n = 1; n <= calls; ++n) {
        SCOPED_TRACE(n);
        const test::FailingStep failing("stat", n);
        Status failure;
        const QString words = topics(&failure);
        if (failure.isOk()) {
            EXPECT_EQ(words, u"economy|"_s);
            continue;
        }
        ++failed;
        EXPECT_EQ(words, QString());
        EXPECT_EQ(failure.code(), Status::Code::IoError);
        EXPECT_TRUE(failure.message().contains(u"Input/output error"_s)) << failure.message().toStdString();
    }
    EXPECT_GT(failed, 0);

    // The stamp prints the information file: a listing taken before it was
    // replaced is told the database changed; one taken after reads it, and
    // says why it cannot.
    const QString dnf = dbfiles::memberPath(withInfo, dbfiles::Member::Dnf);
    ASSERT_TRUE(QFile::remove(dnf));
    ASSERT_TRUE(QDir().mkdir(dnf));
    Status failure;
    EXPECT_EQ(topics(&failure), QString());
    EXPECT_EQ(failure.code(), Status::Code::Stale) << failure.message().toStdString();
    EXPECT_EQ(TopicKeywordList(withInfo, DatabaseIdentity::forListing(withInfo), text, 1, u" THE"_s, {}, &failure),
        QString());
    EXPECT_EQ(failure.code(), Status::Code::IoError) << failure.message().toStdString();
}

// A row's stored words are read from the one opening that checks the row's
// database (its listing, its lock, what a dead program left), never from a
// second one inside it.
TEST_F(TopicWords, TheStoredWordsComeFromOneOpeningOfTheDatabase)
{
    const DatabaseIdentity listed = DatabaseIdentity::forListing(withInfo);
    const test::FailingStep listings("list", 0);
    EXPECT_EQ(TopicKeywordList(withInfo, listed, text, 1, u" THE"_s), u"economy|"_s);
    EXPECT_EQ(listings.seen(), 1);
}

TEST(TopicLabelsPlacing, ProperCaseEachWordOnceAtMostEighteen)
{
    EXPECT_EQ(PlaceTopics(u"solar|PANEL|solar|x|"_s), labelsOf({ u"Solar"_s, u"Panel"_s, u"X"_s }));
    EXPECT_EQ(PlaceTopics(QString()), TopicLabels {});
    const TopicLabels many = PlaceTopics(numbered(25));
    for (int k = 0; k < TopicLabels::kCount; ++k) {
        EXPECT_TRUE(many.enabled[k]);
        EXPECT_EQ(many.captions[k], u"Word"_s + QString::number(k + 1));
    }
}

TEST(TopicLabelsScreening, BlockedWordsLeaveTheirLabelsEmpty)
{
    const QString blockList = u" THE AND PARTY"_s;
    const struct {
        const char *what;
        QString words;
        QStringList shown;
    } cases[] = {
        { "none blocked", u"solar|panel|"_s, { u"Solar"_s, u"Panel"_s } },
        { "one in the middle", u"solar|the|panel|"_s, { u"Solar"_s, u"Panel"_s, u"-"_s } },
        { "two in a row", u"solar|the|and|panel|"_s, { u"Solar"_s, u"Panel"_s, u"-"_s, u"-"_s } },
        { "a dash and the list's last word", u"-minus|party|wind|"_s, { u"Wind"_s, u"-"_s, u"-"_s } },
        { "the only word", u"the|"_s, { u"-"_s } },
        // A caption found anywhere in the list's text goes, a part of a longer entry too.
        { "parts of a blocked word", u"part|art|parties|"_s, { u"Parties"_s, u"-"_s, u"-"_s } },
        { "across two entries", u"e and|hen|"_s, { u"Hen"_s, u"-"_s } },
    };
    for (const auto &c : cases) {
        TopicLabels labels = PlaceTopics(c.words);
        RemoveBlockedTopics(labels, blockList);
        EXPECT_EQ(labels, labelsOf(c.shown)) << c.what;
    }

    // Past eighteen words the freed labels stay empty: later words are not pulled in.
    TopicLabels full = PlaceTopics(u"the|"_s + numbered(20));
    RemoveBlockedTopics(full, blockList);
    EXPECT_EQ(full.captions[0], u"Word1"_s);
    EXPECT_EQ(full.captions[16], u"Word17"_s);
    EXPECT_FALSE(full.enabled[17]);
    EXPECT_TRUE(full.captions[17].isEmpty());
}

} // namespace
} // namespace qiv::simple
