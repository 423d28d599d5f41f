// The database builder: the index it writes, review answers, refusals, stop and failure paths.
#include "build_fixtures.h"

#include "building/database_builder.h"
#include "database/app_state.h"
#include "database/database_check.h"
#include "database/document_info_record.h"
#include "database/document_text.h"
#include "database/path_record.h"
#include "database/posting_record.h"
#include "database/word_lookup.h"
#include "database/word_record.h"
#include "maintenance/categories_sources.h"
#include "platform/fault_point.h"
#include "platform/vb.h"
#include "platform/services.h"
#include "support/failing_step.h"
#include "support/fake_word_converter.h"
#include "support/record_printers.h"
#include "support/temp_home.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QRandomGenerator>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

using namespace qiv;
using namespace Qt::StringLiterals;
using dbfiles::Member;

namespace {

constexpr double kNow = 45000.5;

// The word n times, never twice in a row (the keyword count leaves out the
// second of two equal neighbours).
QString rep(const QString &word, int n)
{
    QString text;
    for (int i = 0; i < n; ++i)
        text += word + u" a "_s;
    return text;
}

class Builder : public ::testing::Test {
protected:
    void SetUp() override
    {
        mainMdl::InitFixedTables(state);
        state.SkipAllInfo = true;
        state.BlackListWords = u" A"_s; // the filler between repeated words
        state.InterfaceText[178] = u"The build was stopped."_s;
        state.InterfaceText[291] = u"done"_s;
    }

    QString doc(const QString &name, const QString &text) const
    {
        return home.writeFile(u"docs/"_s + name, text.toUtf8());
    }
    QString root() const { return home.path() + u"/Databases"_s; }
    QString dta(const QString &name) const { return root() + u'/' + name + u'/' + name + u".dta"_s; }

    BuildHooks hooks()
    {
        BuildHooks h;
        h.showMessage = [this](const BuildMessage &m) {
            messages.append(m);
            return answer;
        };
        h.appendLog = [this](const QString &event) { log.append(event); };
        h.progress.setStep = [this](int step) {
            steps.append(step);
            categorising = step >= 4;
        };
        // A stop pressed while document stopAfter is built takes effect
        // before the next one.
        h.progress.progress = [this](BuildBar bar, qint64 value, qint64, const QString &) {
            if (bar == BuildBar::Database && stopAfter > 0 && value == stopAfter - 1)
                state.CreateStop = true;
        };
        h.progress.processEvents = [this] {
            if (events)
                events();
        };
        h.review = &review;
        h.lookups = lookups;
        h.now = [] { return kNow; };
        return h;
    }

    BuildOutcome build(const QStringList &documents, const QString &name = u"Law"_s)
    {
        categorising = false;
        DatabaseBuilder builder(state, { documents, name, root() + u'/' + name, 0, 1 }, hooks());
        const BuildOutcome outcome = builder.run();
        report = builder.report();
        return outcome;
    }

