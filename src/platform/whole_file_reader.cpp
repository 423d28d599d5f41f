// Whole-file reads through the POSIX calls, into one reused buffer.
#include "platform/whole_file_reader.h"

#include "platform/regular_file.h"

#include <utility>

namespace qiv {

WholeFileReader::Outcome WholeFileReader::read(const QString &path, qint64 cap)
{
    m_size = 0;
    m_cut = false;
    qint64 size = 0;
    const regularfile::Descriptor file { regularfile::open(path, &size) };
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
    const regularfile::Descriptor file { regularfile::open(path, &size) };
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
    const qsizetype got = regularfile::readFully(fd, m_buffer.data(), qsizetype(size));
    if (got < 0)
        return Outcome::Failed;
    m_size = qsizetype(got);
    return Outcome::Read;
}

} // namespace qiv
