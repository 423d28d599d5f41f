// Regular files read through the POSIX calls, shared by the whole-file and the piece-by-piece readers.
#include "platform/regular_file.h"

#include "platform/fault_point.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qiv::regularfile {

Descriptor::~Descriptor()
{
    if (fd >= 0)
        ::close(fd);
}

int open(const QString &path, qint64 *size)
{
    if (path.isEmpty())
        return -1;
    // Non-blocking, so that opening a pipe never waits; it is refused below.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return -1;
    struct stat status;
    const bool looked = ::fstat(fd, &status) == 0;
    if (!looked || !S_ISREG(status.st_mode)) {
        // errno says why: the status call's own, or what the file is.
        const int failure = !looked ? errno : S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
        ::close(fd);
        errno = failure;
        return -1;
    }
    *size = status.st_size;
    return fd;
}

qsizetype readFully(int fd, char *to, qsizetype n)
{
    qsizetype got = 0;
    while (got < n) {
        const ssize_t r = ::read(fd, to + got, size_t(n - got));
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0)
            return -1;
        if (r == 0)
            break; // the end, or the file shrank since its size was taken
        got += r;
    }
    return got;
}

qsizetype readFullyAt(int fd, qint64 offset, char *to, qsizetype n, const char *step)
{
    qsizetype got = 0;
    while (got < n) {
        const ssize_t r = faults::pass(step) ? ::pread(fd, to + got, size_t(n - got), off_t(offset + got)) : -1;
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0)
            return -1;
        if (r == 0)
            break;
        got += r;
    }
    return got;
}

qsizetype withoutCutUtf8(QByteArrayView bytes)
{
    const qsizetype n = bytes.size();
    for (qsizetype back = 1; back <= 3 && back <= n; ++back) {
        const auto byte = static_cast<unsigned char>(bytes[n - back]);
        if ((byte & 0xC0) == 0x80)
            continue; // a continuation byte: the lead is further back
        const qsizetype length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return length > back ? n - back : n;
    }
    return n;
}

} // namespace qiv::regularfile
