// Positioned, block-wise reads and writes of fixed-length records.
#include "database/record_file.h"

#include "platform/fault_point.h"
#include "platform/system_error.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>

#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

#include <sys/stat.h>

namespace qiv {
namespace {

// Large enough that a scan of a big file costs few read calls, small enough
// to stay in the processor's cache.
constexpr qint64 kScanBlockBytes = 256 * 1024;

// Records needed by a gather are read together while the unneeded bytes
// between two of them cost less to read than another read call would.
constexpr qint64 kGatherGapBytes = 16 * 1024;

// Files larger than this are read as usual even under SharedReads.
constexpr qint64 kSharedFileLimit = 512 * 1024 * 1024;

// A file's size and modification time, read in one status query (no
// conversion to local time, which would look up the time zone each time).
struct Stamp {
    qint64 size = -1;
    qint64 seconds = 0;
    qint64 nanoseconds = 0;
    bool operator==(const Stamp &) const = default;
};

std::optional<Stamp> stampOf(const QString &path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return Stamp { qint64(st.st_size), qint64(st.st_mtim.tv_sec), qint64(st.st_mtim.tv_nsec) };
}

// Whether a file is at path; a status call that fails for another reason
// than its absence is an error, never "missing" (which would create it anew).
Result<bool> isPresent(const QString &path)
{
    struct stat st {};
    if (faults::pass("stat") && ::stat(QFile::encodeName(path).constData(), &st) == 0)
        return true;
    if (errno == ENOENT)
        return false;
    return Status::ioError(QStringLiteral("Cannot open %1: %2").arg(path, systemErrorText()));
}

} // namespace

Status notARecordFile(const QString &path, bool folder)
{
    return Status::ioError(folder ? QStringLiteral("Cannot open %1: %2").arg(path, systemErrorText(EISDIR))
                                  : QStringLiteral("Cannot read %1: it is not a file").arg(path));
}

Status folderOfFileIsThere(const QString &path)
{
    const QString folder = QFileInfo(path).absolutePath();
    struct stat st {};
    if (!faults::pass("stat") || ::stat(QFile::encodeName(folder).constData(), &st) != 0) {
        const int failure = errno;
        if (failure != ENOENT && failure != ENOTDIR)
            return Status::ioError(
                QStringLiteral("Cannot look at the folder of %1: %2").arg(path, systemErrorText(failure)));
    } else if (S_ISDIR(st.st_mode)) {
        return Status::ok();
    }
    return Status::ioError(QStringLiteral("The folder of %1 does not exist").arg(path));
}

namespace {

struct SharedCopy {
    QByteArray bytes;
    Stamp stamp;
};

// The copies are shared by every thread, so that lookups run side by side
// read one copy; the copies themselves are never changed, only replaced.
QMutex g_sharedLock;
int g_sharedDepth = 0;
QHash<QString, SharedCopy> g_shared;
QHash<QString, QString> g_remembered;

bool sharing()
{
    const QMutexLocker lock(&g_sharedLock);
    return g_sharedDepth > 0;
}

} // namespace

RecordFile::SharedReads::SharedReads()
{
    const QMutexLocker lock(&g_sharedLock);
    ++g_sharedDepth;
}

RecordFile::SharedReads::~SharedReads()
{
    const QMutexLocker lock(&g_sharedLock);
    if (--g_sharedDepth == 0) {
        g_shared.clear();
        g_remembered.clear();
    }
}

QString RecordFile::SharedReads::remembered(const QString &key, const std::function<QString()> &find)
{
    {
        const QMutexLocker lock(&g_sharedLock);
        if (g_sharedDepth == 0)
            return find();
        if (const auto it = g_remembered.constFind(key); it != g_remembered.constEnd())
            return *it;
    }
    const QString found = find();
    const QMutexLocker lock(&g_sharedLock);
    if (g_sharedDepth > 0 && !found.isEmpty())
        g_remembered.insert(key, found);
    return found;
}

bool RecordFile::openShared()
{
    const std::optional<Stamp> stamp = stampOf(m_path);
    if (!stamp)
        return false;
    const QMutexLocker lock(&g_sharedLock);
    const auto it = g_shared.constFind(m_path);
    if (it == g_shared.constEnd() || it->stamp != *stamp)
        return false;
    m_memory = it->bytes;
    m_inMemory = true;
    m_count = m_memory.size() / m_length;
    return true;
}

RecordFile::RecordFile(QString path, qsizetype recordLength)
    : m_path(std::move(path))
    , m_length(recordLength)
{
}

RecordFile RecordFile::unopenable(QString path, qsizetype recordLength, Status why)
{
    RecordFile file(std::move(path), recordLength);
    file.m_unopenable = std::move(why);
    return file;
}

RecordFile RecordFile::readFrom(QString path, qsizetype recordLength, QByteArray bytes)
{
    RecordFile file(std::move(path), recordLength);
    if (recordLength <= 0)
        return file;
    file.m_readFromSize = bytes.size();
    file.m_count = bytes.size() / recordLength;
    file.m_memory = std::move(bytes);
    file.m_inMemory = true;
    return file;
}

RecordFile::~RecordFile() = default;
RecordFile::RecordFile(RecordFile &&) noexcept = default;
RecordFile &RecordFile::operator=(RecordFile &&) noexcept = default;

Status RecordFile::open(Access access)
{
    close();
    if (!m_unopenable)
        return m_unopenable;
    if (m_path.isEmpty() || m_length <= 0)
        return Status::ioError(QStringLiteral("No record file to open"));
    // A file read whole before and unchanged since is served from its copy
    // without being opened again.
    if (access != Access::ReadWrite && sharing() && openShared())
        return Status::ok();
    if (!faults::pass("open"))
        return Status::ioError(QStringLiteral("Cannot open %1: %2").arg(m_path, systemErrorText()));
    // A reader learns that the file is not there from its open, a writer
    // first, to make it.
    if (access == Access::ReadWrite) {
        const Result<bool> present = isPresent(m_path);
        if (!present)
            return present.status();
        if (!present.value()) {
            if (Status folder = folderOfFileIsThere(m_path); !folder)
                return folder;
            QFile create(m_path);
            if (!create.open(QIODevice::WriteOnly | QIODevice::NewOnly))
                return Status::ioError(QStringLiteral("Cannot create %1: %2").arg(m_path, create.errorString()));
        }
    }
    auto file = std::make_unique<QFile>(m_path);
    // A member is written where it is, never through a link: what an add
    // writes and what its undo puts back are then the same file. A pipe or a
    // device put in a member's place would hold every reader until something
    // wrote to it: it is opened without waiting, and refused.
    const int fd = ::open(QFile::encodeName(m_path).constData(),
        (access == Access::ReadWrite ? O_RDWR | O_NOFOLLOW : O_RDONLY) | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0 && errno == ENOENT && access == Access::Read) { // a reader never creates a file
        m_inMemory = true;
        return Status::ok();
    }
    if (fd < 0 && errno == ENOENT && access == Access::ReadExisting)
        return Status::notFound(QStringLiteral("%1 does not exist").arg(m_path));
    if (fd < 0)
        return Status::ioError(errno == ELOOP && access == Access::ReadWrite
                ? QStringLiteral("Cannot write %1: it is a link to another file, and a database's files are "
                                 "written only where they are")
                      .arg(m_path)
                : QStringLiteral("Cannot open %1: %2").arg(m_path, systemErrorText()));
    // One look tells a file from what is none, and gives its size.
    struct stat st {};
    const bool looked = faults::pass("stat") && ::fstat(fd, &st) == 0;
    const int failure = errno;
    if (!looked || !S_ISREG(st.st_mode)) {
        ::close(fd);
        if (!looked)
            return Status::ioError(
                QStringLiteral("Cannot read the size of %1: %2").arg(m_path, systemErrorText(failure)));
        return notARecordFile(m_path, S_ISDIR(st.st_mode));
    }
    // Unbuffered: the window and the scan blocks are the buffers, so each
    // read is one system call of the size we choose.
    const QIODevice::OpenMode mode = access == Access::ReadWrite ? QIODevice::ReadWrite : QIODevice::ReadOnly;
    if (!file->open(fd, mode | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return Status::ioError(QStringLiteral("Cannot open %1: %2").arg(m_path, file->errorString()));
    }
    m_file = std::move(file);
    const qint64 size = qint64(st.st_size);
    m_count = size / m_length;
    if (access != Access::ReadWrite && size <= kSharedFileLimit && sharing()) {
        // The whole file is read as its records are, so a read that fails
        // is an error of the open, never a shorter file.
        const std::optional<Stamp> now = stampOf(m_path);
        const qint64 count = m_count;
        const qint64 got = readBlock(1, count, &m_memory);
        if (got < 0) {
            const Status failed = m_readStatus;
            close();
            return failed;
        }
        if (!now || got != count || now->size / m_length != count) { // changing under us: read it record by record
            m_memory.clear();
            return Status::ok();
        }
        const QMutexLocker lock(&g_sharedLock);
        g_shared.insert(m_path, SharedCopy { m_memory, *now });
        m_inMemory = true;
    }
    return Status::ok();
}

int RecordFile::writeAt(qint64 position, QByteArrayView bytes)
{
    // At the position, without a seek first: each call's errno is its own.
    const int fd = m_file->handle();
    for (qint64 done = 0; done < bytes.size();) {
        if (!faults::pass("write"))
            return errno;
        const ssize_t put = ::pwrite(fd, bytes.data() + done, size_t(bytes.size() - done), off_t(position + done));
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0)
            return errno;
        if (put == 0)
            return ENOSPC; // a write of none of the bytes sets no errno of its own
        done += put;
    }
    return 0;
}

Result<qint64> RecordFile::byteSize() const
{
    if (m_readFromSize >= 0)
        return m_readFromSize;
    if (!m_file)
        return Status::ioError(QStringLiteral("%1 is not open on the disk").arg(m_path));
    return openSize();
}

Result<qint64> RecordFile::openSize() const
{
    struct stat st {};
    if (!faults::pass("stat") || ::fstat(m_file->handle(), &st) != 0)
        return Status::ioError(QStringLiteral("Cannot read the size of %1: %2").arg(m_path, systemErrorText()));
    return qint64(st.st_size);
}

bool RecordFile::isOpen() const
{
    return m_file != nullptr || m_inMemory;
}

void RecordFile::close()
{
    m_file.reset();
    m_memory.clear();
    m_inMemory = false;
    m_readFromSize = -1;
    m_count = 0;
    m_window.clear();
    m_windowFirst = m_windowCount = 0;
    m_readStatus = Status::ok();
    m_holding = false;
    m_held.clear();
}

qint64 RecordFile::scanBlockRecords() const
{
    return qMax<qint64>(1, kScanBlockBytes / m_length);
}

qsizetype RecordFile::gatherRunEnd(const QList<qint64> &numbers, qsizetype start) const
{
    const qint64 first = numbers[start];
    const qint64 most = qMax(scanBlockRecords(), qint64(1));
    qsizetype end = start + 1;
    while (end < numbers.size()) {
        const qint64 n = numbers[end];
        if (n > m_count || n - first >= most || (n - numbers[end - 1] - 1) * m_length > kGatherGapBytes)
            break;
        ++end;
    }
    return end;
}

qint64 RecordFile::readBlock(qint64 n, qint64 count, QByteArray *buffer)
{
    // Held records past the file's end are not read from it.
    qint64 &last = m_holding ? m_diskCount : m_count;
    if ((!m_file && !m_inMemory) || n < 1 || n > last)
        return 0;
    count = qMin(count, last - n + 1);
    if (m_inMemory) {
        *buffer = m_memory.sliced((n - 1) * m_length, count * m_length);
        return count;
    }
    buffer->resize(count * m_length);
    // Read at the position, without a seek first: a lookup reads many runs,
    // and each system call costs as much as copying kilobytes.
    const int fd = m_file->handle();
    const qint64 start = (n - 1) * m_length;
    qint64 done = 0;
    const qint64 want = buffer->size();
    while (done < want) {
        const ssize_t got = faults::pass("pread")
            ? ::pread(fd, buffer->data() + done, size_t(want - done), off_t(start + done))
            : -1;
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            if (m_readStatus)
                m_readStatus = Status::ioError(
                    QStringLiteral("Cannot read record %1 of %2: %3").arg(n).arg(m_path, systemErrorText()));
            return -1;
        }
        if (got == 0)
            break;
        done += got;
    }
    const qint64 records = done / m_length;
    if (records < count) // the file shrank since it was opened: its end is here now
        last = n - 1 + records;
    return records;
}