    QMap<QString, QByteArray> snapshot(const QString &name) const
    {
        QMap<QString, QByteArray> files;
        const QDir dir(root() + u'/' + name);
        for (const QString &entry : dir.entryList(QDir::Files | QDir::Hidden))
            files.insert(entry, *textfileBytes(dir.filePath(entry)));
        return files;
    }
    // What a rebuild gives again: every file the same, but for the new
    // install number every install stamps.
    QMap<QString, QByteArray> rebuilt(const QString &name) const
    {
        QMap<QString, QByteArray> files = snapshot(name);
        if (const auto stamp = files.find(name + u".stamp"_s); stamp != files.end())
            *stamp = "a stamp";
        return files;
    }
    static std::optional<QByteArray> textfileBytes(const QString &path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        return file.readAll();
    }
    // Nothing but the named databases' folders stands in the root: no
    // temporary folder is left behind.
    QStringList rootEntries() const
    {
        return QDir(root()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    test::TempHome home;
    AppState state;
    QList<BuildMessage> messages;
    QStringList log;
    QList<int> steps;
    // From step 4 to the build's end: read by the categoriser's threads too.
    std::atomic<bool> categorising = false;
    int answer = 3;
    qint64 stopAfter = 0;
    // What the window does when the build lets its events run.
    std::function<void()> events;
    test::ScriptedReview review;
    CategoryLookups lookups;
    BuildReport report;
};

QList<PathRecord> paths(const QString &db)
{
    return test::records<PathRecord>(db, Member::Pth);
}
QList<DocumentInfoRecord> infos(const QString &db)
{
    return test::records<DocumentInfoRecord>(db, Member::Dnf);
}

} // namespace

TEST_F(Builder, WritesOneRunPerWordInCountOrder)
{
    const QStringList docs = {
        doc(u"a.txt"_s, rep(u"reports"_s, 3) + rep(u"court"_s, 2)),
        doc(u"b.txt"_s, rep(u"market"_s, 2)),
        doc(u"c.txt"_s, rep(u"report"_s, 5) + u"market"_s),
    };
    ASSERT_EQ(build(docs), BuildOutcome::Built);
    const QString db = dta(u"Law"_s);

    EXPECT_EQ(test::storedWords(db), (QStringList { u"report"_s, u"court"_s, u"market"_s }));
    EXPECT_EQ(test::chainOf(db, u"report"_s), (QList<QPair<qint64, double>> { { 3, 5 }, { 1, 3 } }));
    EXPECT_EQ(test::chainOf(db, u"market"_s), (QList<QPair<qint64, double>> { { 2, 2 }, { 3, 1 } }));
    // Runs follow one another: report 1-2, court 3, market 4-5.
    const QList<WordRecord> words = test::records<WordRecord>(db, Member::Wrd);
    EXPECT_EQ(words[1].FirstPosting, 3);
    EXPECT_EQ(words[2].FirstPosting, 4);
    const QList<PostingRecord> postings = test::records<PostingRecord>(db, Member::Dta);
    ASSERT_EQ(postings.size(), 5);
    EXPECT_EQ(postings[0], (PostingRecord { 1, 5, 3, 2, 0 }));
    EXPECT_EQ(postings[1], (PostingRecord { 1, 3, 1, 0, -1 }));

    ASSERT_EQ(paths(db).size(), 3);
    EXPECT_EQ(vb::Trim(paths(db)[2].Path), docs[2]);
    ASSERT_EQ(infos(db).size(), 3);
    EXPECT_EQ(vb::Trim(infos(db)[0].Keywords), u"reports|court|"_s);
    EXPECT_EQ(infos(db)[2].DocumentNumber, 3);
    EXPECT_TRUE(checkDatabase(db).isSound());

    EXPECT_EQ(steps, (QList<int> { 4, 5, 6 }));
    EXPECT_EQ(state.CreatePath, root() + u"/Law/Law.wrd"_s);
    EXPECT_EQ(report.documents, 3);
    EXPECT_EQ(report.keywords, 3);
    EXPECT_EQ(report.postings, 5);
    EXPECT_TRUE(report.sizeText.endsWith(u" KB"_s));
    EXPECT_EQ(rootEntries(), QStringList { u"Law"_s });
}

TEST_F(Builder, ChainsHoldEveryKeywordOfEveryDocumentAndRebuildsAreIdentical)
{
    const QStringList vocabulary = { u"court"_s, u"courts"_s, u"market"_s, u"markets"_s, u"price"_s, u"prices"_s,
        u"science"_s, u"contract"_s, u"ruling"_s, u"שוק"_s, u"מחירים"_s, u"boxes"_s, u"boxe"_s };
    QRandomGenerator random(102);
    QStringList docs;
    for (int d = 0; d < 40; ++d) {
        QString text;
        for (int w = 0; w < 30; ++w)
            text += vocabulary[random.bounded(int(vocabulary.size()))] + (w % 7 == 6 ? u". "_s : u" "_s);
        docs.append(doc(u"d%1.txt"_s.arg(d, 2, 10, QChar(u'0')), text));
    }
    docs.append(doc(u"page.html"_s, u"<html><body><p>Court markets and prices of science. </p></body></html>"_s));
    docs.append(home.path() + u"/docs/court_ruling.JPG"_s);
    ASSERT_EQ(build(docs), BuildOutcome::Built);
    const QString db = dta(u"Law"_s);
    const QMap<QString, QByteArray> first = rebuilt(u"Law"_s);

    const CheckReport check = checkDatabase(db);
    EXPECT_TRUE(check.isSound()) << formatCheckReport(check).join(u'\n').toStdString();
    // Each (document, count) of every stored keyword list is in the chain of
    // that word or of the singular it folded into, and nothing else is.
    qint64 entries = 0;
    const QList<DocumentInfoRecord> info = infos(db);
    for (qsizetype n = 0; n < info.size(); ++n) {
        const QStringList keys = vb::Split(vb::Trim(info[n].Keywords), u"|");
        const QStringList counts = vb::Split(vb::Trim(info[n].KeywordCounts), u"|");
        for (qsizetype i = 0; i + 1 < keys.size(); ++i, ++entries) {
            QList<QPair<qint64, double>> chain = test::chainOf(db, keys[i]);
            for (const char16_t *ending : { u"s", u"es" })
                if (chain.isEmpty() && keys[i].endsWith(ending))
                    chain = test::chainOf(db, keys[i].chopped(QStringView(ending).size()));
            EXPECT_TRUE(chain.contains(QPair<qint64, double>(n + 1, vb::Val(counts[i])))) << keys[i].toStdString();
        }
    }
    EXPECT_EQ(report.postings, entries);
    for (const QString &word : test::storedWords(db)) {
        const QList<QPair<qint64, double>> chain = test::chainOf(db, word);
        for (qsizetype i = 1; i < chain.size(); ++i)
            EXPECT_GE(chain[i - 1].second, chain[i].second) << word.toStdString();
    }
    EXPECT_FALSE(test::chainOf(db, u"ruling"_s).isEmpty());

    ASSERT_EQ(build(docs), BuildOutcome::Built); // over the first, answering Yes
    EXPECT_EQ(rebuilt(u"Law"_s), first);
}

TEST_F(Builder, WordsLongerThanTheirFieldAreOneKeyword)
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
        const QString name = u"Long"_s + QString::number(++number);
        const QStringList docs = { doc(name + u"a.txt"_s, rep(c.first, 3) + rep(u"market"_s, 1)),
            doc(name + u"b.txt"_s, rep(c.second, 2) + rep(u"court"_s, 1)),
            doc(name + u"c.txt"_s, rep(u"market"_s, 2)) };
        ASSERT_EQ(build(docs, name), BuildOutcome::Built) << c.name;
        const QString db = dta(name);
        const CheckReport check = checkDatabase(db);
        EXPECT_TRUE(check.isSound()) << c.name << formatCheckReport(check).join(u'\n').toStdString();
        EXPECT_EQ(test::storedWords(db).size(), 3) << c.name;
        EXPECT_EQ(report.keywords, 3) << c.name;
        // Each word finds the document that holds it: one record holds both.
        for (const QString &word : { c.first, c.second }) {
            QStringList paths;
            for (const WordHit &hit : lookupWordHits(db, word, {}, -1))
                paths.append(hit.path);
            EXPECT_EQ(paths, (QStringList { docs[0], docs[1] })) << c.name;
        }
    }
}

TEST_F(Builder, KindsWithoutTextAreNumberedButIndexNothing)
{
    // A missing file and a folder cannot be read: they are left out and
    // named (see UnstorableOrUnreadableDocumentsAreLeftOutAndNamed).
    const QStringList docs = { doc(u"a.txt"_s, u"market market court"_s), doc(u"clip.avi"_s, u"market"_s),
        doc(u"REPORT.TXT"_s, u"market market"_s), home.path() + u"/docs/missing.txt"_s,
        doc(u"binary.txt"_s, QString::fromLatin1(QByteArray("\0\x01\xff\xfe market\0\0", 14))),
        home.writeFile(u"docs/folder.txt/x"_s, "x").chopped(2) };
    ASSERT_EQ(build(docs), BuildOutcome::Built);
    const QString db = dta(u"Law"_s);
    ASSERT_EQ(paths(db).size(), 4);
    ASSERT_EQ(infos(db).size(), 4);
    EXPECT_EQ(vb::Trim(infos(db)[1].Keywords), u""_s); // not the first document's keywords
    EXPECT_EQ(vb::Trim(infos(db)[2].Keywords), u""_s);
    for (const PostingRecord &p : test::records<PostingRecord>(db, Member::Dta))
        EXPECT_TRUE(p.DocumentNumber == 1 || p.DocumentNumber == 4) << p.DocumentNumber;
    EXPECT_EQ(report.leftOut.size(), 2);
    EXPECT_TRUE(checkDatabase(db).isSound());
}

