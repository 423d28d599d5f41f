// A tiny HTTP server on 127.0.0.1 for tests, with canned answers per path and paths that never answer.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <atomic>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace qiv::test {

// Serves on its own thread, so a client that blocks the test's thread still
// gets its answers. Unknown paths answer 404.
class LocalHttpServer {
public:
    LocalHttpServer();
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer &) = delete;
    LocalHttpServer &operator=(const LocalHttpServer &) = delete;

    bool isListening() const { return m_listener >= 0; }
    // "http://127.0.0.1:PORT" followed by the path.
    QString url(const QByteArray &path) const;

    // The exact bytes sent for a request of that path, after which the
    // connection is closed.
    void answer(const QByteArray &path, const QByteArray &rawResponse);
    // A request of that path is read and then left without an answer.
    void neverAnswer(const QByteArray &path);

    int requestCount() const { return m_requests.load(); }

    // A whole response with Content-Length (unless withLength is false, when
    // the end of the body is the end of the connection).
    static QByteArray response(int status, const QByteArray &contentType, const QByteArray &body,
        const QList<QByteArray> &extraHeaders = {}, bool withLength = true);
    static QByteArray redirect(const QByteArray &location);

private:
    void serve();
    void handle(int connection);

    int m_listener = -1;
    quint16 m_port = 0;
    std::atomic<bool> m_stop { false };
    std::atomic<int> m_requests { 0 };
    std::mutex m_mutex;
    std::map<QByteArray, QByteArray> m_answers;
    std::map<QByteArray, bool> m_silent;
    std::vector<int> m_held;
    std::thread m_thread;
};

} // namespace qiv::test
