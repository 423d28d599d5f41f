// Block-wise appending of records for the builders.
#include "database/record_appender.h"

#include "database/record_file.h"
#include "platform/system_error.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qiv {
namespace {

// Size at which append writes its buffer out. Open reserves this plus one record, because the
// buffer is written only once it reaches this size, so it never holds more.
constexpr qsizetype kFlushBytes = 1024 * 1024;

} // namespace

RecordAppender::RecordAppender(QString path, qsizetype recordLength)
    : m_path(std::move(path))
    , m_length(recordLength)
{
}

// The status is dropped here; a caller that needs to know of a failure calls finish itself first.
RecordAppender::~RecordAppender()
{
    (void)finish();
}

Status RecordAppender::open(Start start)
{
    (void)finish();
    m_failure = Status::ok();
    if (m_path.isEmpty() || m_length <= 0)
        return m_failure = Status::ioError(QStringLiteral("No record file to write"));
    if (Status folder = folderOfFileIsThere(m_path); !folder)
        return m_failure = folder;
    // The calls are made here rather than through QFile, whose warning on a
    // failed seek overwrites errno before it takes the reason's text.
    int flags = O_RDWR | O_CREAT | O_CLOEXEC;
    if (start == Start::Truncate)
        flags |= O_TRUNC;
    const int fd = ::open(QFile::encodeName(m_path).constData(), flags, 0666);
    if (fd < 0)
        return m_failure = Status::ioError(QStringLiteral("Cannot open %1: %2").arg(m_path, systemErrorText()));
    const auto failed = [&](const QString &what) {
        // errno is taken before close, which may change it.
        const int failure = errno;
        ::close(fd);
        return m_failure = Status::ioError(what.arg(m_path, systemErrorText(failure)));
    };
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        return failed(QStringLiteral("Cannot look at %1: %2"));
    // Only whole records count: a 1000-byte file of 64-byte records has 15, so writing starts at
    // byte 960 and the 40 trailing bytes are written over.
    const qint64 whole = qint64(status.st_size) / m_length;
    if (::lseek(fd, off_t(whole * m_length), SEEK_SET) < 0)
        return failed(QStringLiteral("Cannot seek in %1: %2"));
    // The file takes the descriptor at its place, and closes it; taking it
    // makes no call that could fail.
    auto file = std::make_unique<QFile>(m_path);
    if (!file->open(fd, QIODevice::ReadWrite | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return m_failure = Status::ioError(QStringLiteral("Cannot open %1: %2").arg(m_path, file->errorString()));
    }
    // For the file above this is 16.
    m_next = whole + 1;
    m_file = std::move(file);
    m_buffer.clear();
    m_buffer.reserve(kFlushBytes + m_length);
    return Status::ok();
}

Status RecordAppender::append(QByteArrayView record)
{
    // A recorded failure sticks: every later append returns it without writing. A record of the
    // wrong length is refused without being recorded.
    if (!m_failure.isOk())
        return m_failure;
    if (!m_file)
        return m_failure = Status::ioError(QStringLiteral("%1 is not open for writing").arg(m_path));
    if (record.size() != m_length)
        return Status::invalidArgument(
            QStringLiteral("A record of %1 is %2 bytes, not %3").arg(m_path).arg(m_length).arg(record.size()));
    m_buffer.append(record);
    ++m_next;
    // With 100-byte records this writes after 10486 records, at 1048600 bytes.
    if (m_buffer.size() >= kFlushBytes)
        return flush();
    return Status::ok();
}

Status RecordAppender::flush()
{
    if (!m_failure.isOk() || !m_file || m_buffer.isEmpty())
        return m_failure;
    // Cleared so that errno read after the write is this write's own, never a stale one.
    errno = 0;
    const bool written = m_file->write(m_buffer) == m_buffer.size();
    const int failure = errno;
    if (!written)
        m_failure = Status::ioError(QStringLiteral("Cannot write %1: %2").arg(m_path, fileErrorText(*m_file, failure)));
    // Cleared on failure too; the failure stays recorded and refuses the appends that follow.
    m_buffer.clear();
    return m_failure;
}

Status RecordAppender::finish()
{
    // Without an open file, finish gives the recorded failure, so calling it twice is harmless.
    if (!m_file)
        return m_failure;
    Status result = flush();
    errno = 0;
    m_file->close();
    const int failure = errno;
    // A close error is kept only when flushing succeeded, so the first failure of the run is the
    // one returned.
    if (m_file->error() != QFileDevice::NoError && result.isOk())
        result = m_failure
            = Status::ioError(QStringLiteral("Cannot close %1: %2").arg(m_path, fileErrorText(*m_file, failure)));
    m_file.reset();
    return result;
}

} // namespace qiv