// A saved page is indexed by the words a reader sees: never by its markup, and
// with the letters it spells as character references ("&#1513;", "&#x5E9;").
TEST_F(Builder, PagesAreIndexedByTheTextAReaderSees)
{
    const QString page = home.writeFile(u"docs/greeting.htm"_s,
        "<html><head><title>Greeting</title></head><body>\n"
        "<p class=\"note\">&#1513;&#1500;&#1493;&#1501; harbour &#x5E9;&#x5DC;&#x5D5;&#x5DD;</p>"
        "<p>harbour caf&#233; &#1513;&#1500;&#1493;&#1501;</p>\n</body></html>\n");
    ASSERT_EQ(build({ page }), BuildOutcome::Built);
    const QString db = dta(u"Law"_s);
    const QStringList words = test::storedWords(db);
    EXPECT_TRUE(words.contains(u"שלום"_s)) << words.join(u' ').toStdString();
    EXPECT_TRUE(words.contains(u"café"_s)) << words.join(u' ').toStdString();
    for (const QString &word : words)
        EXPECT_FALSE(word.contains(u'#') || word.contains(u"note"_s) || word.contains(u"class"_s))
            << word.toStdString();
    EXPECT_EQ(test::chainOf(db, u"שלום"_s), (QList<QPair<qint64, double>> { { 1, 3 } }));
    EXPECT_TRUE(checkDatabase(db).isSound());
}

// A document whose path cannot be stored or whose file cannot be read is
// left out, never stored cut or empty, and named in the report, the closing
// message and the log; a document past the size cap is named as cut.
TEST_F(Builder, UnstorableOrUnreadableDocumentsAreLeftOutAndNamed)
{
    const QString good = doc(u"good.txt"_s, rep(u"market"_s, 3));
    const QString longPath = doc(QString(120, u'd') + u'/' + QString(140, u'f') + u".txt"_s, rep(u"court"_s, 2));
    const QString missing = home.path() + u"/docs/gone.txt"_s;
    const QByteArray rawName = QFile::encodeName(home.path()) + "/docs/caf\xe9.txt";
    {
        QFile raw;
        ASSERT_TRUE(raw.open(::fopen(rawName.constData(), "w"), QIODevice::WriteOnly, QFileDevice::AutoCloseHandle));
        raw.write("science science");
    }
    const QString latin1Name = QFile::decodeName(rawName);
    const QString big = doc(u"big.txt"_s, rep(u"gold"_s, 2));
    ASSERT_TRUE(QFile::resize(big, mainMdl::DocumentByteCap + 1));

    ASSERT_EQ(build({ good, longPath, missing, latin1Name, big }), BuildOutcome::Built);
    const QString db = dta(u"Law"_s);
    ASSERT_EQ(paths(db).size(), 2);
    EXPECT_EQ(vb::Trim(paths(db)[0].Path), good);
    EXPECT_EQ(vb::Trim(paths(db)[1].Path), big);
    EXPECT_EQ(infos(db).size(), 2);
    EXPECT_EQ(report.documents, 2);
    ASSERT_EQ(report.leftOut.size(), 3);
    EXPECT_TRUE(report.leftOut[0].startsWith(longPath + u": its path is longer"_s)) << report.leftOut[0].toStdString();
    EXPECT_TRUE(report.leftOut[1].startsWith(missing + u": it cannot be found"_s));
    EXPECT_TRUE(report.leftOut[2].endsWith(u": its name is not valid UTF-8"_s));
    ASSERT_EQ(report.cut.size(), 1);
    EXPECT_TRUE(report.cut[0].startsWith(big + u": only its first"_s));
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_EQ(messages.last().subheading, u"Documents Left Out"_s);
    for (const QString &named : { longPath, missing, big })
        EXPECT_TRUE(messages.last().text.contains(named));
    EXPECT_EQ(log.filter(u"Document left out: "_s).size(), 3);
    EXPECT_EQ(log.filter(u"Document cut: "_s).size(), 1);
    EXPECT_TRUE(checkDatabase(db).isSound());
}

// Each document the build cannot take is left out and named with why, a
// folder the list could not read too; a document whose read fails after it
// opened is left out as well, never stored as an empty one.
TEST_F(Builder, DocumentsThatCannotBeTakenOrReadAreLeftOutAndNamed)
{
    const QString good = doc(u"good.txt"_s, rep(u"market"_s, 3));
    const QList<test::OddEntry> odd = test::makeOddEntries(home.path() + u"/docs"_s);
    QStringList docs { good };
    QStringList expected;
    for (const test::OddEntry &entry : odd) {
        docs.append(entry.path);
        expected.append(entry.path + u": "_s + entry.why);
    }
    DatabaseBuilder builder(state,
        { docs, u"Law"_s, root() + u"/Law"_s, 0, 1,
            { { home.path() + u"/gone"_s, u"it cannot be read: No such file or directory"_s } } },
        hooks());
    ASSERT_EQ(builder.run(), BuildOutcome::Built);
    EXPECT_EQ(builder.report().leftOut, expected);
    EXPECT_EQ(log.filter(u"Document left out: "_s).size(), expected.size());
    // A folder is named as a folder, never as a document.
    const QString gone = home.path() + u"/gone: it cannot be read: No such file or directory"_s;
    EXPECT_EQ(builder.report().foldersLeftOut, QStringList { gone });
    EXPECT_EQ(log.filter(u"Folder left out: "_s), QStringList { u"Folder left out: "_s + gone });
    EXPECT_EQ(builder.report().documents, 1);
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_EQ(messages.last().text,
        u"These documents were left out of the database:\r\n"_s + expected.join(u"\r\n"_s)
            + u"\r\n\r\nThese folders were left out of the database:\r\n"_s + gone);

    // Every read of a document's text fails: the text documents are left
    // out; a picture, whose name is its text, is taken.
    const QString photo = doc(u"photo.jpg"_s, u"pixels"_s);
    faults::setHook([](const char *step) { return std::strcmp(step, "read") != 0; });
    const BuildOutcome outcome = build({ good, photo }, u"Unread"_s);
    faults::setHook({});
    ASSERT_EQ(outcome, BuildOutcome::Built);
    EXPECT_EQ(report.leftOut, QStringList { good + u": it cannot be read: Input/output error"_s });
    const QString db = dta(u"Unread"_s);
    ASSERT_EQ(paths(db).size(), 1);
    EXPECT_EQ(vb::Trim(paths(db)[0].Path), photo);
    EXPECT_TRUE(checkDatabase(db).isSound());
}

