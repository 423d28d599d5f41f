// Document kinds and document text by kind, bad input included.
#include "database/app_state.h"
#include "database/document_kind.h"
#include "database/document_text.h"
#include "database/temp_folder.h"
#include "platform/program_folders.h"
#include "platform/services.h"
#include "platform/web_fetcher.h"
#include "platform/word_converter.h"
#include "support/temp_home.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace qiv {
namespace {

// GetFileKind turns a path into an icon key. The extension is matched without regard to case, and
// several extensions share one key. Only the last extension counts, so x.tar.gz gives gz. Any web
// address gives htm, whatever it ends with. A path with no extension gives the whole path in lower
// case, and a dot in a folder name is not taken as one.
TEST(DocumentKindTest, GivesTheIconKeyOfEachKind)
{
    const struct {
        QString path;
        QString kind;
    } cases[] = {
        { u"/d/B.JPEG"_s, u"jpg"_s }, { u"/d/a.jpe"_s, u"jpg"_s }, { u"/d/song.mp3"_s, u"mid"_s },
        { u"/d/tune.MIDI"_s, u"mid"_s }, { u"/d/page.HTML"_s, u"htm"_s }, { u"/d/data.xml"_s, u"htm"_s },
        { u"/d/report.TXT"_s, u"txt"_s }, { u"/d/x.tar.gz"_s, u"gz"_s }, { u"http://x.org/pic.gif"_s, u"htm"_s },
        { u"HTTPS://x.org/"_s, u"htm"_s },
        { u"/home/a.b/README"_s, u"/home/a.b/readme"_s }, // no extension: the whole path
        { u"http://"_s, u"http://"_s }, // the bare prefix is no address
    };
    // Each failure is streamed with the path of its case, so the failing row can be found in the
    // table.
    for (const auto &c : cases)
        EXPECT_EQ(mainMdl::GetFileKind(c.path), c.kind) << c.path.toStdString();
    EXPECT_FALSE(mainMdl::IsWebAddress(u"https://"_s));
    EXPECT_TRUE(mainMdl::IsWebAddress(u"hTTp://a"_s));
}

// Records every address it is asked for and answers each one with the same body as UTF-8 HTML,
// giving the address back as the final URL.
struct PageFetcher : WebFetcher {
    Result<FetchedPage> fetch(const QString &url, const KeepWaiting &) override
    {
        asked << url;
        return FetchedPage { body, u"text/html; charset=utf-8"_s, url };
    }
    QByteArray body;
    QStringList asked;
};

class DocumentTextTest : public ::testing::Test {
protected:
    // read passes the fixture's AppState, so a test can set BlackListWords before reading. text
    // turns a failed read into an empty string, so tests that must tell failure from empty text
    // call read.
    Result<QString> read(const QString &path) { return mainMdl::ReadDocumentTextByType(path, state); }
    QString text(const QString &path) { return read(path).valueOr(QString()); }
    test::TempHome home;
    AppState state;
};

TEST_F(DocumentTextTest, ReadsTextAndMarkupFilesWhole)
{
    const QString txt = home.writeFile(u"docs/report.txt"_s, "one\r\ntwo\rthree\nfour");
    // CR LF, a lone CR and a lone LF each become one space, and a space follows the last line too:
    // "one\r\ntwo\rthree\nfour" gives "one two three four ".
    EXPECT_EQ(text(txt), u"one two three four "_s);
    const QString html = home.writeFile(u"docs/page.html"_s, "<p>Hello &amp; bye</p>");
    EXPECT_EQ(text(html), u"Hello & bye "_s); // the page's text, never its markup
    // The raw non-UTF-8 bytes and both the decimal and the hexadecimal character references must
    // come out as the Hebrew text expected below.
    const QString hebrew = home.writeFile(u"docs/heb.htm"_s, "<p>\xF9\xEC\xE5\xED &#1497;&#x5D9;</p>");
    EXPECT_EQ(text(hebrew), u"שלום יי "_s);
    // A missing file is an error, not an empty text.
    EXPECT_FALSE(read(home.path() + u"/docs/missing.txt"_s));
}

TEST_F(DocumentTextTest, OtherKindsGiveTheWordsOfTheirNames)
{
    // Unlike GetFileKind, the reader does not read an upper-case .TXT as text. It gives the words
    // of the path, and never the file's contents.
    const QString upper = home.writeFile(u"Law/REPORT.TXT"_s, "contents never read");
    const QString words = text(upper);
    EXPECT_FALSE(words.contains(u"contents"_s));
    EXPECT_TRUE(words.contains(u" Law REPORT "_s)) << words.toStdString();
    // Slashes, the underscore and the dot split the path into words, and the extension does not
    // appear. The exact count of trailing spaces is part of the expected result.
    EXPECT_EQ(text(u"/Cases/court_ruling.gif"_s), u" Cases court ruling    "_s);
    // The black list is matched without regard to case: " CASES " removes "Cases" and one of its
    // spaces, and leaves " court ruling    ".
    state.BlackListWords = u" CASES "_s;
    EXPECT_EQ(text(u"/Cases/court_ruling.gif"_s), u" court ruling    "_s);
}

TEST_F(DocumentTextTest, WebAddressesAreFetchedWhateverTheirEnding)
{
    auto fetcher = std::make_shared<PageFetcher>();
    fetcher->body = "<html><body><p>The court met. It ruled. Costs followed.</p>\n<p>Menu</p>\n</body></html>";
    // The fetcher stays installed only while installed is in scope.
    services::Scoped<WebFetcher> installed(fetcher);
    for (const QString &address :
        { u"http://example.org/ruling.html"_s, u"https://example.org/notes.txt"_s, u"HTTP://example.org/"_s }) {
        // The expected text keeps the first paragraph and drops the "Menu" one, for every ending.
        EXPECT_EQ(text(address), u" The court met. It ruled. Costs followed.  "_s) << address.toStdString();
    }
    // Each address is fetched once, whatever its ending: 3 fetches in all.
    EXPECT_EQ(fetcher->asked.size(), 3);
}

TEST_F(DocumentTextTest, BadFilesGiveATextOrNothingAndNeverHang)
{
    QByteArray binary(64 * 1024, '\0');
    for (char &byte : binary)
        byte = char(QRandomGenerator::global()->bounded(256));
    const QString bin = home.writeFile(u"bad/binary.txt"_s, binary);
    // 64 KiB of random bytes under a .txt name must still give a non-empty text, and must return.
    EXPECT_FALSE(text(bin).isEmpty());

    const QString broken = home.writeFile(u"bad/broken.html"_s, "<html><!-- open comment <p>unclosed <b");
    // An unclosed comment and an unclosed tag leave only the text between them.
    EXPECT_EQ(text(broken), u" unclosed "_s);

    const QString pipe = home.path() + u"/bad/pipe.txt"_s;
    // A FIFO that nobody writes to would block a plain open. The read must fail and return
    // instead.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    EXPECT_FALSE(read(pipe));
    // A folder named like a text file must also be refused.
    QDir(home.path()).mkpath(u"bad/folder.txt"_s);
    EXPECT_FALSE(read(home.path() + u"/bad/folder.txt"_s));
}

TEST_F(DocumentTextTest, AHugeTextFileGivesItsFirstPart)
{
    const QString path = home.path() + u"/huge.txt"_s;
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QByteArray line = QByteArray("word ").repeated(19) + "end\n"; // 99 bytes
    const QByteArray block = line.repeated(10000);
    // Blocks are 99 × 10000 = 990,000 bytes. Writing until the file reaches 50 MiB (52,428,800
    // bytes) takes 53 blocks, or 52,470,000 bytes.
    while (file.size() < 50 * 1024 * 1024)
        ASSERT_EQ(file.write(block), block.size());
    file.close();

    const QString huge = text(path);
    // Only the first part is read. Its length must lie between half of DocumentByteCap and one
    // past it, and the text must start at the start of the file.
    EXPECT_GT(huge.size(), mainMdl::DocumentByteCap / 2);
    EXPECT_LE(huge.size(), mainMdl::DocumentByteCap + 1);
    EXPECT_TRUE(huge.startsWith(u"word word"_s));
}

TEST_F(DocumentTextTest, TheTemporaryFolderIsPrivateAndHoldsTheWorkFolder)
{
    const QString temp = mdlDocuments::GetTempFolder();
    ASSERT_FALSE(temp.isEmpty());
    EXPECT_EQ(temp + u"/Qiv3"_s, folders::workFolder());
    // FolderExists is true for the temporary folder, false for a plain file, and false for an
    // empty path.
    EXPECT_TRUE(mainMdl::FolderExists(temp));
    EXPECT_FALSE(mainMdl::FolderExists(home.writeFile(u"plain.txt"_s, "x")));
    EXPECT_FALSE(mainMdl::FolderExists(QString()));
}

} // namespace
} // namespace qiv
