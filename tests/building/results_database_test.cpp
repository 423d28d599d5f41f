// The results database: copied information, topics, its own index and categories, stops and an old database.
#include "build_fixtures.h"

#include "building/results_database.h"
#include "database/app_state.h"
#include "database/category_record.h"
#include "database/database_identity.h"
#include "database/database_check.h"
#include "database/database_files.h"
#include "database/document_info_record.h"
#include "database/path_record.h"
#include "database/record_file.h"
#include "database/word_lookup.h"
#include "platform/services.h"
#include "platform/vb.h"
#include "support/fake_word_converter.h"
#include "support/temp_home.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>


using namespace qiv;
using namespace Qt::StringLiterals;
using dbfiles::Member;

namespace {

test::TestDocument document(const QString &path, const QStringList &words, double date = 0)
{
    test::TestDocument d { .path = path };
    for (qsizetype i = 0; i < words.size(); ++i)
        d.keywords.append({ words[i], double(words.size() - i) });
    d.date = date;
    d.categoryId = 1;
    d.sourceId = 1;
    d.classification = u"2"_s;
    d.dates = u"1/1/2000|"_s;
    return d;
}

class ResultsDatabase : public ::testing::Test {
protected:
    void SetUp() override
    {
        mainMdl::InitFixedTables(state);
        // Interface text entries 142 and 143 give the progress captions and status lines their
        // leading words, "Total Progress: 1\4" and "Analyzing: one.txt". The hooks and the tests
        // below match those exact strings.
        state.InterfaceText[142] = u"Total Progress"_s;
        state.InterfaceText[143] = u"Analyzing"_s;
        const QString text = home.writeFile(u"docs/one.txt"_s,
            "Markets opened. Prices rose in the markets. Traders sold grain. Courts met. Judges ruled on grain. "
            "Ships sailed.\r\n");
        test::TestDatabase spec;
        spec.categories = { u"Old Category"_s };
        spec.sources = { u"Press"_s };
        // Source record numbers follow this order: 1 is one.txt (six keywords, date 44000), 2 is
        // two.txt (five keywords), 3 is the picture (four keywords, date 43000) and 4 is the web
        // address (two keywords). "markets" is a keyword of records 1, 2 and 4.
        spec.documents = {
            document(text, { u"markets"_s, u"prices"_s, u"traders"_s, u"courts"_s, u"judges"_s, u"grain"_s }, 44000),
            document(home.writeFile(u"docs/two.txt"_s, "Five words here.\r\n"),
                { u"alpha"_s, u"beta"_s, u"gamma"_s, u"delta"_s, u"markets"_s }),
            document(u"/pictures/harbour.jpg"_s, { u"harbour"_s, u"ships"_s, u"water"_s, u"boats"_s }, 43000),
            document(u"http://example.invalid/page.htm"_s, { u"page"_s, u"markets"_s }),
        };
        source = test::writeDatabase(home.path() + u"/Databases"_s, u"Source"_s, spec);
        state.LoadedDatabasePath = source;
        // Every message the build shows is recorded and answered with `answer`. The default of 3
        // lets an overwrite go ahead, and 4 declines it.
        hooks.showMessage = [this](const BuildMessage &m) {
            messages.append(m);
            return answer;
        };
        // When a status line equals `stopAt`, the stop flag is raised from inside the hook. The
        // build therefore meets the stop at exactly that point of its work; an empty `stopAt`
        // never stops it.
        hooks.status = [this](const QString &text) {
            status.append(text);
            if (!stopAt.isEmpty() && text == stopAt)
                state.ResultsDatabaseStop = true;
        };
        hooks.caption = [this](const QString &text) { captions.append(text); };
        hooks.lookups = databaseLookups(state.BlackListWords);
    }

    QString folder(const QString &name) const { return home.path() + u"/SearchedDatabases/"_s + name; }
    // For example, the name "markets" gives <home>/SearchedDatabases/markets/markets.dta.
    QString dta(const QString &name) const { return folder(name) + u'/' + name + u".dta"_s; }