// A build that could read none of its documents, for reads that failed
// rather than for what the documents are, fails and keeps the old database:
// an empty one installed over it would lose it for an I/O error. One that
// stored any document goes on and names the others (above); so does one
// whose documents are all of kinds Qiv reads no text of, which it stores.
TEST_F(Builder, ABuildThatCouldReadNoneOfItsDocumentsFailsAndKeepsTheOldDatabase)
{
    const QStringList docs = { doc(u"a.txt"_s, rep(u"court"_s, 3)), doc(u"b.txt"_s, rep(u"market"_s, 2)),
        doc(u"c.htm"_s, u"<p>ruling ruling</p>"_s) };
    const QString gone = home.path() + u"/docs/gone.txt"_s;
    ASSERT_EQ(build(docs), BuildOutcome::Built);
    const QMap<QString, QByteArray> old = snapshot(u"Law"_s);
    messages.clear();
    log.clear();

    faults::setHook([](const char *step) { return std::strcmp(step, "read") != 0; });
    DatabaseBuilder failing(state, { docs + QStringList { gone }, u"Law"_s, root() + u"/Law"_s, 0, 1 }, hooks());
    const BuildOutcome outcome = failing.run();
    faults::setHook({});
    EXPECT_EQ(outcome, BuildOutcome::Failed);
    EXPECT_EQ(snapshot(u"Law"_s), old);
    EXPECT_EQ(rootEntries(), QStringList { u"Law"_s });
    const QString why = failing.failure().message();
    for (const QString &path : docs)
        EXPECT_TRUE(why.contains(path + u": it cannot be read: Input/output error"_s)) << why.toStdString();
    EXPECT_TRUE(why.contains(gone + u": it cannot be found"_s)) << why.toStdString();
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_EQ(messages.last().subheading, u"Database Creation Failed."_s);
    EXPECT_EQ(messages.last().text, why);
    EXPECT_EQ(log.filter(u"Document left out: "_s).size(), 4);
    EXPECT_TRUE(log.last().startsWith(u"Error Number: 75, Desc.: "_s)) << log.last().toStdString();

    // Documents left out for what they are, with none read, are no failure.
    EXPECT_EQ(build({ gone }, u"Gone"_s), BuildOutcome::Built);
    // Nor are documents Qiv reads no text of: they are stored, and named.
    const QStringList textless = { doc(u"scan.pdf"_s, u"%PDF"_s), doc(u"sheet.xlsx"_s, u"PK"_s) };
    ASSERT_EQ(build(textless, u"Scans"_s), BuildOutcome::Built);
    EXPECT_EQ(report.documents, 2);
    EXPECT_EQ(report.withoutText.size(), 2);
}

// A word-processor document converts for seconds: the window's events run
// meanwhile, and a stop pressed then gives the conversion up and the build.
TEST_F(Builder, AWordDocumentConvertsWhileTheWindowsEventsRun)
{
    auto converter = std::make_shared<test::FakeWordConverter>(
        "<html><body><p>" + rep(u"harbour"_s, 3).toUtf8() + "</p></body></html>");
    const services::Scoped<WordConverter> scoped { converter };
    const QStringList docs = { doc(u"letter.doc"_s, u"word processor"_s), doc(u"notes.txt"_s, rep(u"court"_s, 2)) };
    int eventsWhileConverting = 0;
    events = [&] { eventsWhileConverting += converter->converting ? 1 : 0; };
    ASSERT_EQ(build(docs), BuildOutcome::Built);
    EXPECT_GT(eventsWhileConverting, 0);
    EXPECT_FALSE(test::chainOf(dta(u"Law"_s), u"harbour"_s).isEmpty());

    const QMap<QString, QByteArray> before = snapshot(u"Law"_s);
    converter->duringNextConversion = [this] { state.CreateStop = true; };
    // The last document's conversion is stopped: the build stops, never finishes without it.
    const QStringList again = { doc(u"more.txt"_s, rep(u"court"_s, 2)), doc(u"other.doc"_s, u"another"_s) };
    EXPECT_EQ(build(again), BuildOutcome::Stopped);
    EXPECT_EQ(converter->conversions, 2);
    EXPECT_EQ(snapshot(u"Law"_s), before);
}

// A word-processor document whose conversion fails (damaged, timed out,
// LibreOffice missing, no converter at all) is stored without keywords and
// named as a document without text, with why, in the report, the closing
// message and the log. The failure is never cached as its text: the next
// build converts it again.
TEST_F(Builder, AWordDocumentThatCannotBeConvertedIsNamedAndConvertedAgainLater)
{
    auto converter = std::make_shared<test::FakeWordConverter>(
        "<html><body><p>" + rep(u"harbour"_s, 3).toUtf8() + "</p></body></html>");
    const QString notes = doc(u"notes.txt"_s, rep(u"court"_s, 2));
    const QString converting = u"its text could not be converted: "_s;
    const struct {
        const char *what;
        Status failure; // of the installed converter; none installed when Ok
        QString why;
    } cases[] = {
        { "damaged", Status::corruption(u"LibreOffice could not convert it"_s),
            converting + u"LibreOffice could not convert it"_s },
        { "timed out", Status::ioError(u"Converting it took longer than 120000 ms"_s),
            converting + u"Converting it took longer than 120000 ms"_s },
        { "LibreOffice missing", Status::notFound(u"LibreOffice was not found."_s),
            converting + u"LibreOffice was not found."_s },
        { "no converter", Status::ok(), converting + u"no converter for word-processor documents is installed"_s },
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString letter = doc(u"letter%1.doc"_s.arg(++n), u"word processor"_s);
        log.clear();
        {
            converter->failure = c.failure;
            const services::Scoped<WordConverter> scoped { c.failure.isOk() ? nullptr : converter };
            ASSERT_EQ(build({ letter, notes }), BuildOutcome::Built);
        }
        const QString named = letter + u": "_s + c.why;
        EXPECT_EQ(report.withoutText, QStringList { named });
        EXPECT_TRUE(report.leftOut.isEmpty());
        EXPECT_EQ(log.filter(u"Document without text: "_s), QStringList { u"Document without text: "_s + named });
        ASSERT_FALSE(messages.isEmpty());
        EXPECT_EQ(messages.last().subheading, u"Documents Without Text"_s);
        EXPECT_TRUE(messages.last().text.contains(named)) << messages.last().text.toStdString();
        EXPECT_EQ(paths(dta(u"Law"_s)).size(), 2) << "stored, without keywords";
        EXPECT_TRUE(test::chainOf(dta(u"Law"_s), u"harbour"_s).isEmpty());

        converter->failure = Status::ok();
        const services::Scoped<WordConverter> scoped { converter };
        ASSERT_EQ(build({ letter, notes }), BuildOutcome::Built);
        EXPECT_TRUE(report.withoutText.isEmpty()) << report.withoutText.join(u'\n').toStdString();
        EXPECT_FALSE(test::chainOf(dta(u"Law"_s), u"harbour"_s).isEmpty()) << "converted again, not read from a cache";
    }
}

