// The whole-drive build: the walk, the word counts, the sorted index, the review, stops and an old database.
#include "build_fixtures.h"

#include "building/drive_index.h"
#include "building/drive_walk.h"
#include "building/drive_words.h"
#include "building/whole_drive_builder.h"
#include "database/app_state.h"
#include "database/database_check.h"
#include "database/document_checks.h"
#include "database/document_info_record.h"
#include "database/path_record.h"
#include "database/word_lookup.h"
#include "maintenance/categories_sources.h"
#include "platform/fault_point.h"
#include "platform/services.h"
#include "platform/vb.h"
#include "support/fake_word_converter.h"
#include "support/temp_home.h"
#include "support/record_printers.h"
#include "support/test_database.h"
#include "text_engine/block_list.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <unistd.h>
#include <atomic>
#include <functional>

using namespace qiv;
using namespace Qt::StringLiterals;
using dbfiles::Member;

namespace {

// Each test gets a temporary home holding a small tree under "drive", and build() runs one
// WholeDriveBuilder over it. The fixture records the builder's messages, status texts and result
// lists in members, so a test can steer the build through them and then check the outcome.
class WholeDrive : public ::testing::Test {
protected:
    void SetUp() override
    {
        mainMdl::InitFixedTables(state);
        // With SkipAllInfo set, no document is offered for review unless a test clears it, as the
        // review tests do.
        state.SkipAllInfo = true;
        state.FilePatterns = u"*.txt"_s;
        // The list starts with a space, like the " THE" given to BlockList below. The tests find
        // lowercase "the" unstored, so matching ignores letter case.
        state.BlackListWords = u" THE AND"_s;
        state.InterfaceText[142] = u"Total Progress"_s;
        state.InterfaceText[143] = u"Analyzing"_s;
        root = home.path() + u"/drive"_s;
        // Five "ledger" here against two in sub/b.txt gives the ledger chain {1,5},{2,2}, with
        // document 1 ahead for its larger count.
        file(u"a.txt"_s, "ledger ledger ledger ledger ledger apples box the cat\r\n");
        // b.doc falls outside "*.txt", so it is built only when a test adds "*.doc" to the
        // patterns.
        file(u"b.doc"_s, "not a text pattern");
        // This file brings the singular "apple" (folded with a.txt's "apples"), "boxes" and
        // "boxer" (kept apart from "box"), and the date that record 2's Dates field must hold.
        file(u"sub/b.txt"_s, "ledger ledger apple boxes boxer and THE cat on 12/05/1999\r\n");
        file(u"sub/deeper/c.txt"_s, "zebra\r\n");
        // d.txt is left out only when ExcludedFolders names a part of "archive-skip", as "skip"
        // does in the first build test; otherwise the build holds four documents.
        file(u"archive-skip/d.txt"_s, "hidden away\r\n");
    }

    // Writing under "drive/" keeps every document's path equal to root + "/" + relative, which the
    // expected lists rely on.
    void file(const QString &relative, const QByteArray &bytes) { home.writeFile(u"drive/"_s + relative, bytes); }
    QString folder(const QString &name) const { return home.path() + u"/ComputerDatabases/"_s + name; }
    QString dta(const QString &name) const { return folder(name) + u'/' + name + u".dta"_s; }

    // Each hook is a closure over the fixture, so the build's messages, status texts and event
    // pumps land in members a test can read or script. The result lists are copied from the job
    // after run() whatever the outcome, and each call replaces the previous build's lists.
    WholeDriveOutcome build(const QString &name = u"All"_s, QStringList roots = {})
    {
        WholeDriveHooks hooks;
        hooks.showMessage = [this](const BuildMessage &m) {
            messages.append(m);
            // The returned number is the user's answer: 3 lets an overwrite of an existing
            // database go on, and 4 declines it (the stop test gets Declined with 4 and Built with
            // 3).
            return answer;
        };
        hooks.status.analysing = [this](const QString &text) {
            // Set before stopAt is compared, so fault hooks can tell the walk has begun from the
            // first status text onwards; listings of the database folder before it are not
            // counted.
            walking = true;
            analysing.append(text);
            // Raising the app state's stop flag from inside the status hook stops the build at
            // exactly the status text a test names, either at the walk's start or at one document.
            if (!stopAt.isEmpty() && text == stopAt)
                state.ComputerBuildStop = true;
        };
        hooks.status.found = [this](const QString &text) { found.append(text); };
        hooks.status.events = [this] {
            if (events)
                events();
        };
        hooks.review = &review;
        // Every clock reading the build takes gets the same fixed value.
        hooks.now = [] { return 45000.25; };
        // With no roots given, the fixture's drive is the one root. otherMounts names folders that
        // other volumes are mounted on.
        WholeDriveInput input { roots.isEmpty() ? QStringList { root } : roots, name, folder(name), otherMounts };
        WholeDriveBuilder job(state, input, hooks);
        const WholeDriveOutcome outcome = job.run();
        documents = job.documents();
        leftOut = job.leftOut();
        folders = job.unreadFolders();
        withoutText = job.withoutText();
        return outcome;
    }