    ResultsDatabaseOutcome build(const QString &name, const QList<ResultsDocument> &documents)
    {
        // With no identity captured beforehand, the source's identity is taken at the moment of
        // the build, so the list always matches the database. A test sets `listed` first when the
        // source must change between listing and build.
        const DatabaseIdentity asListed = listed.isKnown() ? listed : DatabaseIdentity::forListing(source);
        ResultsDatabaseBuilder job(state, { documents, name, folder(name), source, asListed }, hooks);
        return job.run();
    }
    QList<ResultsDocument> chosen() const
    {
        // Each entry pairs a trimmed path with its source record number. Because the list runs 3,
        // 1, 4, 2, the new database's documents 1 to 4 are the picture, one.txt, the web address
        // and two.txt.
        const QList<PathRecord> paths = test::records<PathRecord>(source, Member::Pth);
        // The order of a sorted results list, not the database's.
        return { { vb::Trim(paths[2].Path), 3 }, { vb::Trim(paths[0].Path), 1 }, { vb::Trim(paths[3].Path), 4 },
            { vb::Trim(paths[1].Path), 2 } };
    }

    test::TempHome home;
    AppState state;
    ResultsDatabaseHooks hooks;
    QString source;
    // Source's as the results list was read from it; by default as it is at the build.
    DatabaseIdentity listed;
    QList<BuildMessage> messages;
    int answer = 3;
    QStringList status;
    QStringList captions;
    QString stopAt;
};

TEST_F(ResultsDatabase, DocumentsTakeTheirRecordsFromTheLoadedDatabase)
{
    ASSERT_EQ(build(u"markets"_s, chosen()), ResultsDatabaseOutcome::Built);
    const QString db = dta(u"markets"_s);
    // The build sets the creation path to the new .dta but leaves the loaded database as it was.
    EXPECT_EQ(state.CreatePath, db);
    EXPECT_EQ(state.LoadedDatabasePath, source) << "the loaded database stays loaded";
    const CheckReport check = checkDatabase(db);
    EXPECT_TRUE(check.isSound()) << formatCheckReport(check).join(u'\n').toStdString();

    const QList<PathRecord> paths = test::records<PathRecord>(db, Member::Pth);
    ASSERT_EQ(paths.size(), 4);
    EXPECT_EQ(vb::Trim(paths[0].Path), u"/pictures/harbour.jpg"_s);
    EXPECT_EQ(vb::Trim(paths[2].Path), u"http://example.invalid/page.htm"_s);
    const QList<DocumentInfoRecord> infos = test::records<DocumentInfoRecord>(db, Member::Dnf);
    ASSERT_EQ(infos.size(), 4);
    for (int i = 0; i < 4; ++i) {
        // Document numbers are given afresh, 1 to 4, in the order of the results list, not in the
        // source's record order.
        EXPECT_EQ(infos[i].DocumentNumber, i + 1);
        EXPECT_EQ(infos[i].SourceId, 0) << "a results database has no sources";
        EXPECT_EQ(vb::Trim(infos[i].Classification), u"2"_s);
        EXPECT_EQ(vb::Trim(infos[i].Dates), u"1/1/2000|"_s);
    }
    EXPECT_EQ(infos[0].DocumentDate, 43000);
    EXPECT_EQ(vb::Trim(infos[0].Keywords), u"harbour|ships|water|boats|"_s);
    // With fewer than five keywords the topics field holds only padding. Its nulls are removed
    // before it is compared with an empty string.
    EXPECT_EQ(vb::Trim(infos[0].Topics).remove(QChar(0)), QString()) << "four keywords give no topics";
    // This document is one.txt. Its six keywords give five roots, each written in angle brackets.
    EXPECT_EQ(vb::Trim(infos[1].Topics).count(u'<'), 5) << "five roots from six keywords";
    // This document is two.txt. Its five keywords become five capitalised roots.
    EXPECT_EQ(vb::Trim(infos[3].Topics), u"<Alpha>|<Beta>|<Gamma>|<Delta>|<Markets>|"_s)
        << "five keywords: five roots, no children";
    EXPECT_EQ(vb::Trim(infos[2].Keywords), u"page|markets|"_s) << "a web address keeps its keywords";
    // "harbour" is the picture's first keyword of four, so its rank weight is 4 in new document 1.
    EXPECT_EQ(test::chainOf(db, u"harbour"_s), (QList<QPair<qint64, double>> { { 1, 4 } }));
    // "markets" is a keyword of source records 1, 2 and 4, so its chain has three entries.
    EXPECT_EQ(test::chainOf(db, u"markets"_s).size(), 3);
    // Categories come from the new database's own keywords, never the old numbers.
    QStringList categories;
    for (const CategoryRecord &c : test::records<CategoryRecord>(db, Member::Dtg))
        categories.append(vb::LCase(vb::Trim(c.Name)));
    EXPECT_FALSE(categories.contains(u"old category"_s));
    int categorised = 0;
    for (const DocumentInfoRecord &info : infos) {
        // A category id of 0 means the document is uncategorised. Any other id is a 1-based index
        // into the new Dtg records, and that category's name must be one of the document's own
        // keywords.
        if (info.CategoryId == 0)
            continue;
        ++categorised;
        EXPECT_TRUE(vb::Trim(info.Keywords).split(u'|').contains(categories.value(qsizetype(info.CategoryId) - 1)));
    }
    EXPECT_GT(categorised, 0);
    // The source file is absent because a results database carries no sources, while the category
    // file is written.
    EXPECT_FALSE(QFileInfo::exists(dbfiles::memberPath(db, Member::Rcs)));
    EXPECT_TRUE(QFileInfo::exists(dbfiles::memberPath(db, Member::Ctg)));
    // The first caption counts document 1 of 4, and the first status line names the first listed
    // file, which is the picture.
    EXPECT_EQ(captions.first(), u"Total Progress: 1\\4"_s);
    EXPECT_EQ(status.first(), u"Analyzing: harbour.jpg"_s);
}

// A word-processor document converts for seconds while its topics are made:
// the window's events run meanwhile, and a stop pressed then gives the
// conversion up and the build.
TEST_F(ResultsDatabase, AWordDocumentConvertsWhileTheWindowsEventsRun)
{
    // The fake returns this HTML for every conversion, the same sentences as one.txt, so a
    // converted letter can be checked for five roots.
    auto converter = std::make_shared<test::FakeWordConverter>(
        "<html><body><p>Markets opened. Prices rose in the markets. Traders sold grain. Courts met. Judges ruled on "
        "grain.</p></body></html>");
    const services::Scoped<WordConverter> scoped { converter };
    const QString letter = home.writeFile(u"docs/letter.doc"_s, "word processor");
    test::TestDatabase spec;
    spec.documents
        = { document(letter, { u"markets"_s, u"prices"_s, u"traders"_s, u"courts"_s, u"judges"_s, u"grain"_s }) };
    source = test::writeDatabase(home.path() + u"/Databases"_s, u"Letters"_s, spec);
    state.LoadedDatabasePath = source;
    int eventsWhileConverting = 0;
    // Each call to processEvents made while the converter is busy is counted. A count above zero
    // shows that the window's events run during a conversion.
    hooks.progress.processEvents = [&] { eventsWhileConverting += converter->converting ? 1 : 0; };
    ASSERT_EQ(build(u"letters"_s, { { letter, 1 } }), ResultsDatabaseOutcome::Built);
    EXPECT_EQ(converter->conversions, 1);
    EXPECT_GT(eventsWhileConverting, 0);
    EXPECT_EQ(
        vb::Trim(test::records<DocumentInfoRecord>(dta(u"letters"_s), Member::Dnf).value(0).Topics).count(u'<'), 5);

    const QString other = home.writeFile(u"docs/other.doc"_s, "another");
    spec.documents
        = { document(other, { u"markets"_s, u"prices"_s, u"traders"_s, u"courts"_s, u"judges"_s, u"grain"_s }) };
    source = test::writeDatabase(home.path() + u"/Databases"_s, u"Others"_s, spec);
    state.LoadedDatabasePath = source;
    // The stop is raised in the middle of the next conversion. That conversion still counts as
    // one, the build ends Stopped, and no .dta file is left behind.
    converter->duringNextConversion = [this] { state.ResultsDatabaseStop = true; };
    EXPECT_EQ(build(u"others"_s, { { other, 1 } }), ResultsDatabaseOutcome::Stopped);
    EXPECT_EQ(converter->conversions, 2);
    EXPECT_FALSE(QFileInfo::exists(dta(u"others"_s)));
}

TEST_F(ResultsDatabase, ADocumentReviewedWithSkipIsFoundByItsKeywords)
{
    // Skip stores the keywords and leaves the count field unwritten.
    RecordFile dnf = dbfiles::recordFile(source, Member::Dnf);
    ASSERT_TRUE(dnf.open(RecordFile::Access::ReadWrite).isOk());
    DocumentInfoRecord skipped = test::records<DocumentInfoRecord>(source, Member::Dnf)[0];
    // The counts field is reset to the value of a default record, as a Skip in the review leaves
    // it.
    skipped.KeywordCounts = DocumentInfoRecord {}.KeywordCounts;
    ASSERT_TRUE(dnf.write(1, skipped.encode()).isOk());
    dnf.close();
    test::stampAsItIs(source);

    ASSERT_EQ(build(u"skipped"_s, chosen()), ResultsDatabaseOutcome::Built);
    const QString db = dta(u"skipped"_s);
    const CheckReport check = checkDatabase(db);
    EXPECT_TRUE(check.isSound()) << formatCheckReport(check).join(u'\n').toStdString();
    // The loaded database's document 1 is the new database's document 2.
    for (const QString &word : { u"prices"_s, u"judges"_s, u"grain"_s })
        EXPECT_EQ(test::chainOf(db, word), (QList<QPair<qint64, double>> { { 2, 1 } })) << word.toStdString();
    EXPECT_EQ(test::chainOf(db, u"markets"_s).size(), 3);
    const QList<DocumentInfoRecord> infos = test::records<DocumentInfoRecord>(db, Member::Dnf);
    ASSERT_EQ(infos.size(), 4);
    EXPECT_EQ(vb::Trim(infos[1].Keywords), u"markets|prices|traders|courts|judges|grain|"_s);
    EXPECT_EQ(vb::Trim(infos[1].Topics).count(u'<'), 5) << "its keywords give it topics";
    // The padding nulls are removed before the counts field is compared, showing that it is still
    // unwritten in the copy.
    EXPECT_EQ(vb::Trim(QString(infos[1].KeywordCounts).remove(QChar(0))), QString()) << "the record is copied as it was";
}

TEST_F(ResultsDatabase, KeywordsLongerThanTheirFieldAreOneKeyword)
{
    struct Case {
        const char *name;
        QString first, second; // alike in what the keyword field holds
    };
    const Case cases[] = {
        { "Cyrillic under the UTF-8 fallback", u"информационный"_s, u"информационная"_s },
        { "Latin alike in twenty letters", u"internationalisationbravoo"_s, u"internationalisationcharly"_s },
    };
    int number = 0;
    for (const Case &c : cases) {
        test::TestDatabase spec;
        spec.documents = { document(u"/d/first.txt"_s, { c.first, u"alpha"_s }),
            document(u"/d/second.txt"_s, { c.second, u"beta"_s }) };
        // Each case writes a source with a new name. Both cases build the target "long", so the
        // second builds over the first, and the default answer of 3 lets it.
        source = test::writeDatabase(home.path() + u"/Databases"_s, u"Long"_s + QString::number(++number), spec);
        state.LoadedDatabasePath = source;
        ASSERT_EQ(build(u"long"_s, { { u"/d/first.txt"_s, 1 }, { u"/d/second.txt"_s, 2 } }),
            ResultsDatabaseOutcome::Built)
            << c.name;
        const QString db = dta(u"long"_s);
        const CheckReport check = checkDatabase(db);
        EXPECT_TRUE(check.isSound()) << c.name << formatCheckReport(check).join(u'\n').toStdString();
        EXPECT_EQ(test::storedWords(db).size(), 3) << c.name;
        // Each word finds the document that holds it: one record with both.
        for (const QString &word : { c.first, c.second }) {
            QStringList paths;
            for (const WordHit &hit : lookupWordHits(db, word, {}, -1))
                paths.append(hit.path);
            EXPECT_EQ(paths, (QStringList { u"/d/first.txt"_s, u"/d/second.txt"_s })) << c.name;
        }
    }
}

TEST_F(ResultsDatabase, AStopADeclineOrARefusalLeavesTheOldDatabase)
{
    // An existing results database named "markets" is written, and the bytes of every one of its
    // members are saved. Each refused build must leave all of them exactly as they were.
    test::TestDatabase old;
    old.documents = { { u"/old.txt"_s, { { u"old"_s, 1 } } } };
    old.sources = { u"Press"_s };
    const QString db = test::writeDatabase(home.path() + u"/SearchedDatabases"_s, u"markets"_s, old);
    QMap<Member, QByteArray> before;
    for (Member m : dbfiles::kAllMembers)
        before[m] = test::memberBytes(db, m);
    struct Case {
        const char *name;
        std::function<void()> arrange;
        QList<ResultsDocument> documents;
        ResultsDatabaseOutcome outcome;
    };
    const QList<Case> cases {
        { "stop at the second document", [this] { stopAt = u"Analyzing: one.txt"_s; }, chosen(),
            ResultsDatabaseOutcome::Stopped },
        { "stop among the categories", [this] { stopAt = u"Saving Categories To File..."_s; }, chosen(),
            ResultsDatabaseOutcome::Stopped },
        { "declined", [this] { answer = 4; }, chosen(), ResultsDatabaseOutcome::Declined },
        { "no documents", [] {}, {}, ResultsDatabaseOutcome::NoDocuments },
        { "the loaded database", [&] { state.LoadedDatabasePath = db; }, chosen(), ResultsDatabaseOutcome::InUse },
    };
    for (const Case &c : cases) {
        // The fields a case's arrange step changes are reset before each case, so no case inherits
        // another's stop, answer or loaded database.
        stopAt.clear();
        answer = 3;
        state.LoadedDatabasePath = source;
        c.arrange();
        EXPECT_EQ(build(u"markets"_s, c.documents), c.outcome) << c.name;
        for (Member m : dbfiles::kAllMembers)
            EXPECT_EQ(test::memberBytes(db, m), before[m]) << c.name;
        // The stop flag is lowered again once a stop has ended the build.
        EXPECT_FALSE(state.ResultsDatabaseStop) << c.name;
        // Hidden folders are listed too, so a staging folder left behind by a build would show up
        // next to "markets".
        EXPECT_EQ(
            QDir(home.path() + u"/SearchedDatabases"_s).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList { u"markets"_s })
            << c.name;
    }
    // An empty name, one of blanks, a backslash, ".." and a tab are all refused before anything is
    // made.
    for (const QString &name : { u""_s, u"   "_s, u"a\\b"_s, u".."_s, u"tab\there"_s })
        EXPECT_EQ(build(name, chosen()), ResultsDatabaseOutcome::InvalidName) << name.toStdString();

    state.LoadedDatabasePath = source;
    ASSERT_EQ(build(u"markets"_s, chosen()), ResultsDatabaseOutcome::Built) << "overwrite answered Yes";
    EXPECT_EQ(test::records<PathRecord>(db, Member::Pth).size(), 4);
    // The old database had a source, so a missing source file shows that the overwrite replaced
    // all of its members.
    EXPECT_FALSE(QFileInfo::exists(dbfiles::memberPath(db, Member::Rcs))) << "no source file of the old one survives";
}

// The documents' numbers are record numbers of the loaded database as it was
// listed: once another program has rebuilt it, before the build or while the
// documents are read, they would copy other documents' information.
TEST_F(ResultsDatabase, ALoadedDatabaseRebuiltSinceTheListIsRefused)
{
    // Another program rebuilds the loaded database from other documents.
    for (const char *name : { "a", "b", "c", "d" })
        home.writeFile(u"elsewhere/"_s + QString::fromLatin1(name) + u".txt"_s, "lantern quay compass tide beacon");
    // The bench program rebuilds the source from the four files of "elsewhere", with a limit of 60
    // seconds. A failed assertion here leaves only the lambda.
    const auto rebuildSource = [this] {
        QProcess bench;
        bench.start(QStringLiteral(QIV_BENCH_PROGRAM), { u"build"_s, home.path() + u"/elsewhere"_s, source });
        ASSERT_TRUE(bench.waitForFinished(60000));
        ASSERT_EQ(bench.exitCode(), 0) << bench.readAllStandardError().toStdString();
    };
    // The fixture's hooks are kept so that each pass starts from them before the status hook is
    // replaced.
    const ResultsDatabaseHooks kept = hooks;
    // While read first: the listing names the documents of the source as written.
    for (const bool whileRead : { true, false }) {
        SCOPED_TRACE(whileRead ? "rebuilt while the last document is read" : "rebuilt before the build");
        // The identity is taken before the rebuild, and the build compares the source against it.
        listed = DatabaseIdentity::forListing(source);
        const QList<ResultsDocument> documents = chosen();
        hooks = kept;
        if (whileRead)
            hooks.status = [&](const QString &text) {
                // Source record 2, two.txt, is the last entry of the list, so the rebuild happens
                // while the final document is read.
                if (text == u"Analyzing: two.txt"_s)
                    rebuildSource();
            };
        else
            rebuildSource();
        messages.clear();
        EXPECT_EQ(build(u"stale"_s, documents), ResultsDatabaseOutcome::Failed);
        ASSERT_FALSE(messages.isEmpty());
        EXPECT_TRUE(messages.last().text.contains(u"has changed since these documents were listed"_s))
            << messages.last().text.toStdString();
        EXPECT_FALSE(QFileInfo::exists(dta(u"stale"_s)));
    }
}

} // namespace
