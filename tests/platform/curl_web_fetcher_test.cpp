// The libcurl web fetcher against a server on 127.0.0.1: pages, errors, redirects, time-outs and the size cap.
#include "platform/curl_web_fetcher.h"
#include "support/local_http_server.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <cstdlib>
#include <dlfcn.h>

using namespace Qt::StringLiterals;

namespace qiv {
namespace {

FetchLimits quickLimits()
{
    // The limits are short enough that every failure case ends within seconds. The 4096-byte cap
    // is smaller than the 10000-byte pages of the failure test. The environment's proxy is
    // ignored, so requests go straight to 127.0.0.1.
    FetchLimits limits;
    limits.connectTimeoutMs = 2000;
    limits.totalTimeoutMs = 3000;
    limits.maxBytes = 4096;
    limits.maxRedirects = 3;
    limits.useEnvironmentProxy = false;
    return limits;
}

class CurlWebFetcherTest : public ::testing::Test {
protected:
    // Every test depends on the local server; a failed ASSERT here keeps the test body from
    // running.
    void SetUp() override { ASSERT_TRUE(server.isListening()); }
    // The empty second argument gives no cancellation hook.
    Result<FetchedPage> fetch(const QByteArray &path) { return fetcher.fetch(server.url(path), {}); }

    test::LocalHttpServer server;
    CurlWebFetcher fetcher { quickLimits() };
};

TEST_F(CurlWebFetcherTest, GivesTheBodyAndTheContentTypeOfAPage)
{
    server.answer("/page", test::LocalHttpServer::response(200, "text/html; charset=windows-1255", "<p>\xE0\xE1</p>"));
    const auto page = fetch("/page");
    ASSERT_TRUE(page) << page.status().message().toStdString();
    EXPECT_EQ(page.value().body, QByteArray("<p>\xE0\xE1</p>"));
    EXPECT_EQ(page.value().contentType, u"text/html; charset=windows-1255"_s);
    EXPECT_EQ(page.value().finalUrl, server.url("/page"));
}

bool libcurlLoaded()
{
    // RTLD_NOLOAD only finds a library already mapped into the process and never loads one, so the
    // check itself cannot load libcurl.
    return ::dlopen("libcurl.so.4", RTLD_LAZY | RTLD_NOLOAD) != nullptr;
}

TEST_F(CurlWebFetcherTest, LoadsLibcurlOnlyWhenItFirstFetches)
{
    // The child runs this test alone from the start, so nothing has fetched there.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(libcurlLoaded() ? 1 : 0), ::testing::ExitedWithCode(0), "");
    server.answer("/page", test::LocalHttpServer::response(200, "text/plain", "here"));
    ASSERT_TRUE(fetch("/page"));
    // After one fetch in this process the library is expected to be mapped.
    EXPECT_TRUE(libcurlLoaded());
}

TEST_F(CurlWebFetcherTest, FollowsRedirectsBetweenWebAddresses)
{
    server.answer("/old", test::LocalHttpServer::redirect("/new"));
    server.answer("/new", test::LocalHttpServer::response(200, "text/plain", "moved here"));
    const auto page = fetch("/old");
    ASSERT_TRUE(page) << page.status().message().toStdString();
    EXPECT_EQ(page.value().body, QByteArray("moved here"));
    // finalUrl reports where the redirects ended, not the address that was asked for.
    EXPECT_EQ(page.value().finalUrl, server.url("/new"));
}

TEST_F(CurlWebFetcherTest, FailsInsteadOfGivingAnErrorOrPartialPage)
{
    server.answer("/missing", test::LocalHttpServer::response(404, "text/html", "<p>Not here. Try again. Sorry.</p>"));
    server.answer("/broken", test::LocalHttpServer::response(500, "text/html", "oops"));
    server.answer("/to-file", test::LocalHttpServer::redirect("file:///etc/passwd"));
    server.answer("/to-ftp", test::LocalHttpServer::redirect("ftp://127.0.0.1/x"));
    server.answer("/loop", test::LocalHttpServer::redirect("/loop"));
    server.answer("/redirect-nowhere", test::LocalHttpServer::response(302, "text/html", "no location"));
    const QByteArray big(10000, 'x');
    server.answer("/big", test::LocalHttpServer::response(200, "text/plain", big));
    server.answer("/big-unannounced", test::LocalHttpServer::response(200, "text/plain", big, {}, false));

    // HTTP error answers map to NotFound, and so does a 302 without a Location. Redirects to file:
    // or ftp: addresses map to IoError, as do a loop that runs past maxRedirects of 3 and both
    // /big pages, which are over maxBytes.
    const struct {
        QByteArray path;
        Status::Code code;
    } cases[] = {
        { "/missing", Status::Code::NotFound },
        { "/broken", Status::Code::NotFound },
        { "/to-file", Status::Code::IoError },
        { "/to-ftp", Status::Code::IoError },
        { "/loop", Status::Code::IoError },
        { "/redirect-nowhere", Status::Code::NotFound },
        { "/big", Status::Code::IoError },
        { "/big-unannounced", Status::Code::IoError },
    };
    for (const auto &c : cases) {
        const auto page = fetch(c.path);
        EXPECT_FALSE(page) << c.path.constData();
        EXPECT_EQ(page.status().code(), c.code) << c.path.constData() << ": " << page.status().message().toStdString();
    }
}

TEST_F(CurlWebFetcherTest, GivesUpOnAServerThatNeverAnswers)
{
    FetchLimits limits = quickLimits();
    // 300 ms against a server that never answers. The 10000 ms bound shows that this limit ended
    // the fetch, not a stall.
    limits.totalTimeoutMs = 300;
    CurlWebFetcher impatient(limits);
    server.neverAnswer("/silent");
    QElapsedTimer clock;
    clock.start();
    const auto page = impatient.fetch(server.url("/silent"), {});
    EXPECT_FALSE(page);
    EXPECT_EQ(page.status().code(), Status::Code::IoError);
    EXPECT_LT(clock.elapsed(), 10000); // a hang would have run into ctest's limit instead
}

TEST_F(CurlWebFetcherTest, StopsWhenTheHookSaysSo)
{
    server.neverAnswer("/silent");
    // The hook returns false from the first call, so the fetch must end as Cancelled rather than
    // run into the time-out's IoError.
    const auto page = fetcher.fetch(server.url("/silent"), [] { return false; });
    EXPECT_EQ(page.status().code(), Status::Code::Cancelled);
}

TEST_F(CurlWebFetcherTest, RefusesAddressesThatAreNotWebAddresses)
{
    for (const QString &address :
        { u"file:///etc/passwd"_s, u"ftp://127.0.0.1/x"_s, u"http://"_s, u"/etc/passwd"_s, u""_s }) {
        const auto page = fetcher.fetch(address, {});
        EXPECT_EQ(page.status().code(), Status::Code::InvalidArgument) << address.toStdString();
    }
    // A request count of zero shows each address was refused before any request reached the
    // server.
    EXPECT_EQ(server.requestCount(), 0);
}

TEST_F(CurlWebFetcherTest, SpeaksTlsToHttpsAddresses)
{
    // The test server speaks plain HTTP, so the TLS handshake must fail
    // rather than the page be read without encryption.
    QString address = server.url("/page");
    // Only the scheme changes; the host and port are still those of the plain-HTTP server.
    address.replace(u"http://"_s, u"https://"_s);
    server.answer("/page", test::LocalHttpServer::response(200, "text/plain", "plain"));
    const auto page = fetcher.fetch(address, {});
    EXPECT_FALSE(page);
    EXPECT_EQ(page.status().code(), Status::Code::IoError);
}

} // namespace
} // namespace qiv