// A document whose text gives no keyword (a word of two or more characters
// that the block list lets through, as the stored keyword list holds them) is
// in the database, but no search of a keyword finds it: it is named as a
// document without text, with why. A short text with a word of its own is not.
TEST_F(Builder, ADocumentWhoseTextGivesNoKeywordIsNamedAndAShortTextIsNot)
{
    auto converter = std::make_shared<test::FakeWordConverter>(test::randomBytesExport());
    const services::Scoped<WordConverter> scoped { converter };
    const QString noise = doc(u"noise.doc"_s, u"\u00d0\u00cf\u0011\u00e0 random bytes"_s);
    const QString empty = doc(u"empty.txt"_s, u" \r\n"_s);
    const QString filler = doc(u"filler.txt"_s, u"A a. A\n"_s);
    const QStringList silent = { doc(u"short.txt"_s, u"Harbour"_s), doc(u"page.htm"_s, u"<p>Court</p>"_s),
        doc(u"notes.txt"_s, rep(u"market"_s, 2)) };
    ASSERT_EQ(build(QStringList { noise, empty } + silent + QStringList { filler }), BuildOutcome::Built);

    const QString noKeyword
        = u": its text gives no keyword (a word of two or more characters that the block list lets through)"_s;
    const QStringList named = { noise + noKeyword, empty + u": its text is empty"_s, filler + noKeyword };
    EXPECT_EQ(report.withoutText, named);
    QStringList logged;
    for (const QString &line : named)
        logged.append(u"Document without text: "_s + line);
    EXPECT_EQ(log.filter(u"Document without text: "_s), logged);
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_EQ(messages.last().subheading, u"Documents Without Text"_s);
    EXPECT_TRUE(messages.last().text.contains(named.join(u"\r\n"_s))) << messages.last().text.toStdString();
    EXPECT_EQ(paths(dta(u"Law"_s)).size(), 6) << "every one is stored";
    for (const char *word : { "harbour", "court", "market" })
        EXPECT_FALSE(test::chainOf(dta(u"Law"_s), QString::fromLatin1(word)).isEmpty()) << word;
}

TEST_F(Builder, TopicsNeedSixKeywords)
{
    const QString five
        = rep(u"alpha. "_s, 5) + rep(u"bravo. "_s, 4) + rep(u"charlie. "_s, 3) + rep(u"delta. "_s, 2) + u"hotel. "_s;
    const QStringList docs = { doc(u"five.txt"_s, five), doc(u"six.txt"_s, five + u"foxtrot. "_s) };
    ASSERT_EQ(build(docs), BuildOutcome::Built);
    const QList<DocumentInfoRecord> info = infos(dta(u"Law"_s));
    EXPECT_EQ(info[0].Topics, QString(500, QChar(0)));
    const QString topics = vb::Trim(info[1].Topics);
    EXPECT_EQ(topics.count(u'<'), 5) << topics.toStdString();
    EXPECT_EQ(topics.count(u'|'), 6) << topics.toStdString();
    EXPECT_TRUE(topics.startsWith(u"<Alpha>|"_s)) << topics.toStdString();
}

TEST_F(Builder, ReviewAnswersWriteRecordNAndNoDateIsCarriedOver)
{
    state.SkipAllInfo = false;
    state.UseTodayDate = true; // cleared by the build
    ReviewAnswer ok;
    ok.choice = ReviewAnswer::Choice::Ok;
    ok.sourceId = 2;
    ok.categoryId = 3;
    ok.classification = u"3"_s;
    ok.documentDate = 40000;
    ReviewAnswer skipAll;
    skipAll.choice = ReviewAnswer::Choice::SkipAll;
    review.answers = { ok, ReviewAnswer {}, skipAll };
    // The source and category the answer names are added in the window, as its Add buttons do.
    review.onReview = [](const ReviewRequest &request) {
        if (request.documentNumber == 1)
            EXPECT_TRUE(
                test::addFromReview(request, { u"Reuters"_s, u"AP"_s }, { u"Law"_s, u"Trade"_s, u"Science"_s }));
    };
    const QStringList docs = { doc(u"a.txt"_s, u"court court 12/05/1999 ruling"_s), doc(u"b.txt"_s, u"market"_s),
        doc(u"c.txt"_s, rep(u"prices"_s, 2)), doc(u"d.txt"_s, u"science"_s) };
    ASSERT_EQ(build(docs), BuildOutcome::Built);

    ASSERT_EQ(review.requests.size(), 3); // none after Skip All
    EXPECT_EQ(review.requests[1].documentNumber, 2);
    EXPECT_EQ(review.requests[1].caption, u"Document Info: "_s + docs[1]);
    EXPECT_TRUE(state.SkipAllInfo);
    const QList<DocumentInfoRecord> info = infos(dta(u"Law"_s));
    ASSERT_EQ(info.size(), 4);
    for (qsizetype n = 0; n < 4; ++n)
        EXPECT_EQ(info[n].DocumentNumber, n + 1);
    EXPECT_EQ(info[0].DocumentDate, 40000);
    EXPECT_EQ(info[0].SourceId, 2);
    EXPECT_EQ(vb::Trim(info[0].Classification), u"3"_s);
    EXPECT_TRUE(vb::Trim(info[0].Dates).contains(u"12/05/1999"_s));
    // Skip (also a window closed by its title bar): keywords only, no date.
    EXPECT_EQ(info[1].DocumentDate, 0);
    EXPECT_EQ(vb::Trim(info[1].Keywords), u"market|"_s);
    EXPECT_EQ(info[1].KeywordCounts, QString(300, QChar(0)));
    // Skip All's own document gets the default record, as do the later ones.
    EXPECT_EQ(vb::Trim(info[2].Keywords), u"prices|"_s);
    EXPECT_EQ(vb::Trim(info[2].KeywordCounts), u"2|"_s);
    EXPECT_EQ(info[2].DocumentDate, 0);
    EXPECT_EQ(info[3].DocumentDate, 0);
    EXPECT_EQ(vb::Trim(info[3].Classification), u"1"_s);
}