    test::TempHome home;
    AppState state;
    QString root;
    QStringList otherMounts;
    QList<BuildMessage> messages;
    // 3 is the answer that lets a build overwrite; tests that decline set 4 and restore it.
    int answer = 3;
    QStringList analysing;
    // Whether the walk has begun: read by fault hooks on the reading threads too.
    std::atomic<bool> walking = false;
    QStringList found;
    // Empty means the build is never stopped from the status hook.
    QString stopAt;
    QStringList leftOut;
    // The folders not read whole, as "path: why".
    QStringList folders;
    QStringList withoutText;
    QStringList documents;
    // What the window does when the build lets its events run.
    std::function<void()> events;
    test::ScriptedReview review;
};

QStringList wordsOf(const QList<building::WordCount> &counts)
{
    QStringList out;
    for (const building::WordCount &c : counts)
        out.append(c.word + u' ' + vb::CStr(c.count));
    return out;
}

TEST(DriveWords, CleaningCountingAndTheTopTwenty)
{
    // Periods, commas, quotes, parentheses and apostrophes vanish, joining what they split
    // ("A.b,c" gives "Abc"). Slashes, backslashes, tabs and line ends become spaces, and runs of
    // spaces collapse to one.
    EXPECT_EQ(building::CleanDriveText(u"A.b,c \"q\" x/y\\z\r\nnext\tone  two (three) it's"_s),
        u"Abc q x y z next one two three its"_s);
    // A hyphen is dropped like other joining marks, while the en dash stays, even standing alone
    // between spaces.
    EXPECT_EQ(building::CleanDriveText(u"en\u2013-dash \u2013 stays"_s), u"endash \u2013 stays"_s);
    const BlockList blocked(u" THE"_s);
    // "The" and "THE" both meet the block entry " THE" and vanish. "Cat" and "cat" make one count
    // of 3. The one-letter "a" is counted. The result comes in word order.
    EXPECT_EQ(wordsOf(building::CountDriveWords(u"The cat saw THE Cat and a cat"_s, blocked)),
        QStringList({ u"a 1"_s, u"and 1"_s, u"cat 3"_s, u"saw 1"_s }))
        << "short words count, blocked ones do not, letter case is one word";

    // Twenty places: a word enters only above the smallest count, and goes
    // above the entries of its own count.
    QList<building::WordCount> many;
    // w00 to w21 all have count 1, except w05 with 9, and "zz" follows with 1. TopWords keeps w05,
    // then w19 down to w00 without w05, which makes 20. w20, w21 and zz find a full table whose
    // smallest count is 1, and a word enters only above that.
    for (int i = 0; i < 22; ++i)
        many.append({ u"w%1"_s.arg(i, 2, 10, QChar(u'0')), i == 5 ? 9.0 : 1.0 });
    many.append({ u"zz"_s, 1 });
    const QList<building::WordCount> top = building::TopWords(many);
    ASSERT_EQ(top.size(), 20);
    EXPECT_EQ(top.first(), (building::WordCount { u"w05"_s, 9 }));
    EXPECT_EQ(top[1].word, u"w19"_s) << "the later of equal counts ranks higher";
    EXPECT_EQ(top.last().word, u"w00"_s);
    EXPECT_FALSE(wordsOf(top).contains(u"w20 1"_s)) << "a full table takes no word of its smallest count";
}

// Each case adds items, sorts, writes the Wrd and Dta members of a fresh database, and checks the
// progress calls, the stored words in word-number order and the first word's chain of (document,
// count) pairs.
TEST(DriveIndexWrite, WordsDescendWithTheirPluralsFolded)
{
    struct Case {
        const char *name;
        QList<building::DriveIndex::Item> items;
        QStringList words; // in word-number order
        QList<QPair<qint64, double>> firstChain;
    };
    const QList<Case> cases {
        { "two documents, count order", { { u"ledger"_s, 2, 1 }, { u"ledger"_s, 5, 2 } }, { u"ledger"_s },
            { { 2, 5 }, { 1, 2 } } },
        { "plural first, then the singular", { { u"apple"_s, 4, 2 }, { u"apples"_s, 1, 1 } }, { u"apple"_s },
            { { 1, 1 }, { 2, 4 } } },
        { "a word between keeps them apart", { { u"box"_s, 1, 1 }, { u"boxer"_s, 1, 1 }, { u"boxes"_s, 1, 2 } },
            { u"boxes"_s, u"boxer"_s, u"box"_s }, { { 2, 1 } } },
        { "descending order", { { u"zebra"_s, 1, 1 }, { u"ant"_s, 1, 1 } }, { u"zebra"_s, u"ant"_s }, { { 1, 1 } } },
    };
    test::TempHome home;
    for (const Case &c : cases) {
        building::DriveIndex index;
        for (const auto &item : c.items)
            index.add(item.word, item.count, item.document);
        index.sort();
        // Each case gets its own database, named from the case name with the spaces taken out.
        const QString db = test::writeDatabase(home.path(), QString::fromLatin1(c.name).remove(u' '), {});
        QList<qint64> done;
        ASSERT_TRUE(index
                        .write(dbfiles::memberPath(db, Member::Wrd), dbfiles::memberPath(db, Member::Dta),
                            [&](qint64 d, qint64 total) {
                                EXPECT_EQ(total, c.items.size());
                                done.append(d);
                            })
                        .isOk());
        QList<qint64> before;
        for (qint64 i = 0; i < c.items.size(); ++i)
            before.append(i);
        EXPECT_EQ(done, before) << c.name << ": told before each item, from 0";
        EXPECT_EQ(test::storedWords(db), c.words) << c.name;
        EXPECT_EQ(test::chainOf(db, c.words.first()), c.firstChain) << c.name;
    }
}

// ListSubFolders drops any folder whose name holds one of the ";"-separated parts, ignoring case:
// "MODULES" drops node_modules and "cache" drops Cache. The empty part between ";;" drops nothing,
// and the rest come sorted ignoring case, alpha before Beta.
TEST(DriveWalk, SubFoldersAndExtensions)
{
    test::TempHome home;
    for (const char *name : { "Beta", "alpha", "node_modules", "Cache" })
        QDir().mkpath(home.path() + u"/w/"_s + QLatin1String(name));
    const QString w = home.path() + u"/w"_s;
    EXPECT_EQ(mdlComputer::ListSubFolders(w, u"MODULES;;cache"_s), (QStringList { w + u"/alpha"_s, w + u"/Beta"_s }));
    // A folder that does not exist gives an empty list rather than an error.
    EXPECT_EQ(mdlComputer::ListSubFolders(w + u"/missing"_s, QString()), QStringList());
    EXPECT_EQ(mdlComputer::RemoveExtension(u"Sample.dta"_s), u"Sample"_s);
    // Only a dot in the last name counts: "a.b" is a folder, so README keeps its whole path. In
    // x.tar.gz only ".gz" goes.
    EXPECT_EQ(mdlComputer::RemoveExtension(u"/home/a.b/README"_s), u"/home/a.b/README"_s);
    EXPECT_EQ(mdlComputer::RemoveExtension(u"/d/x.tar.gz"_s), u"/d/x.tar"_s);
}

TEST_F(WholeDrive, WalksBreadthFirstAndIndexesEveryWord)
{
    // "skip" matches archive-skip, so d.txt stays out and the build holds three documents.
    state.ExcludedFolders = u"skip"_s;
    ASSERT_EQ(build(), WholeDriveOutcome::Built);
    // The root's file comes before sub's, and sub's before sub/deeper's: each level is walked
    // before the one below it.
    EXPECT_EQ(documents, QStringList({ root + u"/a.txt"_s, root + u"/sub/b.txt"_s, root + u"/sub/deeper/c.txt"_s }));
    EXPECT_EQ(found.last(), u"Documents Found: 3"_s);
    EXPECT_TRUE(analysing.contains(u"Analyzing Drive: '"_s + root + u'\''));
    EXPECT_TRUE(analysing.contains(u"Analyzing: b.txt"_s));
    const QString db = dta(u"All"_s);
    EXPECT_EQ(state.CreatePath, db);
    const CheckReport check = checkDatabase(db);
    EXPECT_TRUE(check.isSound()) << formatCheckReport(check).join(u'\n').toStdString();
    EXPECT_EQ(check.documents, 3);
    // Chains list (document, count) by falling count: a.txt's five ledgers before b.txt's two.
    EXPECT_EQ(test::chainOf(db, u"ledger"_s), (QList<QPair<qint64, double>> { { 1, 5 }, { 2, 2 } }));
    // a.txt's "apples" and b.txt's "apple" share one chain under the singular.
    EXPECT_EQ(test::chainOf(db, u"apple"_s), (QList<QPair<qint64, double>> { { 1, 1 }, { 2, 1 } }));
    const QStringList words = test::storedWords(db);
    EXPECT_TRUE(words.contains(u"cat"_s)) << "short words are indexed";
    EXPECT_FALSE(words.contains(u"the"_s)) << "blocked words are not";
    // "boxer" sorts between "box" and "boxes" in the descending index, so the plural is not folded
    // into "box".
    EXPECT_TRUE(words.contains(u"box"_s) && words.contains(u"boxer"_s) && words.contains(u"boxes"_s));
    // Words are stored in descending order, so "zebra" is word 1.
    EXPECT_EQ(words.first(), u"zebra"_s);
    EXPECT_FALSE(QFileInfo::exists(dbfiles::memberPath(db, Member::Dtg))) << "no categories in this database";

    // One info record per document in build order. The keywords field is "|"-separated with the
    // top word first, and only b.txt carries a date.
    const QList<DocumentInfoRecord> infos = test::records<DocumentInfoRecord>(db, Member::Dnf);
    ASSERT_EQ(infos.size(), 3);
    EXPECT_EQ(vb::Trim(infos[0].Keywords).section(u'|', 0, 0), u"ledger"_s);
    EXPECT_EQ(vb::Trim(infos[1].Dates), u"12/05/1999|"_s);
    EXPECT_EQ(vb::Trim(infos[2].Dates), QString()) << "never the dates of the document before";
}

TEST_F(WholeDrive, WordsLongerThanTheirFieldAreOneKeyword)
{
    // Alike in what the keyword field holds: ten Cyrillic letters under the
    // UTF-8 fallback, twenty Latin ones.
    file(u"long/ru1.txt"_s, "информационный информационный\r\n");
    file(u"long/ru2.txt"_s, "информационная\r\n");
    file(u"long/en1.txt"_s, "internationalisationbravoo\r\n");
    file(u"long/en2.txt"_s, "internationalisationcharly internationalisationcharly\r\n");
    // Only the "long" folder is a root, so its four files are the whole database.
    ASSERT_EQ(build(u"Long"_s, { root + u"/long"_s }), WholeDriveOutcome::Built);
    const QString db = dta(u"Long"_s);
    const CheckReport check = checkDatabase(db);
    EXPECT_TRUE(check.isSound()) << formatCheckReport(check).join(u'\n').toStdString();
    // Each pair of long words is stored as the one key the field holds: ten letters for the
    // Cyrillic words, twenty for the Latin ones.
    EXPECT_EQ(test::storedWords(db), (QStringList { u"информацио"_s, u"internationalisation"_s }));
    const struct {
        QString word;
        QStringList files;
    } cases[] = {
        { u"информационная"_s, { u"ru1.txt"_s, u"ru2.txt"_s } },
        { u"информационный"_s, { u"ru1.txt"_s, u"ru2.txt"_s } },
        { u"internationalisationbravoo"_s, { u"en2.txt"_s, u"en1.txt"_s } },
    };
    // Looking up a full word finds every document filed under its cut key, the larger count first:
    // ru1 holds the key twice and en2 holds it twice.
    for (const auto &c : cases) {
        QStringList files;
        for (const WordHit &hit : lookupWordHits(db, c.word, {}, -1))
            files.append(QFileInfo(hit.path).fileName());
        EXPECT_EQ(files, c.files) << c.word.toStdString();
    }
}

TEST_F(WholeDrive, ReviewAnswersBecomeRecordNOfEachDocument)
{
    // Clearing SkipAllInfo offers each document for review in turn, until an answer ends the
    // questions.
    state.SkipAllInfo = false;
    ReviewAnswer ok;
    ok.choice = ReviewAnswer::Choice::Ok;
    ok.sourceId = 2;
    ReviewAnswer skipAll;
    skipAll.choice = ReviewAnswer::Choice::SkipAll;
    // The first answer keeps source 2 for document 1. The second, Skip All, ends the review at
    // document 2, so documents 3 and 4 are never asked about.
    review.answers = { ok, skipAll };
    review.onReview = [this](const ReviewRequest &request) {
        // Records the keywords the app state holds at the moment each review is asked, which for
        // a.txt start with its top word.
        review.keywordsSeen.append(state.CurrentDocKeywords);
        // The source the answer names is added in the window, as its Add button does.
        if (request.documentNumber == 1)
            EXPECT_TRUE(test::addFromReview(request, { u"Reuters"_s, u"AP"_s }));
    };
    ASSERT_EQ(build(), WholeDriveOutcome::Built);
    ASSERT_EQ(review.requests.size(), 2) << "Skip All ends the questions";
    EXPECT_EQ(review.requests[1].documentNumber, 2);
    EXPECT_EQ(review.requests[0].caption, u"Document Info: "_s + root + u"/a.txt"_s);
    EXPECT_TRUE(review.keywordsSeen[0].startsWith(u"ledger|"_s));
    const QList<DocumentInfoRecord> infos = test::records<DocumentInfoRecord>(dta(u"All"_s), Member::Dnf);
    // No ExcludedFolders is set here, so archive-skip's document makes four.
    ASSERT_EQ(infos.size(), 4) << "includes archive-skip, no folder is excluded";
    for (int i = 0; i < infos.size(); ++i)
        EXPECT_EQ(infos[i].DocumentNumber, i + 1);
    EXPECT_EQ(infos[0].SourceId, 2);
    // The document answered with Skip All keeps source 0, and so does every document after it.
    EXPECT_EQ(infos[1].SourceId, 0);
}

// The review window's Add writes into the database being built, which makes
// no categories or sources of its own: what it added is installed with it.
TEST_F(WholeDrive, SourcesAndCategoriesTheReviewAddsAreInstalledWithTheDatabase)
{
    state.SkipAllInfo = false;
    ReviewAnswer chosen;
    chosen.choice = ReviewAnswer::Choice::Ok;
    chosen.sourceId = 1;
    chosen.categoryId = 1;
    // Both answers choose source 1 and category 1. Document 1's review adds them first, so
    // document 2's record (infos[1]) names ids the installed database holds.
    review.answers = { chosen, chosen };
    review.onReview = [](const ReviewRequest &request) {
        if (request.documentNumber == 1)
            EXPECT_TRUE(test::addFromReview(request, { u"Zeta Press"_s }, { u"Ledgers"_s }));
    };
    ASSERT_EQ(build(), WholeDriveOutcome::Built);

    const QString db = dta(u"All"_s);
    EXPECT_EQ(maintenance::ListSources(db).valueOr({}), (QList<maintenance::IdName> { { 1, u"Zeta Press"_s } }));
    EXPECT_EQ(maintenance::ListCategories(db).valueOr({}), (QList<maintenance::IdName> { { 1, u"Ledgers"_s } }));
    const QList<DocumentInfoRecord> infos = test::records<DocumentInfoRecord>(db, Member::Dnf);
    ASSERT_EQ(infos.size(), 4);
    EXPECT_EQ(infos[1].SourceId, 1);
    EXPECT_EQ(infos[1].CategoryId, 1);
    const CheckReport check = checkDatabase(db);
    EXPECT_TRUE(check.isSound()) << formatCheckReport(check).join(u'\n').toStdString();
    // The database folder holds no sub-folders, hidden ones included, after the build is
    // installed.
    EXPECT_EQ(QDir(folder(u"All"_s)).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot), QStringList {})
        << "no staging folder is left";
}

