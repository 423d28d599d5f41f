// The tests' HTTP server: POSIX sockets and one serving thread.
#include "support/local_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace qiv::test {
namespace {

// One thread accepts connections on a loopback socket bound to a port the system picks, reads each
// request's head, and answers by path. The answers come from maps the test fills under a mutex:
// canned bytes, a held connection that gets no reply, or a 404. Connections are handled one at a
// time on that thread, and held ones stay open until the server is destroyed. The destructor stops
// the poll loop, joins the thread, and then closes the held connections and the listener. This
// constant bounds how long the loop waits before it rechecks m_stop.
constexpr int kPollMs = 20;
// A client that sends nothing for this long ends the read, and whatever part of the head has
// arrived by then is used.
constexpr int kRequestWaitMs = 2000;
// Reading also stops at 64 KiB without a blank line; the partial head is then parsed as it is.
constexpr qsizetype kMaxRequest = 64 * 1024;

void sendAll(int connection, const QByteArray &bytes)
{
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        // MSG_NOSIGNAL makes a peer that has closed return an error here instead of raising
        // SIGPIPE, so the loop simply stops.
        const ssize_t n = ::send(connection, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
        if (n <= 0)
            return; // the client gave up (a size cap, a time-out): fine
        sent += n;
    }
}

// The request's head, read until the blank line.
QByteArray readHead(int connection)
{
    QByteArray request;
    while (!request.contains("\r\n\r\n") && request.size() < kMaxRequest) {
        pollfd ready { connection, POLLIN, 0 };
        if (::poll(&ready, 1, kRequestWaitMs) <= 0)
            break;
        char buffer[4096];
        const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
        if (n <= 0)
            break;
        request.append(buffer, n);
        if (request.startsWith('\x16'))
            break; // a TLS handshake: no plain request will follow
    }
    return request;
}

} // namespace

LocalHttpServer::LocalHttpServer()
{
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port; getsockname below reads the chosen one back into
    // address.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
        || ::listen(m_listener, 16) != 0
        || ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
        // On any failure the listener is closed and set to -1, so isListening reports false, no
        // thread starts, and url carries port 0.
        if (m_listener >= 0)
            ::close(m_listener);
        m_listener = -1;
        return;
    }
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { serve(); });
}

LocalHttpServer::~LocalHttpServer()
{
    // The serving loop rechecks m_stop after each poll of up to kPollMs, so join waits about that
    // long plus any request still being read.
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    // Held connections are closed only here, so a client waiting on a silent path sees its
    // connection end when the server is destroyed.
    for (int connection : m_held)
        ::close(connection);
    if (m_listener >= 0)
        ::close(m_listener);
}

QString LocalHttpServer::url(const QByteArray &path) const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port) + QString::fromUtf8(path);
}

void LocalHttpServer::answer(const QByteArray &path, const QByteArray &rawResponse)
{
    std::lock_guard lock(m_mutex);
    m_answers[path] = rawResponse;
}

void LocalHttpServer::neverAnswer(const QByteArray &path)
{
    std::lock_guard lock(m_mutex);
    m_silent[path] = true;
}

QByteArray LocalHttpServer::response(int status, const QByteArray &contentType, const QByteArray &body,
    const QList<QByteArray> &extraHeaders, bool withLength)
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + " Test\r\nConnection: close\r\n";
    if (!contentType.isEmpty())
        head += "Content-Type: " + contentType + "\r\n";
    if (withLength)
        head += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    for (const QByteArray &header : extraHeaders)
        head += header + "\r\n";
    return head + "\r\n" + body;
}

QByteArray LocalHttpServer::redirect(const QByteArray &location)
{
    return response(302, "text/html", "moved", { "Location: " + location });
}

void LocalHttpServer::serve()
{
    while (!m_stop) {
        pollfd ready { m_listener, POLLIN, 0 };
        if (::poll(&ready, 1, kPollMs) <= 0)
            continue;
        const int connection = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection >= 0)
            handle(connection);
    }
}

void LocalHttpServer::handle(int connection)
{
    const QByteArray head = readHead(connection);
    // Counted before parsing, so malformed heads, empty reads and TLS handshakes count as requests
    // too.
    ++m_requests;
    // "GET /a?x=1 HTTP/1.1" splits into three parts and gives the path "/a?x=1"; lookups are
    // exact, so a query string must match the key as well.
    const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
    const QByteArray path = requestLine.size() >= 2 ? requestLine[1] : QByteArray();

    QByteArray reply;
    {
        std::lock_guard lock(m_mutex);
        // Silence is checked before the canned answers, so a path registered both ways is held.
        if (m_silent.count(path)) {
            m_held.push_back(connection);
            return;
        }
        const auto found = m_answers.find(path);
        reply = found != m_answers.end() ? found->second : response(404, "text/plain", "not found");
    }
    sendAll(connection, reply);
    ::shutdown(connection, SHUT_WR);
    ::close(connection);
}

} // namespace qiv::test
