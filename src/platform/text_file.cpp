// Text file reading and writing shared by every subsystem.
#include "platform/text_file.h"

#include "platform/codec.h"
#include "platform/fault_point.h"
#include "platform/regular_file.h"
#include "platform/whole_file_reader.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qiv::textfile {
namespace {

// Writes all of bytes to fd; a short write is a failure.
bool writeAll(int fd, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0) {
            // A write of none of the bytes sets no errno of its own.
            errno = ENOSPC;
            return false;
        }
        done += n;
    }
    return true;
}

// Opens path for appending without following a link: a link (or any other
// thing that is not a regular file) in its place is first taken away, so
// that what it pointed at is never written.
int openForAppend(const QByteArray &path)
{
    constexpr int kFlags = O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int fd = ::open(path.constData(), kFlags, 0666);
        if (fd >= 0) {
            struct stat st {};
            const bool looked = ::fstat(fd, &st) == 0;
            const int failure = looked ? EINVAL : errno;
            if (looked && S_ISREG(st.st_mode))
                return fd;
            ::close(fd);
            errno = failure;
            return -1;
        }
        struct stat st {};
        if (errno != ELOOP || ::lstat(path.constData(), &st) != 0 || !S_ISLNK(st.st_mode)
            || ::unlink(path.constData()) != 0)
            return -1;
    }
    return -1;
}

} // namespace

QStringList splitLines(QStringView text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.mid(start, i - start).toString());
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.append(text.mid(start).toString());
    return lines;
}

std::optional<QByteArray> readBytes(const QString &path, qint64 maxBytes)
{
    // Only regular files: a pipe would wait for a writer, a device never end.
    WholeFileReader reader;
    if (reader.readStart(path, maxBytes) != WholeFileReader::Outcome::Read)
        return std::nullopt;
    return reader.takeBytes();
}

std::optional<QString> readDocument(const QString &path, qint64 maxBytes)
{
    // A build reads thousands of documents on a few threads: each thread keeps one buffer, grown to its largest
    // document, instead of a fresh allocation of the cap per document.
    thread_local WholeFileReader reader;
    if (!faults::pass("read") || reader.readStart(path, maxBytes) != WholeFileReader::Outcome::Read)
        return std::nullopt;
    QByteArrayView bytes(reader.data(), reader.size());
    // A UTF-8 document cut at the cap may end inside a character, and one
    // broken character would make the whole text read as Windows-1255.
    if (reader.cut())
        bytes = bytes.first(regularfile::withoutCutUtf8(bytes));
    QString text = codec::decodeDocument(bytes);
    // A rare large document does not keep its buffer on every thread for the rest of the build.
    constexpr qsizetype kKeptBuffer = 1024 * 1024;
    if (reader.size() > kKeptBuffer)
        (void)reader.takeBytes();
    return text;
}

QStringList systemLines(QByteArrayView b)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = b.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = b[i];
        if (c != '\r' && c != '\n')
            continue;
        lines.append(codec::decodeLine(b.sliced(start, i - start)));
        if (c == '\r' && i + 1 < n && b[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.append(codec::decodeLine(b.sliced(start)));
    return lines;
}

std::optional<QStringList> readSystemLines(const QString &path, qint64 maxBytes)
{
    const auto bytes = readBytes(path, maxBytes);
    if (!bytes)
        return std::nullopt;
    return systemLines(*bytes);
}

bool writeAtomically(const QString &path, const QByteArray &bytes, int mode, const std::function<bool(int fd)> &setUp)
{
    // A new file in the same folder renamed over the old one: rename(2)
    // replaces a link itself, never what it points at, and a failure at any
    // point leaves the old file whole.
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    const QByteArray target = QFile::encodeName(info.absoluteFilePath());
    struct stat old {};
    const bool given = mode >= 0;
    if (!given)
        mode = 0666;
    if (::lstat(target.constData(), &old) == 0) {
        if (S_ISDIR(old.st_mode)) {
            errno = EISDIR;
            return false;
        }
        if (S_ISREG(old.st_mode) && !given)
            mode = int(old.st_mode & 07777);
    }
    const QByteArray stem = QFile::encodeName(info.absolutePath() + QStringLiteral("/.") + info.fileName() + u'-');
    QByteArray temporary;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 16; ++attempt) {
        temporary = stem + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode_t(mode));
        if (fd < 0 && errno != EEXIST)
            return false;
    }
    if (fd < 0)
        return false;
    // The creation mask applies to a new file only; a replaced file keeps its
    // mode. Each step's errno is taken as it fails: a later call, the close
    // too, may set its own.
    int failure = 0;
    if (((given || S_ISREG(old.st_mode)) && ::fchmod(fd, mode_t(mode)) != 0) || (setUp && !setUp(fd))
        || !writeAll(fd, bytes) || ::fsync(fd) != 0)
        failure = errno;
    // A close that fails may have lost bytes the file system had not yet written.
    if ((::close(fd) != 0 || !faults::pass("close")) && failure == 0)
        failure = errno;
    if (failure == 0 && ::rename(temporary.constData(), target.constData()) == 0)
        return true;
    if (failure == 0)
        failure = errno;
    ::unlink(temporary.constData());
    errno = failure;
    return false;
}

bool writeSystemLines(const QString &path, const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines) {
        bytes += codec::encodeLine(line);
        bytes += "\r\n";
    }
    return writeAtomically(path, bytes);
}

bool appendSystemLines(const QString &path, const QStringList &lines)
{
    if (path.isEmpty())
        return false;
    QByteArray bytes;
    for (const QString &line : lines) {
        bytes += codec::encodeLine(line);
        bytes += "\r\n";
    }
    const int fd = openForAppend(QFile::encodeName(path));
    if (fd < 0)
        return false;
    int failure = writeAll(fd, bytes) ? 0 : errno;
    if ((::close(fd) != 0 || !faults::pass("close")) && failure == 0)
        failure = errno;
    errno = failure;
    return failure == 0;
}

bool appendSystemLine(const QString &path, QStringView text)
{
    return appendSystemLines(path, QStringList{text.toString()});
}

} // namespace qiv::textfile
