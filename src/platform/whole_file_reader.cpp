// Whole-file reads through the POSIX calls, into one reused buffer.
#include "platform/whole_file_reader.h"

#include "platform/regular_file.h"

#include <cerrno>
#include <utility>

namespace qiv {

// Unlike readStart, a file over the cap is refused whole, with nothing read; a cap below 0 means
// no cap. The read is sized by the size regularfile::open reports.
WholeFileReader::Outcome WholeFileReader::read(const QString &path, qint64 cap)
{
    m_size = 0;
    m_cut = false;
    qint64 size = 0;
    Outcome outcome = Outcome::Failed;
    int error = 0;
    {
        const regularfile::Descriptor file { regularfile::open(path, &size) };
        // Taken at once, so a failed open reports its own cause and not one set by a later call.
        error = errno;
        if (file.fd >= 0 && cap >= 0 && size > cap)
            outcome = Outcome::TooLarge;
        else if (file.fd >= 0)
            outcome = readOpen(file.fd, size, &error);
    }
    // Closing the file must not cover why it failed.
    errno = error;
    return outcome;
}

WholeFileReader::Outcome WholeFileReader::readStart(const QString &path, qint64 cap)
{
    m_size = 0;
    m_cut = false;
    qint64 size = 0;
    Outcome outcome = Outcome::Failed;
    int error = 0;
    {
        const regularfile::Descriptor file { regularfile::open(path, &size) };
        error = errno;
        if (file.fd >= 0) {
            // A file of 5000 bytes with a cap of 4096 reads 4096 bytes and sets cut(); a file of
            // exactly the cap is not cut.
            m_cut = cap >= 0 && size > cap;
            outcome = readOpen(file.fd, m_cut ? cap : size, &error);
        }
    }
    errno = error;
    return outcome;
}

// Truncating to m_size drops the sentinel byte and any tail left by a larger earlier file. The
// reader is left with an empty buffer, so its next read allocates again.
QByteArray WholeFileReader::takeBytes()
{
    m_buffer.truncate(m_size);
    m_size = 0;
    return std::exchange(m_buffer, QByteArray());
}

WholeFileReader::Outcome WholeFileReader::readOpen(int fd, qint64 size, int *error)
{
    // One byte beyond the content keeps the sentinel position writable. The buffer only grows, so
    // the largest file read so far sets its size.
    if (m_buffer.size() < size + 1)
        m_buffer.resize(qsizetype(size + 1));
    const qsizetype got = regularfile::readFully(fd, m_buffer.data(), qsizetype(size));
    if (got < 0) {
        *error = errno;
        return Outcome::Failed;
    }
    // data() and size() expose exactly the count readFully returned.
    m_size = qsizetype(got);
    return Outcome::Read;
}

} // namespace qiv