TEST_F(WholeDrive, AStopOrADeclineLeavesTheOldDatabaseAsItWas)
{
    // An old database under the name the builds use: one document and one source, so a rebuild has
    // something to overwrite and a source member that must not outlive it.
    test::TestDatabase old;
    old.documents = { { u"/old.txt"_s, { { u"old"_s, 1 } } } };
    old.sources = { u"Press"_s };
    const QString db = test::writeDatabase(home.path() + u"/ComputerDatabases"_s, u"All"_s, old);
    QMap<Member, QByteArray> before;
    for (Member m : dbfiles::kAllMembers)
        before[m] = test::memberBytes(db, m);
    // A build left the old database as it was only if each member's bytes match the snapshot and
    // ComputerDatabases holds no folder but All, so no staging folder was left behind.
    auto unchanged = [&] {
        for (Member m : dbfiles::kAllMembers)
            if (test::memberBytes(db, m) != before[m])
                return false;
        return QDir(home.path() + u"/ComputerDatabases"_s).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)
            == QStringList { u"All"_s };
    };

    struct Case {
        const char *name;
        QString stopAt;
        int answer;
        WholeDriveOutcome outcome;
    };
    // Two stops, one as the walk starts and one as b.txt is reached, and one overwrite declined
    // with answer 4. Each must leave the old database untouched.
    const QList<Case> cases {
        { "stop during the walk", u"Analyzing Drive: '"_s + root + u'\'', 3, WholeDriveOutcome::Stopped },
        { "stop between documents", u"Analyzing: b.txt"_s, 3, WholeDriveOutcome::Stopped },
        { "overwrite declined", QString(), 4, WholeDriveOutcome::Declined },
    };
    for (const Case &c : cases) {
        stopAt = c.stopAt;
        answer = c.answer;
        EXPECT_EQ(build(), c.outcome) << c.name;
        EXPECT_TRUE(unchanged()) << c.name;
    }
    stopAt.clear();
    answer = 3;
    // While the app state has the database loaded, the build refuses with InUse even though the
    // answer would allow an overwrite.
    state.LoadedDatabasePath = db;
    EXPECT_EQ(build(), WholeDriveOutcome::InUse);
    EXPECT_EQ(messages.last().text, u"Database in-use, can't overwrite. Please close database first."_s);
    EXPECT_TRUE(unchanged());

    state.LoadedDatabasePath.clear();
    ASSERT_EQ(build(), WholeDriveOutcome::Built) << "overwrite answered Yes";
    // Four path records: the walk's four documents, with nothing excluded.
    EXPECT_EQ(test::records<PathRecord>(db, Member::Pth).size(), 4);
    EXPECT_FALSE(QFileInfo::exists(dbfiles::memberPath(db, Member::Rcs))) << "the old sources went with it";
}