// The review window's Add writes into the database being built: what it
// added is installed with it, and the answers that name it read it back.
TEST_F(Builder, SourcesTheReviewAddsAreInstalledWithTheDatabase)
{
    state.SkipAllInfo = false;
    ReviewAnswer zeta;
    zeta.choice = ReviewAnswer::Choice::Ok;
    zeta.sourceId = 1;
    review.answers = { zeta, zeta };
    review.onReview = [](const ReviewRequest &request) {
        if (request.documentNumber == 1)
            EXPECT_TRUE(test::addFromReview(request, { u"Zeta Press"_s }));
    };
    ASSERT_EQ(build({ doc(u"a.txt"_s, u"court court ruling"_s), doc(u"b.txt"_s, u"market prices"_s) }),
        BuildOutcome::Built);

    const QString db = dta(u"Law"_s);
    EXPECT_EQ(maintenance::ListSources(db).valueOr({}), (QList<maintenance::IdName> { { 1, u"Zeta Press"_s } }));
    const QList<DocumentInfoRecord> info = infos(db);
    ASSERT_EQ(info.size(), 2);
    EXPECT_EQ(info[0].SourceId, 1);
    EXPECT_EQ(info[1].SourceId, 1);
    const CheckReport check = checkDatabase(db);
    EXPECT_TRUE(check.isSound()) << formatCheckReport(check).join(u'\n').toStdString();
    EXPECT_EQ(check.sources, 1);
    EXPECT_EQ(rootEntries(), QStringList { u"Law"_s });
}

// What the build's own check calls broken never replaces a database: here
// an answer names a source no record holds.
TEST_F(Builder, ABuildItsOwnCheckCallsBrokenIsNotInstalled)
{
    ASSERT_EQ(build({ doc(u"a.txt"_s, u"court court"_s) }), BuildOutcome::Built);
    const QMap<QString, QByteArray> old = snapshot(u"Law"_s);
    messages.clear();
    log.clear();
    state.SkipAllInfo = false;
    ReviewAnswer dangling;
    dangling.choice = ReviewAnswer::Choice::Ok;
    dangling.sourceId = 7;
    review.answers = { dangling };

    EXPECT_EQ(build({ doc(u"b.txt"_s, u"market prices"_s) }), BuildOutcome::Failed);
    ASSERT_EQ(messages.size(), 2); // the overwrite question, then the failure
    EXPECT_EQ(messages[1].subheading, u"Database Creation Failed."_s);
    EXPECT_TRUE(messages[1].text.contains(u"SourceId 7 names no record"_s)) << messages[1].text.toStdString();
    EXPECT_EQ(snapshot(u"Law"_s), old);
    EXPECT_EQ(rootEntries(), QStringList { u"Law"_s });
}

TEST_F(Builder, TodayTickedInTheWindowDatesLaterDefaultRecords)
{
    state.SkipAllInfo = false;
    ReviewAnswer skipAll;
    skipAll.choice = ReviewAnswer::Choice::SkipAll;
    review.answers = { ReviewAnswer {}, skipAll };
    review.onReview = [this](const ReviewRequest &) { state.UseTodayDate = true; };
    ASSERT_EQ(build({ doc(u"a.txt"_s, u"court"_s), doc(u"b.txt"_s, u"market"_s), doc(u"c.txt"_s, u"law"_s) }),
        BuildOutcome::Built);
    const QList<DocumentInfoRecord> info = infos(dta(u"Law"_s));
    EXPECT_EQ(info[0].DocumentDate, kNow);
    EXPECT_EQ(info[1].DocumentDate, 0);
    EXPECT_EQ(info[2].DocumentDate, kNow);
}

TEST_F(Builder, RefusalsTouchNoFile)
{
    const QString a = doc(u"a.txt"_s, u"court"_s);
    struct Case {
        QString name;
        QStringList documents;
        QString loaded;
        BuildOutcome outcome;
        QString message;
        QList<int> steps;
    };
    const Case cases[] = {
        { u"Law"_s, { a }, u"/elsewhere/law/LAW.dta"_s, BuildOutcome::InUse,
            u"Database in-use, can't overwrite. Please close database first."_s, { 1 } },
        { u"Law"_s, {}, {}, BuildOutcome::NoDocuments, u"There are no documents in the folder. "_s, { 2 } },
        { u"   "_s, { a }, {}, BuildOutcome::Declined, {}, {} },
        { u"a/b"_s, { a }, {}, BuildOutcome::InvalidName, u"Please give"_s, {} },
        { u".."_s, { a }, {}, BuildOutcome::InvalidName, u"Please give"_s, {} },
        { u"x\ty"_s, { a }, {}, BuildOutcome::InvalidName, u"Please give"_s, {} },
        { u"back\\slash"_s, { a }, {}, BuildOutcome::InvalidName, u"Please give"_s, {} },
    };
    for (const Case &c : cases) {
        messages.clear();
        steps.clear();
        state.LoadedDatabasePath = c.loaded;
        EXPECT_EQ(build(c.documents, c.name), c.outcome) << c.name.toStdString();
        EXPECT_EQ(messages.isEmpty() ? QString() : messages.front().text.left(c.message.size()), c.message);
        // As vectors: QList's compare hands two empty lists' null data to memcmp.
        EXPECT_EQ(std::vector<int>(steps.begin(), steps.end()), std::vector<int>(c.steps.begin(), c.steps.end()));
        EXPECT_TRUE(rootEntries().isEmpty()) << rootEntries().join(u',').toStdString();
    }
}

