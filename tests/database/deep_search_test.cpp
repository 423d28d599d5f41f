// The deep scan: its matching rule, documents of every kind and bad ones, progress and stop, bytes against text.
#include "database/app_state.h"
#include "database/deep_byte_matcher.h"
#include "database/deep_query.h"
#include "database/deep_search.h"
#include "database/deep_text_reader.h"
#include "database/document_text.h"
#include "platform/codec.h"
#include "platform/services.h"
#include "platform/vb.h"
#include "platform/web_fetcher.h"
#include "text_engine/string_helpers.h"
#include "platform/word_converter.h"
#include "support/failing_step.h"
#include "support/fake_word_converter.h"
#include "support/temp_home.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>

#include <cstring>
#include <random>
#include <sys/stat.h>

using namespace qiv;
using namespace Qt::StringLiterals;

static void PrintTo(const QString &text, std::ostream *out) { *out << '"' << text.toStdString() << '"'; }

namespace {

// Writes bytes over the file at path, as the document a scan reads.
void writeProbe(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

struct FailingConverter : WordConverter {
    Result<QByteArray> convertToHtml(const QString &, const KeepWaiting &keepWaiting) override
    {
        ++calls;
        // A conversion that polls its hook, as a long one does.
        if (!keepGoing(keepWaiting))
            return Status::cancelled();
        return Status::corruption(u"cannot load"_s);
    }
    int calls = 0;
};

struct Page : WebFetcher {
    Result<FetchedPage> fetch(const QString &url, const KeepWaiting &) override
    {
        return FetchedPage {"<html><body><p>Heavy rain fell. The town was wet. Roads were closed.</p></body></html>",
            u"text/html; charset=utf-8"_s, url};
    }
};

// A database whose documents are the given paths (no keywords needed).
QString databaseOf(const test::TempHome &home, const QStringList &paths)
{
    test::TestDatabase spec;
    for (const QString &path : paths)
        spec.documents.append({.path = path});
    return test::writeDatabase(home.path(), u"Deep"_s, spec);
}

// Builds, with another program, the database db anew from other documents
// (made under home's "other"), as a second Qiv would; its exit code, -2 when
// it did not finish.
int rebuildInAnotherProgram(const test::TempHome &home, const QString &db)
{
    for (const char *name : { "a", "b", "c" })
        home.writeFile(u"other/"_s + QLatin1StringView(name) + u".txt"_s,
            QByteArray("volcano basalt crater lava magma summit harbour ").repeated(3));
    QProcess build;
    build.start(QStringLiteral(QIV_BENCH_PROGRAM), { u"build"_s, home.path() + u"/other"_s, db });
    return build.waitForFinished(60000) ? build.exitCode() : -2;
}

} // namespace

TEST(DeepQuery, MatchingRuleOnLowerCasedText)
{
    const struct {
        QString query;
        QString text;
        bool matches;
    } cases[] = {
        {u"rain"_s, u"the rain fell"_s, true},
        {u"rain"_s, u"rain fell"_s, false}, // first word: no blank before it
        {u"rain"_s, u"heavy rain"_s, false}, // last word: no blank after it
        {u"rain"_s, u"the rain, fell"_s, false}, // a comma after it
        {u"rain"_s, u"the rain. it"_s, false}, // a full stop only counts for several words
        {u"RAIN"_s, u"the rain fell"_s, true}, // the query is lower-cased (the text already is)
        {u"rain"_s, u"the rainy day"_s, false},
        {u" rain"_s, u"the rain fell"_s, false}, // one word, as given: two blanks before it
        {u" rain"_s, u"the  rain fell"_s, true},
        {u"rain fall"_s, u"a rain. a fall. "_s, true},
        {u"rain fall"_s, u"a rain a fall "_s, true},
        {u"rain fall"_s, u"a rain a fall"_s, false}, // fall is last
        {u"rain fall"_s, u"a rain and no more "_s, false},
        {u"fall rain"_s, u"a rain a fall "_s, true}, // any order
        {u"rain  fall"_s, u"a rain a fall "_s, true}, // empty words are left out
        {u"rain rain"_s, u"a rain "_s, true},
        {u"גשם ירד"_s, u"ירד גשם חזק. ירד "_s, true},
        // Several words read as the keyword search reads them.
        {u"court not contract"_s, u"the court and the contract "_s, false},
        {u"court not contract"_s, u"the court ruled "_s, true},
        {u"court NOT contract"_s, u"a contract "_s, false},
        {u"court or contract"_s, u"a contract "_s, true},
        {u"court or contract"_s, u"a court. "_s, true},
        {u"court or contract"_s, u"a courtroom "_s, false},
        {u"court and contract"_s, u"a court "_s, false}, // "and" is no word to find
        {u"court and contract"_s, u"a court a contract "_s, true},
        {u"rain and fall"_s, u"a rain a fall "_s, true},
        {u"rain or snow not ice"_s, u"a snow and ice "_s, false}, // pairs read left to right
        {u"rain or snow not ice"_s, u"a snow "_s, true},
        {u"rain not snow or ice"_s, u"a snow and ice "_s, true},
        {u"cats and or dogs"_s, u"the cats or dogs "_s, true}, // the word after AND is a word
        {u"cats and or dogs"_s, u"the cats dogs "_s, false},
        {u"court not"_s, u"the court "_s, true}, // a last operator is dropped
        {u"   "_s, u"a    b "_s, false},
        {u""_s, u" "_s, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DeepQuery(c.query).matches(c.text), c.matches)
            << c.query.toStdString() << " in " << c.text.toStdString();
}

TEST(DeepSearch, EveryKindOfDocumentAndBadOnesDoNotEndTheScan)
{
    test::TempHome home;
    auto converter = std::make_shared<FailingConverter>();
    services::Scoped<WordConverter> noWordProcessor(converter);
    services::Scoped<WebFetcher> web(std::make_shared<Page>());
    const QString pipe = home.path() + u"/docs/pipe.txt"_s;
    QDir(home.path()).mkpath(u"docs/folder.txt"_s);
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QByteArray binary(4096, '\0');
    std::mt19937 random(5);
    for (char &byte : binary)
        byte = char(random());
    const QStringList paths = {
        home.writeFile(u"docs/1.txt"_s, "It will Rain today\r\n"), // 1 hit
        home.writeFile(u"docs/2.txt"_s, "Rain first, rain, rain. It was the first.\n"), // 2 first, comma, full stop
        home.path() + u"/docs/missing.txt"_s, // 3 no text
        pipe, // 4 no text, no wait
        home.path() + u"/docs/folder.txt"_s, // 5 no text
        home.writeFile(u"docs/6.doc"_s, "not a document"), // 6 cannot be converted
        home.writeFile(u"docs/7.txt"_s, binary), // 7 binary
        home.writeFile(u"docs/8.TXT"_s, "a plain rain here"), // 8 named by its file name only
        home.path() + u"/docs/rain gauge.png"_s, // 9 hit by its file name
        home.writeFile(u"docs/10.html"_s, "<p>the rain</p>\n<p>more rain </p>"), // 10 hit, markup kept
        u"http://example.org/weather"_s, // 11 hit in the page
        u""_s, // 12 a blank path record
        home.writeFile(u"docs/13.txt"_s, "the end of the rain"), // 13 hit: the line ends in a blank
        home.writeFile(u"docs/14.txt"_s, "\xEF\xBB\xBFthe RAIN fell"), // 14 hit after a byte-order mark
    };
    const QString db = databaseOf(home, paths);
    AppState state;
    const QString hits = mdlStrings::SearchPathRecords(db, u"rain"_s, state);
    EXPECT_EQ(hits,
        paths[0] + u";1|"_s + paths[8] + u";9|"_s + paths[9] + u";10|"_s + paths[10] + u";11|"_s + paths[12] + u";13|"_s
            + paths[13] + u";14|"_s);
    EXPECT_EQ(converter->calls, 1);
    EXPECT_EQ(mdlStrings::SearchPathRecords(db, u"rain first"_s, state), paths[1] + u";2|"_s);
    EXPECT_EQ(mdlStrings::SearchPathRecords(db, u"rain town"_s, state), u"http://example.org/weather;11|"_s);
    EXPECT_EQ(mdlStrings::SearchPathRecords(QString(), u"rain"_s, state), u""_s);
    EXPECT_EQ(mdlStrings::SearchPathRecords(db, u"  "_s, state), u""_s);
}

// A word-processor document whose conversion fails was not read: it is named
// as a text file that cannot be read is, never taken for one without the
// words. One whose conversion the scan gave up on its stop is no such failure.
TEST(DeepSearch, AWordDocumentThatCannotBeConvertedIsNamedAsUnread)
{
    test::TempHome home;
    auto converter = std::make_shared<test::FakeWordConverter>("<html><body><p>zzdoconly here </p></body></html>");
    services::Scoped<WordConverter> scoped(converter);
    const QString memo = home.writeFile(u"W/memo.doc"_s, "\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1 zzdoconly");
    const QString notes = home.writeFile(u"W/notes.txt"_s, "nothing to find\n");
    const QString db = databaseOf(home, { memo, notes });
    AppState state;

    converter->failure = Status::corruption(u"LibreOffice could not convert it"_s);
    DeepSearchJob failed(db, u"zzdoconly"_s, state);
    EXPECT_EQ(failed.run(), QString());
    EXPECT_TRUE(failed.status().isOk());
    EXPECT_EQ(failed.unreadDocuments(),
        QStringList { memo + u": its text could not be converted: LibreOffice could not convert it"_s });

    DeepSearchJob stopped(db, u"zzdoconly"_s, state);
    stopped.setKeepWaiting([&stopped] {
        stopped.stop();
        return false;
    });
    EXPECT_EQ(stopped.run(), QString());
    EXPECT_TRUE(stopped.unreadDocuments().isEmpty()) << stopped.unreadDocuments().join(u'\n').toStdString();

    converter->failure = Status::ok();
    DeepSearchJob converted(db, u"zzdoconly"_s, state);
    EXPECT_EQ(converted.run(), memo + u";1|"_s);
    EXPECT_TRUE(converted.unreadDocuments().isEmpty());
}

TEST(DeepSearch, HebrewInEitherEncodingAndTheWholeOfAHugeFile)
{
    test::TempHome home;
    // Larger than the size cap of building and summaries, read whole here.
    QByteArray huge = "x " + QByteArray(int(mainMdl::DocumentByteCap) + 1800000, 'y') + " late ";
    huge.replace(1000, 7, " early ");
    huge.replace(9 * 1024 * 1024, 6, " mid. ");
    huge.replace(DeepTextReader::kPieceBytes - 3, 6, " edge "); // across two reads
    const QStringList paths = {
        home.writeFile(u"he/ansi.txt"_s, codec::encodeAnsi(u"ירד גשם כבד\n"_s)),
        home.writeFile(u"he/utf8.txt"_s, u"ירד גשם כבד\n"_s.toUtf8()),
        home.writeFile(u"he/other.txt"_s, u"ירד שלג\n"_s.toUtf8()),
        home.writeFile(u"he/huge.txt"_s, huge),
        home.writeFile(u"he/kelvin.txt"_s, "a \xE2\x84\xAAIT \xE2\x80\x94 \xD7\x92\xD7\xA9\xD7\x9D"),
    };
    const QString db = databaseOf(home, paths);
    EXPECT_EQ(mdlStrings::SearchPathRecords(db, u"גשם"_s, {}),
        paths[0] + u";1|"_s + paths[1] + u";2|"_s + paths[4] + u";5|"_s);
    EXPECT_EQ(mdlStrings::SearchPathRecords(db, u"early"_s, {}), paths[3] + u";4|"_s);
    EXPECT_EQ(mdlStrings::SearchPathRecords(db, u"late"_s, {}), paths[3] + u";4|"_s); // past the cap
    EXPECT_EQ(mdlStrings::SearchPathRecords(db, u"early late"_s, {}), paths[3] + u";4|"_s);
    EXPECT_EQ(mdlStrings::SearchPathRecords(db, u"mid late"_s, {}), paths[3] + u";4|"_s);
    EXPECT_EQ(mdlStrings::SearchPathRecords(db, u"early not late"_s, {}), u""_s);
    EXPECT_EQ(mdlStrings::SearchPathRecords(db, u"edge"_s, {}), paths[3] + u";4|"_s);
    // The Kelvin sign lower-cases to "k": decided on the text.
    EXPECT_EQ(mdlStrings::SearchPathRecords(db, u"kit"_s, {}), paths[4] + u";5|"_s);
}

TEST(DeepSearch, ProgressStepsAndStop)
{
    test::TempHome home;
    QStringList paths;
    for (int i = 1; i <= 5; ++i)
        paths << home.writeFile(u"p/"_s + QString::number(i) + u".txt"_s, "a rain b");
    const QString db = databaseOf(home, paths);

    QList<qint64> seen;
    DeepSearchJob job(db, u"rain"_s, {});
    EXPECT_EQ(job.documentCount(), 5);
    job.setProgress([&](qint64 n) {
        seen << n;
        if (n == 3)
            job.stop();
    });
    EXPECT_TRUE(job.step());
    EXPECT_TRUE(job.step());
    EXPECT_FALSE(job.step()); // document 3 is read, then the stop ends the scan
    EXPECT_FALSE(job.step());
    EXPECT_EQ(seen, (QList<qint64> {1, 2, 3}));
    EXPECT_EQ(job.hits().size(), 3);

    DeepSearchJob whole(db, u"rain"_s, {});
    seen.clear();
    whole.setProgress([&](qint64 n) { seen << n; });
    EXPECT_EQ(whole.run().count(u'|'), 5);
    EXPECT_EQ(seen, (QList<qint64> {1, 2, 3, 4, 5}));

    // A stop while a document converts cancels the conversion.
    auto converter = std::make_shared<FailingConverter>();
    services::Scoped<WordConverter> installed(converter);
    DeepSearchJob converting(databaseOf(home, {home.writeFile(u"p/a.doc"_s, "x"), paths[0]}), u"rain"_s, {});
    int polls = 0;
    converting.setKeepWaiting([&] {
        ++polls;
        converting.stop();
        return true;
    });
    EXPECT_FALSE(converting.step());
    EXPECT_EQ(polls, 1);
    EXPECT_TRUE(converting.hits().isEmpty());
}

// Another program rebuilds the database while the scan converts one of its
// documents: the scan holds no lock while it reads a document, so the
// rebuild is not kept waiting; the next step finds the database changed and
// ends the scan as a listing's reader does, its hits no answer (never the
// old paths under the new database's numbers).
TEST(DeepSearch, ADatabaseRebuiltWhileADocumentIsReadEndsTheScan)
{
    test::TempHome home;
    auto converter = std::make_shared<test::FakeWordConverter>("<html><body><p>harbour ledger</p></body></html>");
    services::Scoped<WordConverter> installed(converter);
    const QString db = databaseOf(home,
        { home.writeFile(u"p/1.doc"_s, "x"), home.writeFile(u"p/2.txt"_s, "harbour"),
            home.writeFile(u"p/3.txt"_s, "harbour") });
    int rebuilt = -1;
    converter->duringNextConversion = [&] { rebuilt = rebuildInAnotherProgram(home, db); };

    DeepSearchJob job(db, u"harbour"_s, {});
    ASSERT_EQ(job.documentCount(), 3);
    EXPECT_TRUE(job.step());
    EXPECT_EQ(converter->conversions, 1);
    EXPECT_EQ(rebuilt, 0) << "the scan held the database while it read a document";
    EXPECT_FALSE(job.step());
    EXPECT_EQ(job.status().code(), Status::Code::Stale);
    EXPECT_EQ(
        job.status().message(), u"The database has changed since these documents were listed. Please search again."_s);
    EXPECT_TRUE(job.hits().isEmpty());
    EXPECT_FALSE(job.step());
}

// Another program rebuilds the database while the scan runs, after it read
// the paths of its slice: between two text documents (the scan holds no lock
// between its steps), or while the last document converts (no step comes
// after it). The rebuild gets in, and the scan still ends as a listing's
// reader does, never with the old paths as the answer for the new database.
TEST(DeepSearch, ADatabaseRebuiltWhileTheSliceIsReadEndsTheScan)
{
    for (const bool duringLast : { false, true }) {
        SCOPED_TRACE(duringLast ? "while the last document converts" : "between two documents");
        test::TempHome home;
        auto converter = std::make_shared<test::FakeWordConverter>("<html><body><p>harbour</p></body></html>");
        services::Scoped<WordConverter> installed(converter);
        const QString db = databaseOf(home,
            { home.writeFile(u"p/1.txt"_s, "harbour"), home.writeFile(u"p/2.txt"_s, "harbour"),
                home.writeFile(u"p/3.doc"_s, "x") });
        int rebuilt = -1;
        const auto rebuild = [&] { rebuilt = rebuildInAnotherProgram(home, db); };

        DeepSearchJob job(db, u"harbour"_s, {});
        ASSERT_EQ(job.documentCount(), 3);
        EXPECT_TRUE(job.step());
        if (duringLast) {
            EXPECT_TRUE(job.step());
            converter->duringNextConversion = rebuild;
        } else {
            rebuild();
        }
        while (job.step()) { }
        EXPECT_EQ(rebuilt, 0) << "the scan held the database";
        EXPECT_EQ(job.status().code(), Status::Code::Stale);
        EXPECT_EQ(job.status().message(),
            u"The database has changed since these documents were listed. Please search again."_s);
        EXPECT_TRUE(job.hits().isEmpty());
    }
}

// The scan looks at the database (takes its lock again, looks for what a
// dead program left, compares what it is) once per slice of documents,
// never once per document: over a few thousand documents that look cost
// more than reading the documents themselves.
TEST(DeepSearch, TheDatabaseIsLookedAtOncePerSliceNeverPerDocument)
{
    test::TempHome home;
    QStringList paths;
    const qint64 documents = 2 * DeepSearchJob::kSliceDocuments + 1;
    for (qint64 i = 1; i <= documents; ++i)
        paths << home.writeFile(u"p/"_s + QString::number(i) + u".txt"_s, i % 7 == 0 ? "a rain b" : "a dry b");
    const QString db = databaseOf(home, paths);

    const test::FailingStep counting("stat", 0);
    DeepSearchJob job(db, u"rain"_s, {});
    EXPECT_EQ(job.run().count(u'|'), documents / 7);
    EXPECT_TRUE(job.status().isOk());
    EXPECT_LT(counting.seen(), documents / 10) << "status calls on the database's files";
}

// The byte matcher must give exactly the rule's answer on the decoded text.
TEST(DeepSearch, BytesDecideAsTheTextWould)
{
    test::TempHome home;
    const QList<QByteArray> pieces = {
        "rain",
        "RAIN",
        "Rain",
        "fall",
        "kit",
        "kiT",
        "tax",
        "ra",
        "n",
        "it",
        " ",
        " ",
        " ",
        "  ",
        "\r\n",
        "\n",
        "\r",
        ".",
        ",",
        "x",
        codec::encodeAnsi(u"גשם"_s),
        u"גשם"_s.toUtf8(),
        codec::encodeAnsi(u"ירד"_s),
        u"ירד"_s.toUtf8(),
        "\xC4\xB0", // capital I with a dot, lower case "i"
        "\xE2\x84\xAA", // Kelvin sign, lower case "k"
        u"CAFÉ"_s.toUtf8(),
        u"café"_s.toUtf8(),
        "\xE9",
        "\xFF",
        "\xEF\xBB\xBF",
        "\xF0\x90\x90\x80",
    };
    QList<DeepQuery> queries;
    for (const QString &text : {u"rain"_s, u"rain fall"_s, u"kit"_s, u"kit rain"_s, u"גשם"_s, u"גשם ירד"_s, u"café"_s,
             u"RAIN"_s, u"tax."_s, u"k"_s, u"rain not kit"_s, u"tax or גשם"_s})
        queries.append(DeepQuery(text));
    std::mt19937 random(1255);
    const QString path = home.path() + u"/probe.txt"_s;
    int decidedOnBytes = 0;
    int neededText = 0;
    for (int round = 0; round < 2000; ++round) {
        QByteArray bytes = random() % 4 == 0 ? QByteArray("\xEF\xBB\xBF") : QByteArray();
        const int count = int(random() % 12);
        for (int i = 0; i < count; ++i)
            bytes += pieces[qsizetype(random() % pieces.size())];
        ASSERT_NO_FATAL_FAILURE(writeProbe(path, bytes));
        const Result<QString> read = mainMdl::ReadDocumentTextByType(path, {});
        ASSERT_TRUE(read) << read.status().message().toStdString();
        const QString lowered = vb::LCase(read.value());
        for (const DeepQuery &query : queries) {
            const DeepByteMatcher matcher(query);
            ASSERT_TRUE(matcher.usable()) << query.terms()[0].core.toStdString();
            QByteArray buffer = bytes + '\0';
            const DeepByteMatcher::Verdict verdict = matcher.match(buffer.data(), bytes.size());
            if (verdict == DeepByteMatcher::Verdict::NeedText) {
                ++neededText;
                continue;
            }
            ++decidedOnBytes;
            EXPECT_EQ(verdict == DeepByteMatcher::Verdict::Match, query.matches(lowered))
                << query.terms()[0].core.toStdString() << " in " << bytes.toHex(' ').toStdString();
        }
    }
    EXPECT_GT(decidedOnBytes, 15000); // the text is the exception
    EXPECT_GT(neededText, 0);
    EXPECT_FALSE(DeepByteMatcher(DeepQuery(u" rain"_s)).usable()); // two blanks in a row
}

// A file read a block at a time settles as the whole of it does, wherever the
// words fall against the blocks, and stops early only when the rest cannot matter.
TEST(DeepSearch, BytesReadInBlocksDecideAsTheWholeFile)
{
    test::TempHome home;
    const QList<QByteArray> pieces = { "rain", "RAIN.", " rain", "fall ", "\r\nkit", "tax.", "ra", "in ", " ",
        "\n", codec::encodeAnsi(u"גשם"_s), u"גשם "_s.toUtf8(), "\xE2\x84\xAA", "\xEF\xBB\xBF", "C++ ", "c+", "X@Y\r",
        "x`y ", "@", "1999.", "\r\n1999" };
    const QList<qsizetype> gaps = { 0, 1, 8187, 8188, 8190, 8191, 8192, 8193, 65531, 65533, 65535, 65536, 65537 };
    QList<DeepQuery> queries;
    for (const QString &text : { u"rain"_s, u"rain fall"_s, u"kit"_s, u"tax."_s, u"k"_s, u"rain not kit"_s,
             u"kit or tax"_s, u"גשם"_s, u"c++"_s, u"x@y"_s, u"x`y"_s, u"1999"_s, u"c++ or 1999"_s })
        queries.append(DeepQuery(text));
    std::mt19937 random(1255);
    const QString path = home.path() + u"/probe.txt"_s;
    int stoppedEarly = 0;
    for (int round = 0; round < 150; ++round) {
        QByteArray bytes = random() % 6 == 0 ? QByteArray("\xEF\xBB\xBF") : QByteArray();
        for (int i = 0, count = 1 + int(random() % 4); i < count; ++i) {
            const qsizetype gap = gaps[qsizetype(random() % gaps.size())] - bytes.size() % 8192;
            bytes += QByteArray("zz ").repeated(qMax<qsizetype>(0, gap) / 3 + 1).left(qMax<qsizetype>(0, gap));
            bytes += pieces[qsizetype(random() % pieces.size())];
        }
        // Some files shrink after their size was taken, some fail to read past their first block.
        const qsizetype told = round % 10 == 1 ? bytes.size() + 5000 : bytes.size();
        const bool failing = round % 10 == 2;
        ASSERT_NO_FATAL_FAILURE(writeProbe(path, bytes));
        const Result<QString> read = mainMdl::ReadDocumentTextByType(path, {});
        ASSERT_TRUE(read) << read.status().message().toStdString();
        const QString lowered = vb::LCase(read.value());
        for (const DeepQuery &query : queries) {
            const DeepByteMatcher matcher(query);
            QByteArray whole = bytes + '\0';
            const auto expected = matcher.match(whole.data(), bytes.size());
            QByteArray buffer;
            qsizetype at = 0;
            int reads = 0;
            const auto verdict = matcher.matchAsRead(buffer, told, [&](char *to, qsizetype n) -> qsizetype {
                if (failing && reads++ > 0)
                    return -1;
                n = qMin(n, bytes.size() - at);
                std::memcpy(to, bytes.constData() + at, size_t(n));
                at += n;
                return n;
            });
            const auto said = [&](DeepByteMatcher::Verdict v) {
                return v == DeepByteMatcher::Verdict::NeedText ? query.matches(lowered) : v == DeepByteMatcher::Verdict::Match;
            };
            const std::string where = query.terms()[0].core.toStdString() + " in " + std::to_string(bytes.size())
                + " bytes, round " + std::to_string(round);
            if (verdict == DeepByteMatcher::Verdict::ReadFailed) {
                EXPECT_TRUE(failing) << where;
                EXPECT_GT(bytes.size(), 16 * 1024) << where;
            } else {
                EXPECT_EQ(said(verdict), said(expected)) << where;
            }
            stoppedEarly += at < bytes.size() && !failing;
        }
    }
    EXPECT_GT(stoppedEarly, 0);
}

// The blocks the matcher does not ask for other upper-case forms hold no
// character that lower-cases into another.
TEST(DeepSearch, CaselessBlocksHaveNoCase)
{
    int caseless = 0;
    for (char32_t u = 0; u <= 0xFFFF; ++u) {
        if (!DeepByteMatcher::isCaselessBlock(u))
            continue;
        ++caseless;
        ASSERT_EQ(QChar::toLower(u), u) << std::hex << quint32(u);
    }
    EXPECT_GT(caseless, 40000);
    EXPECT_FALSE(DeepByteMatcher::isCaselessBlock(U'K'));
    EXPECT_FALSE(DeepByteMatcher::isCaselessBlock(0x212A)); // the Kelvin sign
}

// The filter of the lookups: category, source and date, on the information record.
TEST(DeepSearch, KeepsOnlyDocumentsThatPassTheFilter)
{
    test::TempHome home;
    test::TestDatabase spec;
    spec.categories = {u"Law"_s, u"Science"_s};
    spec.sources = {u"Daily"_s};
    spec.documents = {
        {.path = home.writeFile(u"f/1.txt"_s, "the court ruled\n"), .categoryId = 1, .sourceId = 1, .date = 100},
        {.path = home.writeFile(u"f/2.txt"_s, "a court of ice\n"), .categoryId = 2, .date = 200},
        {.path = home.writeFile(u"f/3.txt"_s, "no court here\n"), .date = 300},
        {.path = home.path() + u"/f/court file.png"_s, .categoryId = 1}, // found by its file name
    };
    const QString db = test::writeDatabase(home.path(), u"Filtered"_s, spec);
    const QString all = spec.documents[0].path + u";1|"_s + spec.documents[1].path + u";2|"_s
        + spec.documents[2].path + u";3|"_s + spec.documents[3].path + u";4|"_s;
    const struct {
        SearchFilter filter;
        QString hits;
    } cases[] = {
        {{}, all},
        {{1, -1, 0, 0}, spec.documents[0].path + u";1|"_s + spec.documents[3].path + u";4|"_s},
        {{0, -1, 0, 0}, spec.documents[2].path + u";3|"_s}, // no category
        {{-1, 1, 0, 0}, spec.documents[0].path + u";1|"_s},
        {{-1, -1, 150, 300}, spec.documents[1].path + u";2|"_s + spec.documents[2].path + u";3|"_s},
        {{-1, -1, 150, 0}, all}, // one bound alone is no range
        {{2, -1, 0, 0}, spec.documents[1].path + u";2|"_s},
    };
    for (const auto &c : cases)
        EXPECT_EQ(mdlStrings::SearchPathRecords(db, u"court"_s, {}, c.filter), c.hits)
            << c.filter.categoryId << " " << c.filter.sourceId << " " << c.filter.dateFrom;
    // Every document still counts for the progress.
    QList<qint64> seen;
    DeepSearchJob job(db, u"court"_s, {}, {2, -1, 0, 0});
    job.setProgress([&](qint64 n) { seen << n; });
    job.run();
    EXPECT_EQ(seen, (QList<qint64> {1, 2, 3, 4}));
}

// A text read in small pieces gives the words the whole text gives, whatever
// the pieces cut: a word, a line end, a character of several bytes.
TEST(DeepTextReader, PiecesFindWhatTheWholeTextHolds)
{
    test::TempHome home;
    const QList<QByteArray> pieces = {
        "rain", "RAIN", "fall", "kit", " ", " ", " ", "  ", "\r\n", "\n", "\r", ".", ",", "x", "ab",
        codec::encodeAnsi(u"גשם"_s), u"גשם"_s.toUtf8(), u"ירד"_s.toUtf8(), "\xC4\xB0", "\xE2\x84\xAA",
        u"café"_s.toUtf8(), "\xE9", "\xFF", "\xEF\xBB\xBF", "\xF0\x90\x90\x80", "\xE2\x82", "\xC3",
    };
    QList<DeepQuery> queries;
    for (const QString &text : {u"rain"_s, u"rain fall"_s, u"kit"_s, u"גשם"_s, u"גשם ירד"_s, u"café"_s,
             u"rain not fall"_s, u"x or ab"_s, u"\u0130"_s, u"𐐨"_s})
        queries.append(DeepQuery(text));
    std::mt19937 random(4096);
    const QString path = home.path() + u"/pieces.txt"_s;
    int found = 0;
    for (int round = 0; round < 300; ++round) {
        QByteArray bytes = random() % 4 == 0 ? QByteArray("\xEF\xBB\xBF") : QByteArray();
        const int count = 4 + int(random() % 30);
        const bool plain = random() % 3 == 0; // valid UTF-8 or ASCII only
        for (int i = 0; i < count; ++i) {
            const QByteArray &piece = pieces[qsizetype(random() % pieces.size())];
            if (plain && !QString::fromUtf8(piece).toUtf8().startsWith(piece))
                continue;
            bytes += piece;
        }
        ASSERT_NO_FATAL_FAILURE(writeProbe(path, bytes));
        const QString lowered = vb::LCase(mdlStrings::ReadTextFile(path));
        for (qsizetype pieceBytes : {4, 5, 7, 16}) {
            DeepTextReader reader(pieceBytes);
            for (const DeepQuery &query : queries) {
                DeepQuery::Presence present = query.noTerms();
                ASSERT_TRUE(reader.findTerms(path, query, present));
                DeepQuery::Presence whole = query.noTerms();
                query.findTerms(lowered, whole);
                EXPECT_EQ(present, whole) << pieceBytes << " " << query.terms()[0].core.toStdString() << " in "
                                          << bytes.toHex(' ').toStdString();
                found += int(whole.count(true));
            }
        }
    }
    EXPECT_GT(found, 200);
    DeepQuery::Presence none = DeepQuery(u"rain"_s).noTerms();
    EXPECT_FALSE(DeepTextReader(4).findTerms(home.path() + u"/missing.txt"_s, DeepQuery(u"rain"_s), none));
}
