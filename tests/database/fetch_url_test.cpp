// Fetching web pages as text: the fetcher's answers decoded by charset, and what is not text.
#include "database/fetch_url.h"
#include "platform/curl_web_fetcher.h"
#include "platform/services.h"
#include "support/local_http_server.h"

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::StringLiterals;

namespace qiv {
namespace {

// Hands back whatever answer a test sets, which is an empty page by default, and records each
// address it is asked for.
struct FakeFetcher : WebFetcher {
    Result<FetchedPage> fetch(const QString &url, const KeepWaiting &) override
    {
        asked << url;
        return answer;
    }
    Result<FetchedPage> answer = FetchedPage {};
    QStringList asked;
};

// The final URL is left empty: these tests never look at it.
FetchedPage page(QByteArray body, QString contentType)
{
    return FetchedPage { std::move(body), std::move(contentType), {} };
}

// The page's text, or nothing when the fetch is an error.
std::optional<QString> fetched(const QString &address)
{
    const Result<QString> text = mdlCrawler::FetchUrl(address);
    // An error becomes nullopt, while a refused non-text page stays an empty string, so the cases
    // can tell the two apart.
    return text ? std::optional<QString>(text.value()) : std::nullopt;
}

TEST(FetchUrlTest, PdfAddressesAreNeverFetched)
{
    auto fake = std::make_shared<FakeFetcher>();
    services::Scoped<WebFetcher> installed(fake);
    // An address ending in .pdf, in any case, gives an empty text without being fetched. It is not
    // an error.
    EXPECT_EQ(fetched(u"http://example.org/report.PDF"_s), QString());
    EXPECT_EQ(fetched(u"http://example.org/report.pdf"_s), QString());
    EXPECT_TRUE(fake->asked.isEmpty());
}

TEST(FetchUrlTest, DecodesTextAndRefusesWhatIsNotText)
{
    auto fake = std::make_shared<FakeFetcher>();
    services::Scoped<WebFetcher> installed(fake);
    // The charset comes from the Content-Type header, or from a meta tag when the header names
    // none. The markup is kept, and spaces around the body are trimmed. Image and PDF types, and
    // binary bytes with no type, give an empty text. Only the fetcher's own error gives nullopt.
    const struct {
        Result<FetchedPage> answer;
        std::optional<QString> text; // none: the fetch is an error
    } cases[] = {
        { page("  <p>\xF9\xEC\xE5\xED</p>  ", u"text/html; charset=windows-1255"_s), u"<p>שלום</p>"_s },
        { page(QString(u"<p>שלום</p>"_s).toUtf8(), u"text/html; charset=UTF-8"_s), u"<p>שלום</p>"_s },
        { page("<meta charset=windows-1255><p>\xF9\xEC\xE5\xED", u"text/html"_s),
            u"<meta charset=windows-1255><p>שלום"_s },
        { page("plain text", {}), u"plain text"_s },
        { page("\x89PNG\r\n", u"image/png"_s), QString() },
        { page("%PDF-1.4", u"application/pdf"_s), QString() },
        { page("\xFF\xD8\xFF\xE0 picture", {}), QString() },
        { Status::notFound(u"404"_s), std::nullopt },
    };
    for (const auto &c : cases) {
        // One fake serves every case in turn, each taking the answer that its row sets.
        fake->answer = c.answer;
        EXPECT_EQ(fetched(u"http://example.org/page"_s), c.text);
    }
}

TEST(FetchUrlTest, NoFetcherInstalledIsAnError)
{
    // Nothing is installed here, so FetchUrl must fail with this message rather than reach the
    // network.
    EXPECT_EQ(services::get<WebFetcher>(), nullptr);
    const Result<QString> page = mdlCrawler::FetchUrl(u"http://127.0.0.1:1/page"_s);
    ASSERT_FALSE(page);
    EXPECT_EQ(page.status().message(), u"no web fetcher is installed"_s);
}

TEST(FetchUrlTest, RealFetchesFromALocalServer)
{
    test::LocalHttpServer server;
    ASSERT_TRUE(server.isListening());
    // The 500 ms total limit ends /silent, and maxBytes of 2048 makes the 100,000-byte /huge an
    // error. With the environment proxy off, requests go straight to the local server.
    FetchLimits limits;
    limits.connectTimeoutMs = 2000;
    limits.totalTimeoutMs = 500;
    limits.maxBytes = 2048;
    limits.useEnvironmentProxy = false;
    services::Scoped<WebFetcher> installed(std::make_shared<CurlWebFetcher>(limits));

    using Server = test::LocalHttpServer;
    server.answer("/utf8", Server::response(200, "text/html; charset=utf-8", QString(u"<p>בית משפט</p>"_s).toUtf8()));
    server.answer("/ansi", Server::response(200, "text/html; charset=windows-1255", "<p>\xE1\xE9\xFA</p>"));
    // A 404 is an error even though it has a body.
    server.answer("/missing", Server::response(404, "text/html", "<p>Not found. Sorry. Really.</p>"));
    // A redirect to a file: URL must fail, not read the local file.
    server.answer("/to-file", Server::redirect("file:///etc/passwd"));
    server.neverAnswer("/silent");
    server.answer("/huge", Server::response(200, "text/html", QByteArray(100000, 'a')));

    const struct {
        QByteArray path;
        std::optional<QString> text; // none: the fetch is an error
    } cases[] = {
        { "/utf8", u"<p>בית משפט</p>"_s },
        { "/ansi", u"<p>בית</p>"_s },
        { "/missing", std::nullopt },
        { "/to-file", std::nullopt },
        { "/silent", std::nullopt },
        { "/huge", std::nullopt },
    };
    for (const auto &c : cases)
        EXPECT_EQ(fetched(server.url(c.path)), c.text) << c.path.constData();
}

} // namespace
} // namespace qiv
