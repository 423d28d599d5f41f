// Whole-file reads through the POSIX calls, into one reused buffer.
#include "platform/whole_file_reader.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

} // namespace

WholeFileReader::Outcome WholeFileReader::read(const QString &path, qint64 cap)
{
    m_size = 0;
    if (path.isEmpty())
        return Outcome::Failed;
    // Non-blocking, so that opening a pipe never waits; it is refused below.
    const Descriptor file { ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK) };
    if (file.fd < 0)
        return Outcome::Failed;
    struct stat status;
    if (::fstat(file.fd, &status) != 0 || !S_ISREG(status.st_mode))
        return Outcome::Failed;
    const qint64 size = status.st_size;
    if (cap >= 0 && size > cap)
        return Outcome::TooLarge;
    if (m_buffer.size() < size + 1)
        m_buffer.resize(qsizetype(size + 1));
    qint64 got = 0;
    while (got < size) {
        const ssize_t n = ::read(file.fd, m_buffer.data() + got, size_t(size - got));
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