TEST_F(Builder, DeclinedStoppedOrFailedBuildsLeaveTheOldDatabase)
{
    const QStringList docs = { doc(u"a.txt"_s, u"court court"_s), doc(u"b.txt"_s, u"market"_s),
        doc(u"c.txt"_s, u"law"_s), doc(u"d.txt"_s, u"science"_s) };
    ASSERT_EQ(build(docs.mid(0, 2)), BuildOutcome::Built);
    home.writeFile(u"Databases/Law/notes.txt"_s, "mine");
    const QMap<QString, QByteArray> old = snapshot(u"Law"_s);

    answer = 4; // No
    EXPECT_EQ(build(docs), BuildOutcome::Declined);
    EXPECT_EQ(snapshot(u"Law"_s), old);

    answer = 3;
    messages.clear();
    stopAfter = 2;
    EXPECT_EQ(build(docs), BuildOutcome::Stopped);
    EXPECT_EQ(snapshot(u"Law"_s), old);
    EXPECT_EQ(rootEntries(), QStringList { u"Law"_s });
    ASSERT_EQ(messages.size(), 2); // the overwrite question, then the notice
    EXPECT_EQ(messages[1],
        (BuildMessage { u"The build was stopped."_s, u"Create Datbase"_s, u"Database Creation Stopped."_s,
            u"Create Stopped"_s, 4, 3, 0 }));
    EXPECT_EQ(log, QStringList { u"Create Operation Stopped."_s });
    EXPECT_TRUE(state.UseTodayDate);

    // A stopped build of a new name leaves no folder at all.
    EXPECT_EQ(build(docs, u"Fresh"_s), BuildOutcome::Stopped);
    EXPECT_EQ(rootEntries(), QStringList { u"Law"_s });

    // A folder that cannot be made ends the build with the error's line.
    stopAfter = 0;
    log.clear();
    home.writeFile(u"blocker"_s, "file");
    DatabaseBuilder builder(state, { docs, u"Law"_s, home.path() + u"/blocker/Law"_s, 0, 1 }, hooks());
    EXPECT_EQ(builder.run(), BuildOutcome::Failed);
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].startsWith(u"Error Number: 75, Desc.: "_s)) << log[0].toStdString();
    EXPECT_FALSE(builder.failure().isOk());
    EXPECT_EQ(snapshot(u"Law"_s), old);
}

// A build whose temporary folder cannot be removed once its database is in
// place is built, and names the folder with why in its closing message and
// the log; the next build of the name removes it.
TEST_F(Builder, ATemporaryFolderThatCannotBeRemovedIsNamed)
{
    const QStringList docs = { doc(u"a.txt"_s, u"court court"_s), doc(u"b.txt"_s, u"market"_s) };
    ASSERT_EQ(build(docs.mid(0, 1)), BuildOutcome::Built);
    int deletions = 0;
    {
        const test::FailingStep counting("delete", 0);
        ASSERT_EQ(build(docs), BuildOutcome::Built);
        deletions = counting.seen();
    }
    ASSERT_GT(deletions, 0);
    messages.clear();
    log.clear();
    {
        // The last deletion of a build is its temporary folder's own.
        const test::FailingStep failing("delete", deletions);
        ASSERT_EQ(build(docs), BuildOutcome::Built);
    }
    const QStringList left = QDir(root() + u"/Law"_s).entryList({ u".Law-building-*"_s }, QDir::Dirs | QDir::Hidden);
    ASSERT_EQ(left.size(), 1);
    const QString folder = root() + u"/Law/"_s + left[0];
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_EQ(messages.last().subheading, u"Temporary Folder Left"_s);
    EXPECT_TRUE(messages.last().text.contains(folder)) << messages.last().text.toStdString();
    EXPECT_TRUE(messages.last().text.contains(u"Input/output error"_s)) << messages.last().text.toStdString();
    ASSERT_FALSE(log.isEmpty());
    EXPECT_TRUE(log.last().contains(folder)) << log.join(u'\n').toStdString();
    EXPECT_EQ(paths(dta(u"Law"_s)).size(), 2);
    EXPECT_TRUE(checkDatabase(dta(u"Law"_s)).isSound());

    ASSERT_EQ(build(docs), BuildOutcome::Built);
    EXPECT_FALSE(QFileInfo::exists(folder));
}

// The report's size of a database whose member cannot be looked at once it
// is built is unknown, and said with why: never the size of what could be
// looked at, nor 0 KB.
TEST_F(Builder, ASizeThatCannotBeToldIsSaidWithWhy)
{
    const QStringList docs = { doc(u"a.txt"_s, u"court court"_s), doc(u"b.txt"_s, u"market"_s) };
    // Counted over the database the faulted build replaces, as it will be.
    ASSERT_EQ(build(docs), BuildOutcome::Built);
    int calls = 0;
    {
        const test::FailingStep counting("stat", 0);
        ASSERT_EQ(build(docs), BuildOutcome::Built);
        calls = counting.seen();
    }
    ASSERT_GT(calls, 0);
    EXPECT_GT(report.sizeBytes, 0);
    messages.clear();
    log.clear();
    {
        // The build's last status call is one the report's size takes.
        const test::FailingStep failing("stat", calls);
        ASSERT_EQ(build(docs), BuildOutcome::Built);
    }
    EXPECT_EQ(report.sizeBytes, -1);
    EXPECT_EQ(report.sizeText, u"Unknown"_s);
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_TRUE(messages.last().text.contains(u"Input/output error"_s)) << messages.last().text.toStdString();
    EXPECT_TRUE(log.join(u'\n').contains(u"Input/output error"_s)) << log.join(u'\n').toStdString();
    EXPECT_TRUE(checkDatabase(dta(u"Law"_s)).isSound());
}

// A database folder that cannot be listed may hold a database: it is never
// taken for empty, which would replace that database without the question.
TEST_F(Builder, ADatabaseFolderThatCannotBeListedFailsTheBuild)
{
    const QStringList docs = { doc(u"a.txt"_s, u"court court"_s), doc(u"b.txt"_s, u"market"_s) };
    ASSERT_EQ(build(docs.mid(0, 1)), BuildOutcome::Built);
    const QMap<QString, QByteArray> old = snapshot(u"Law"_s);
    messages.clear();
    faults::setHook([](const char *step) { return std::strcmp(step, "list") != 0; });
    const BuildOutcome outcome = build(docs);
    faults::setHook({});
    EXPECT_EQ(outcome, BuildOutcome::Failed);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].text.startsWith(u"Cannot list the folder"_s)) << messages[0].text.toStdString();
    EXPECT_EQ(snapshot(u"Law"_s), old);
}

TEST_F(Builder, OverwriteReplacesOnlyMemberFiles)
{
    home.writeFile(u"Databases/Law/notes.txt"_s, "mine");
    home.writeFile(u"Databases/Law/Law.rcs"_s, QByteArray(92, 'x')); // an old source file, another spelling
    home.writeFile(u"Databases/Law/Law.DTA"_s, QByteArray(34, 'x'));
    ASSERT_EQ(build({ doc(u"a.txt"_s, u"court"_s) }), BuildOutcome::Built);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].text, u"Database already exist, overwrite?"_s);
    const QStringList files = QDir(root() + u"/Law"_s).entryList(QDir::Files);
    EXPECT_EQ(QSet<QString>(files.begin(), files.end()),
        (QSet<QString> {
            u"Law.CTG"_s, u"Law.DNF"_s, u"Law.DTG"_s, u"Law.dta"_s, u"Law.pth"_s, u"Law.wrd"_s, u"Law.stamp"_s,
            u"notes.txt"_s }));
}