// A word-processor document converts for seconds: the window's events run
// meanwhile, and a stop pressed then gives the conversion up and the build.
TEST_F(WholeDrive, AWordDocumentConvertsWhileTheWindowsEventsRun)
{
    // The fake converter stands in for the word-processor service for this test's scope, and every
    // .doc converts to this HTML. events counts the pumps that run while a conversion is under
    // way.
    auto converter = std::make_shared<test::FakeWordConverter>("<html><body><p>quartz quartz mica</p></body></html>");
    const services::Scoped<WordConverter> scoped { converter };
    // Adding "*.doc" brings b.doc into the walk, so exactly one conversion happens.
    state.FilePatterns = u"*.txt;*.doc"_s;
    int eventsWhileConverting = 0;
    events = [&] { eventsWhileConverting += converter->converting ? 1 : 0; };
    ASSERT_EQ(build(), WholeDriveOutcome::Built);
    EXPECT_EQ(converter->conversions, 1);
    EXPECT_GT(eventsWhileConverting, 0);
    EXPECT_FALSE(test::chainOf(dta(u"All"_s), u"quartz"_s).isEmpty());

    // The last document's conversion is stopped: the build stops, never finishes without it.
    file(u"letters/more.doc"_s, "another");
    // The next conversion raises the stop flag while it runs. The build must then give up with
    // Stopped and install no "Other" database.
    converter->duringNextConversion = [this] { state.ComputerBuildStop = true; };
    EXPECT_EQ(build(u"Other"_s, { root + u"/letters"_s }), WholeDriveOutcome::Stopped);
    EXPECT_EQ(converter->conversions, 2) << "given up at its conversion";
    EXPECT_FALSE(QFileInfo::exists(dta(u"Other"_s)));
}

