// Whole-file reads through the POSIX calls, into one reused buffer.
#include "platform/whole_file_reader.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace qiv {
namespace {

// Closes the descriptor however the read ends.
struct Descriptor {
    int fd;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// Opens a regular file for reading and takes its size; -1 for anything else.
int openRegular(const QString &path, qint64 *size)
{
    if (path.isEmpty())
        return -1;
    // Non-blocking, so that opening a pipe never waits; it is refused below.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return -1;
    struct stat status;
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return -1;
    }
    *size = status.st_size;
    return fd;
}

} // namespace

WholeFileReader::Outcome WholeFileReader::read(const QString &path, qint64 cap)
{
    m_size = 0;
    m_cut = false;
    qint64 size = 0;
    const Descriptor file { openRegular(path, &size) };
    if (file.fd < 0)
        return Outcome::Failed;
    if (cap >= 0 && size > cap)
        return Outcome::TooLarge;
    return readOpen(file.fd, size);
}

WholeFileReader::Outcome WholeFileReader::readStart(const QString &path, qint64 cap)
{
    m_size = 0;
    m_cut = false;
    qint64 size = 0;
    const Descriptor file { openRegular(path, &size) };
    if (file.fd < 0)
        return Outcome::Failed;
    m_cut = cap >= 0 && size > cap;
    return readOpen(file.fd, m_cut ? cap : size);
}

QByteArray WholeFileReader::takeBytes()
{
    m_buffer.truncate(m_size);
    m_size = 0;
    return std::exchange(m_buffer, QByteArray());
}

WholeFileReader::Outcome WholeFileReader::readOpen(int fd, qint64 size)
{
    if (m_buffer.size() < size + 1)
        m_buffer.resize(qsizetype(size + 1));
    qint64 got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd, m_buffer.data() + got, size_t(size - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return Outcome::Failed;
        if (n == 0)
            break; // the file shrank since its size was taken
        got += n;
    }
    m_size = qsizetype(got);
    return Outcome::Read;
}

} // namespace qiv