TEST_F(Builder, LookupsSideBySideGiveTheSameCategories)
{
    QStringList docs;
    const QStringList words = { u"court"_s, u"market"_s, u"prices"_s, u"contract"_s, u"ruling"_s, u"science"_s };
    for (int d = 0; d < 12; ++d) {
        QString text;
        for (int w = 0; w < 6; ++w)
            text += rep(words[(d + w) % 6], 6 - w);
        docs.append(doc(u"d%1.txt"_s.arg(d), text));
    }
    lookups = databaseLookups(state.BlackListWords);
    ASSERT_TRUE(lookups.threadSafe);
    ASSERT_EQ(build(docs), BuildOutcome::Built);
    const QMap<QString, QByteArray> threaded = rebuilt(u"Law"_s);
    EXPECT_FALSE(threaded[u"Law.CTG"_s].isEmpty());

    lookups.threadSafe = false;
    ASSERT_EQ(build(docs), BuildOutcome::Built);
    EXPECT_EQ(rebuilt(u"Law"_s), threaded);
}

// A file the categoriser cannot open or read, at any of its opens and reads,
// fails the build with the reason: the old database stays as it was, and no
// tree made of what could be read takes its place.
TEST_F(Builder, AnOpenOrReadErrorWhileCategorisingFailsTheBuildAndKeepsTheOldDatabase)
{
    struct HookReset {
        ~HookReset() { faults::setHook({}); }
    } reset;
    QStringList docs;
    const QStringList words = { u"court"_s, u"market"_s, u"prices"_s, u"contract"_s };
    for (int d = 0; d < 8; ++d) {
        QString text;
        for (int w = 0; w < 4; ++w)
            text += rep(words[(d + w) % 4], 4 - w);
        docs.append(doc(u"d%1.txt"_s.arg(d), text));
    }
    lookups = databaseLookups(state.BlackListWords);
    ASSERT_EQ(build(docs), BuildOutcome::Built);
    const QMap<QString, QByteArray> whole = rebuilt(u"Law"_s);
    ASSERT_EQ(build(docs.mid(0, 3)), BuildOutcome::Built);
    const QMap<QString, QByteArray> old = rebuilt(u"Law"_s);
    ASSERT_NE(whole[u"Law.CTG"_s], old[u"Law.CTG"_s]);

    // The calls of the step from step 4 on are the categoriser's. Its
    // lookups run side by side, and threads that meet a file together may
    // each open and read it, so the calls are counted across threads and
    // their number may vary: each build fails the next one (or every one
    // from it on), until a build runs out of calls to fail. The phase opens
    // and reads at least its five members: the path, information, keyword,
    // posting and category files.
    struct Case {
        const char *step;
        bool onwards; // every call from the failing one on fails, as a disk that has gone bad
        int fewestFailures;
    };
    const Case cases[] = { { "open", false, 5 }, { "pread", false, 5 }, { "pread", true, 5 } };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.step) + (c.onwards ? " onwards" : ""));
        std::atomic<int> calls = 0;
        std::atomic<int> failing = 0;
        std::atomic<int> firstCategorising = 0;
        std::atomic<bool> failed = false;
        faults::setHook([&](const char *step) {
            if (std::strcmp(step, c.step) != 0)
                return true;
            const int n = ++calls;
            if (firstCategorising == 0 && categorising)
                firstCategorising = n;
            if (failing == 0 || (c.onwards ? n < failing : n != failing))
                return true;
            failed = true;
            return false;
        });
        ASSERT_EQ(build(docs), BuildOutcome::Built);
        ASSERT_GT(firstCategorising, 0);
        ASSERT_EQ(build(docs.mid(0, 3)), BuildOutcome::Built);
        ASSERT_EQ(rebuilt(u"Law"_s), old);
        const QMap<QString, QByteArray> oldAsItIs = snapshot(u"Law"_s);

        int failedBuilds = 0;
        for (int k = 0; k < 200; ++k) {
            SCOPED_TRACE(k);
            calls = 0;
            failed = false;
            failing = firstCategorising + k;
            messages.clear();
            const BuildOutcome outcome = build(docs);
            if (!failed) {
                EXPECT_EQ(outcome, BuildOutcome::Built);
                EXPECT_EQ(rebuilt(u"Law"_s), whole);
                break;
            }
            ++failedBuilds;
            EXPECT_EQ(outcome, BuildOutcome::Failed);
            EXPECT_EQ(snapshot(u"Law"_s), oldAsItIs);
            EXPECT_EQ(rootEntries(), QStringList { u"Law"_s });
            EXPECT_EQ(
                QDir(root() + u"/Law"_s).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot), QStringList {});
            ASSERT_FALSE(messages.isEmpty());
            EXPECT_EQ(messages.back().subheading, u"Database Creation Failed."_s);
            EXPECT_TRUE(messages.back().text.contains(u"Input/output error"_s)) << messages.back().text.toStdString();
        }
        EXPECT_GE(failedBuilds, c.fewestFailures);
        faults::setHook({});
        ASSERT_EQ(build(docs.mid(0, 3)), BuildOutcome::Built);
        ASSERT_EQ(rebuilt(u"Law"_s), old);
    }
}

TEST_F(Builder, CategoriserRunsAtTheEnd)
{
    lookups.documentKeywords = [](const QString &) { return u"|market;5|"_s; };
    lookups.relatedKeywords = [](const QString &, const QString &) { return u"|market;3|prices;2|"_s; };
    ASSERT_EQ(build({ doc(u"a.txt"_s, rep(u"court"_s, 2) + u"market"_s), doc(u"b.txt"_s, u"science"_s) }),
        BuildOutcome::Built);
    const QString db = dta(u"Law"_s);
    EXPECT_EQ(infos(db)[0].CategoryId, 1);
    EXPECT_EQ(infos(db)[1].CategoryId, 0);
    EXPECT_EQ(state.CategoryNameList, u"MARKET|"_s);
    EXPECT_EQ(test::memberBytes(db, Member::Ctg), QByteArray("<Market>\r\n<<Prices>>\r\n"));
}
