// Shared keywords of two documents and the database documents that hold them.
#include "connections/document_connections.h"
#include "support/temp_home.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

using namespace qiv;
using namespace qiv::connections;
using namespace Qt::StringLiterals;

static void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

// A text whose keywords come out in the order given (each word once more than the next).
QByteArray textOf(const QStringList &words)
{
    QByteArray text;
    for (qsizetype i = 0; i < words.size(); ++i)
        for (qsizetype n = words.size() - i; n > 0; --n)
            text += words[i].toUtf8() + ' ';
    return text + '\n';
}

} // namespace

TEST(DocumentConnections, SharedKeywordsOfTwoLists)
{
    struct Case {
        QString list1, list2, shared;
    };
    const Case cases[] = {
        { u"|river;3|bridge;2|"_s, u"|tower;4|bridge;1|river;1|"_s, u"|bridge|river|"_s }, // document 2's order
        { u"|river;3|"_s, u"|tower;4|"_s, u"|"_s },
        { u"|"_s, u"|"_s, u"|"_s },
        // A word of document 2 that holds a word of document 1 counts as shared.
        { u"|data;2|"_s, u"|database;5|"_s, u"|database|"_s },
    };
    for (const Case &c : cases)
        EXPECT_EQ(SharedDocumentKeywords(c.list1, c.list2), c.shared) << c.list2.toStdString();
}

TEST(DocumentConnections, LinesForOneKeyword)
{
    EXPECT_EQ(ConnectingLines(QString()), QStringList());
    EXPECT_EQ(ConnectingLines(u"/a|"_s), (QStringList { u"/a"_s, QString() }));
    EXPECT_EQ(ConnectingLines(u"/a|/b|"_s), (QStringList { u"/a"_s, u"/b"_s, QString() }));
    EXPECT_EQ(ConnectingLines(u"/a|/b|/c|/d|"_s), (QStringList { u"/a"_s, u"/b"_s, u"/c"_s }));
}

TEST(DocumentConnections, DocumentTextByItsOwnExtension)
{
    test::TempHome files;
    EXPECT_EQ(
        ConnectionDocumentText(files.writeFile(u"a.txt"_s, "plain words\nhere\n")).value(), u"plain words here "_s);
    EXPECT_EQ(ConnectionDocumentText(files.writeFile(u"b.html"_s, "<p>marked</p><b>up</b>\n")).value(), u"markedup"_s);
    EXPECT_EQ(ConnectionDocumentText(files.writeFile(u"c.TXT"_s, "capital extension\n")).value(), QString());
    EXPECT_EQ(ConnectionDocumentText(files.writeFile(u"d.rtf"_s, "other kind\n")).value(), QString());
    EXPECT_FALSE(ConnectionDocumentText(files.path() + u"/missing.txt"_s)) << "no text is not an empty one";
}

TEST(DocumentConnections, DatabaseDocumentsOfTheFirstSixSharedKeywords)
{
    test::TempHome home;
    // Database documents: "alpha" in one, "gamma" in two, "delta" in four, the rest in none.
    test::TestDatabase description;
    const auto doc = [](const QString &path, const QStringList &words) {
        test::TestDocument d { .path = path };
        for (const QString &w : words)
            d.keywords.append({ w });
        return d;
    };
    description.documents = {
        doc(u"/db/1.txt"_s, { u"alpha"_s, u"gamma"_s, u"delta"_s }),
        doc(u"/db/2.txt"_s, { u"gamma"_s, u"delta"_s }),
        doc(u"/db/3.txt"_s, { u"delta"_s }),
        doc(u"/db/4.txt"_s, { u"delta"_s, u"zeta"_s }),
    };
    AppState state;
    state.LoadedDatabasePath = test::writeDatabase(home.path(), u"Greek"_s, description);

    // Document 2's order: delta, alpha, omega (no database document), gamma,
    // then four more shared words, of which only the first two are looked up.
    const QStringList words2 = { u"delta"_s, u"alpha"_s, u"omega"_s, u"gamma"_s, u"kappa"_s, u"sigma"_s, u"zeta"_s,
        u"theta"_s, u"lonely"_s };
    const QStringList words1
        = { u"zeta"_s, u"theta"_s, u"sigma"_s, u"kappa"_s, u"gamma"_s, u"omega"_s, u"alpha"_s, u"delta"_s, u"other"_s };
    const QString doc1 = home.writeFile(u"one.txt"_s, textOf(words1));
    const QString doc2 = home.writeFile(u"two.txt"_s, textOf(words2));

    DocumentConnectionJob job(doc1, doc2, state);
    int steps = 1;
    while (job.step())
        ++steps;
    EXPECT_EQ(steps, 2 + 6);
    EXPECT_EQ(job.shared(), u"|delta|alpha|omega|gamma|kappa|sigma|zeta|theta|"_s);
    EXPECT_EQ(job.lines(),
        (QStringList { u"/db/1.txt"_s, u"/db/2.txt"_s, u"/db/3.txt"_s, // delta: the first three
            u"/db/1.txt"_s, QString(), // alpha: one document and an empty line
            u"/db/1.txt"_s, u"/db/2.txt"_s, QString() })); // gamma: two and an empty line

    // Nothing shared: no lines, no lookups.
    DocumentConnectionJob none(doc1, home.writeFile(u"three.txt"_s, textOf({ u"lonely"_s })), state);
    while (none.step()) { }
    EXPECT_EQ(none.shared(), u"|"_s);
    EXPECT_TRUE(none.lines().isEmpty());

    // A capital extension is not read: no keywords, nothing shared.
    DocumentConnectionJob capital(doc1, home.writeFile(u"four.TXT"_s, textOf(words2)), state);
    while (capital.step()) { }
    EXPECT_EQ(capital.keywords2(), u"|"_s);
    EXPECT_TRUE(capital.lines().isEmpty());
}