TEST_F(WholeDrive, FoldersDifferingInLetterCaseAreBothWalked)
{
    // Notes and notes are distinct folders on a case-sensitive file system, and both documents
    // must be found.
    file(u"sub/Notes/e.txt"_s, "upper\r\n");
    file(u"sub/notes/f.txt"_s, "lower\r\n");
    ASSERT_EQ(build(), WholeDriveOutcome::Built);
    EXPECT_TRUE(documents.contains(root + u"/sub/Notes/e.txt"_s));
    EXPECT_TRUE(documents.contains(root + u"/sub/notes/f.txt"_s));
}

TEST_F(WholeDrive, AVolumeInsideAnotherIsWalkedOnce)
{
    // sub is given as a second root, but it lies inside the first, so its documents appear once.
    // archive-skip is included because no folder is excluded here.
    ASSERT_EQ(build(u"All"_s, { root, root + u"/sub"_s }), WholeDriveOutcome::Built);
    EXPECT_EQ(documents,
        QStringList({ root + u"/a.txt"_s, root + u"/archive-skip/d.txt"_s, root + u"/sub/b.txt"_s,
            root + u"/sub/deeper/c.txt"_s }));
}

TEST_F(WholeDrive, OtherVolumesAndNamesAreNotEntered)
{
    // sub is treated as a folder another volume is mounted on, so the walk does not enter it.
    otherMounts = { root + u"/sub"_s };
    ASSERT_EQ(build(), WholeDriveOutcome::Built);
    EXPECT_FALSE(documents.contains(root + u"/sub/b.txt"_s)) << "a folder another volume is mounted on";
    // An empty name, ".", "..", or a name holding a folder separator is refused before any build,
    // with the "Database Name" message.
    for (const QString &name : { u""_s, u"."_s, u"a/b"_s, u".."_s }) {
        EXPECT_EQ(build(name), WholeDriveOutcome::InvalidName) << name.toStdString();
        EXPECT_EQ(messages.last().subheading, u"Database Name"_s);
    }
}

} // namespace