QByteArrayView RecordFile::fetch(qint64 n)
{
    if (m_holding && n >= 1 && n <= m_count) {
        if (const auto held = m_held.find(n); held != m_held.end())
            return held->second;
        if (n > m_diskCount) {
            if (m_zeros.size() != m_length)
                m_zeros = QByteArray(m_length, '\0');
            return m_zeros;
        }
    }
    if (m_inMemory)
        return n >= 1 && n <= m_count ? QByteArrayView(m_memory).sliced((n - 1) * m_length, m_length)
                                      : QByteArrayView();
    if (n >= m_windowFirst && n < m_windowFirst + m_windowCount)
        return QByteArrayView(m_window).sliced((n - m_windowFirst) * m_length, m_length);
    m_windowFirst = m_windowCount = 0;
    const qint64 got = readBlock(n, m_readAhead, &m_window);
    if (got <= 0)
        return {};
    m_windowFirst = n;
    m_windowCount = got;
    return QByteArrayView(m_window).first(m_length);
}

Status RecordFile::write(qint64 n, QByteArrayView record)
{
    if (!m_file || !(m_file->openMode() & QIODevice::WriteOnly))
        return Status::ioError(QStringLiteral("%1 is not open for writing").arg(m_path));
    if (n < 1)
        return Status::invalidArgument(QStringLiteral("Record %1 of %2 does not exist").arg(n).arg(m_path));
    if (record.size() != m_length)
        return Status::invalidArgument(
            QStringLiteral("A record of %1 is %2 bytes, not %3").arg(m_path).arg(m_length).arg(record.size()));
    if (m_holding) {
        m_held[n] = record.toByteArray();
        m_count = qMax(m_count, n);
        return Status::ok();
    }
    m_windowFirst = m_windowCount = 0;
    if (sharing()) {
        const QMutexLocker lock(&g_sharedLock);
        g_shared.remove(m_path);
    }
    const qint64 position = (n - 1) * m_length;
    // The gap before the record is filled from the file's true end: a size
    // taken for granted would zero the records written just before.
    const Result<qint64> end = openSize();
    if (!end)
        return end.status();
    const qint64 size = end.value();
    if (position > size) {
        // Zero the gap ourselves: a write past the end leaves it unspecified.
        const QByteArray zeros(qMin<qint64>(position - size, kScanBlockBytes), '\0');
        for (qint64 at = size; at < position;) {
            const qint64 chunk = qMin<qint64>(position - at, zeros.size());
            if (const int failure = writeAt(at, QByteArrayView(zeros).first(chunk)); failure != 0)
                return Status::ioError(QStringLiteral("Cannot extend %1: %2").arg(m_path, systemErrorText(failure)));
            at += chunk;
        }
    }
    if (const int failure = writeAt(position, record); failure != 0)
        return Status::ioError(
            QStringLiteral("Cannot write record %1 of %2: %3").arg(n).arg(m_path, systemErrorText(failure)));
    m_count = qMax(m_count, n);
    return Status::ok();
}

void RecordFile::holdWrites()
{
    m_holding = true;
    m_diskCount = m_count;
    m_held.clear();
}

Status RecordFile::writeHeld()
{
    if (!m_holding)
        return Status::ok();
    m_holding = false;
    const std::map<qint64, QByteArray> held = std::exchange(m_held, {});
    m_count = m_diskCount;
    // Past the end first: a record the add links to is whole before the link.
    for (const bool appended : { true, false })
        for (const auto &[n, bytes] : held)
            if ((n > m_diskCount) == appended)
                if (Status written = write(n, bytes); !written)
                    return written;
    return Status::ok();
}

} // namespace qiv