// A found document whose path the path field cannot hold is left out and named, never stored cut.
TEST_F(WholeDrive, APathTooLongToStoreIsLeftOutAndNamed)
{
    // A folder name of 120 letters and a file name of 140 make a path too long for the stored path
    // field.
    const QString deep = QString(120, u'd') + u'/' + QString(140, u'f') + u".txt"_s;
    file(deep, "walrus walrus\r\n");
    ASSERT_EQ(build(), WholeDriveOutcome::Built);
    ASSERT_EQ(leftOut.size(), 1);
    EXPECT_TRUE(leftOut[0].startsWith(root + u'/' + deep + u": its path is longer"_s)) << leftOut[0].toStdString();
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_EQ(messages.last().subheading, u"Documents Left Out"_s);
    const QList<PathRecord> stored = test::records<PathRecord>(dta(u"All"_s), Member::Pth);
    // documents still lists the left-out path, so one fewer path record is stored.
    EXPECT_EQ(stored.size(), documents.size() - 1);
    // No stored path holds a cut form of the long file name.
    for (const PathRecord &record : stored)
        EXPECT_FALSE(record.Path.contains(u"ffff"_s));
    EXPECT_TRUE(checkDatabase(dta(u"All"_s)).isSound());
}

// The walk hands every entry it finds to the build's checks: each one the
// build cannot take, and each folder it cannot read, is named with why; a
// folder whose name holds "|" is walked as it is. A document whose read fails
// is left out, never stored empty.
TEST_F(WholeDrive, EveryEntryTheBuildCannotTakeIsNamed)
{
    QDir().mkpath(root + u"/odd"_s);
    // The test helper makes entries the build cannot take and gives the reason each must be named
    // with.
    const QList<test::OddEntry> odd = test::makeOddEntries(root + u"/odd"_s);
    // The folder "x|y" is walked as it is, but the document inside is named, because the list
    // format cannot hold its path.
    file(u"x|y/inside.txt"_s, "otter otter\r\n");
    QStringList expected;
    for (const test::OddEntry &entry : odd)
        expected.append(entry.path + u": "_s + entry.why);
    expected.append(root + u"/x|y/inside.txt: its path holds \"|\" or \";\", which the list format cannot hold"_s);
    // Under root the permission check is bypassed, so the locked folder is only tried for other
    // users.
    if (::geteuid() != 0) {
        file(u"sub/locked/hidden.txt"_s, "court\r\n");
        // Write-only, the folder cannot be listed, so its document is never seen and the folder
        // itself is named with "Permission denied".
        ASSERT_TRUE(QFile::setPermissions(root + u"/sub/locked"_s, QFileDevice::WriteOwner));
        expected.insert(0, root + u"/sub/locked: it cannot be read: Permission denied"_s);
    }
    const WholeDriveOutcome outcome = build();
    // Read and execute permission come back before any ASSERT can return early.
    QFile::setPermissions(
        root + u"/sub/locked"_s, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ASSERT_EQ(outcome, WholeDriveOutcome::Built);
    // Both lists are sorted, so the comparison does not depend on the order the walk met the
    // entries.
    QStringList sorted = leftOut;
    sorted.sort();
    expected.sort();
    EXPECT_EQ(sorted, expected);
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_EQ(messages.last().subheading, u"Documents Left Out"_s);
    EXPECT_TRUE(checkDatabase(dta(u"All"_s)).isSound());

    // A build that could read none of its documents for failed reads fails,
    // naming them, and installs no empty database.
    faults::setHook([](const char *step) { return std::strcmp(step, "read") != 0; });
    messages.clear();
    // sub/deeper holds only c.txt. With its one read failed, the build has no document and fails.
    ASSERT_EQ(build(u"Unread"_s, { root + u"/sub/deeper"_s }), WholeDriveOutcome::Failed);
    faults::setHook({});
    EXPECT_EQ(leftOut, QStringList { root + u"/sub/deeper/c.txt: it cannot be read: Input/output error"_s });
    // No empty database is installed under the failed name.
    EXPECT_FALSE(QFileInfo::exists(dta(u"Unread"_s)));
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_EQ(messages.last().subheading, u"Database Creation Failed."_s);
    EXPECT_TRUE(messages.last().text.contains(leftOut.value(0))) << messages.last().text.toStdString();
}

// A folder the walk cannot list is named with why, never passed over with
// the folders below it; a link to a folder is not followed (it may lead to
// "/" or back up the tree) and is named too.
// The whole-drive build indexes every word, but a document with no word of
// two or more characters has no keyword to be found by: it is named as one
// without text, as the wizard's build names it. A text with one word is not.
TEST_F(WholeDrive, ADocumentWhoseTextGivesNoKeywordIsNamed)
{
    // Whitespace alone counts as empty text.
    file(u"empty.txt"_s, " \r\n");
    file(u"letters.txt"_s, "# \xc5\x83 n # \xc5\x83\r\n");
    // A text with one word of two or more letters has a keyword, so it is not named.
    file(u"sub/one.txt"_s, "Harbour");
    ASSERT_EQ(build(), WholeDriveOutcome::Built);
    EXPECT_EQ(withoutText,
        QStringList({ root + u"/empty.txt: its text is empty"_s,
            root + u"/letters.txt: its text gives no keyword (a word of two or more characters that the block list "
                   u"lets through)"_s }));
    ASSERT_FALSE(messages.isEmpty());
    // The message lists the documents without text one per line, joined by CRLF.
    EXPECT_TRUE(messages.last().text.contains(withoutText.join(u"\r\n"_s))) << messages.last().text.toStdString();
    EXPECT_TRUE(checkDatabase(dta(u"All"_s)).isSound());
}

TEST_F(WholeDrive, AFolderThatCannotBeListedAndALinkToAFolderAreNamed)
{
    // A link to "/" and a link back up the tree. Neither may be followed, and both are named as
    // folder links.
    ASSERT_EQ(::symlink("/", QFile::encodeName(root + u"/to-root"_s).constData()), 0);
    ASSERT_EQ(::symlink("..", QFile::encodeName(root + u"/sub/up"_s).constData()), 0);
    // The walk lists the root first, then its folders by name: archive-skip
    // second. (Listings of the database's own folder come before the walk.)
    int listings = 0;
    // The hook counts only "list" steps once the walk has begun. Until then, and for other steps,
    // the short-circuit returns true before the counter is touched. It refuses exactly the second
    // such listing, archive-skip's.
    faults::setHook([&](const char *step) { return !walking || std::strcmp(step, "list") != 0 || ++listings != 2; });
    const WholeDriveOutcome outcome = build();
    faults::setHook({});
    ASSERT_EQ(outcome, WholeDriveOutcome::Built);
    // d.txt is missing because archive-skip could not be listed. No folder is excluded here.
    EXPECT_EQ(documents, QStringList({ root + u"/a.txt"_s, root + u"/sub/b.txt"_s, root + u"/sub/deeper/c.txt"_s }));
    const QStringList expected = { root + u"/to-root: "_s + documentchecks::folderLinkReason(),
        root + u"/archive-skip: it cannot be read: Input/output error"_s,
        root + u"/sub/up: "_s + documentchecks::folderLinkReason() };
    // Folders are named in the order the walk met them.
    EXPECT_EQ(folders, expected);
    EXPECT_TRUE(leftOut.isEmpty()) << "a folder is no document: " << leftOut.join(u'\n').toStdString();
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_TRUE(messages.last().text.contains(u"These folders were left out of the database:"_s))
        << messages.last().text.toStdString();
    for (const QString &named : expected)
        EXPECT_TRUE(messages.last().text.contains(named)) << messages.last().text.toStdString();
    EXPECT_TRUE(checkDatabase(dta(u"All"_s)).isSound());
}

// The root's listing fails once its four entries are read: every document
// is built, and the root is named as listed in part with its entries.
TEST_F(WholeDrive, AFolderWhoseListingFailsAtItsEndIsNamedAsListedInPart)
{
    int passes = 0;
    // The same short-circuit counts only "list-next" steps during the walk. The fifth one, after
    // the root's four entries, fails.
    faults::setHook([&](const char *step) { return !walking || std::strcmp(step, "list-next") != 0 || ++passes != 5; });
    const WholeDriveOutcome outcome = build();
    faults::setHook({});
    ASSERT_EQ(outcome, WholeDriveOutcome::Built);
    // The four entries listed before the failure are enough to reach all four documents, d.txt
    // included.
    EXPECT_EQ(documents.size(), 4) << documents.join(u'\n').toStdString();
    const QString named = root
        + u": 4 entries were listed (a.txt, archive-skip, b.doc, sub) before its listing failed: "
          u"Input/output error"_s;
    EXPECT_EQ(folders, QStringList { named });
    EXPECT_TRUE(leftOut.isEmpty()) << leftOut.join(u'\n').toStdString();
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_EQ(messages.last().subheading, u"Folders Listed In Part"_s);
    EXPECT_TRUE(messages.last().text.contains(u"These folders were listed only in part, and only the documents they "
                                              u"listed are in the database:\r\n"_s
        + named))
        << messages.last().text.toStdString();
    EXPECT_TRUE(checkDatabase(dta(u"All"_s)).isSound());
}
