// Prints of member files: their length and a checksum of what they hold.
#include "database/member_print.h"

#include "platform/crc32c.h"
#include "platform/fault_point.h"
#include "platform/system_error.h"

#include <QByteArray>
#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qiv::dbfiles {
namespace {

constexpr qint64 kEnd = 4096;
constexpr qint64 kBlock = 1 << 20;

Status cannotRead(const QString &path, int error)
{
    return Status::ioError(QStringLiteral("Cannot read %1: %2").arg(path, systemErrorText(error)));
}

// Extends crc by `length` bytes of the file from offset; an error unless all are there.
Result<quint32> sumRange(int fd, qint64 offset, qint64 length, quint32 crc, QByteArray &buffer, const QString &path)
{
    buffer.resize(qsizetype(qMin(length, kBlock)));
    for (qint64 done = 0; done < length;) {
        const qint64 want = qMin<qint64>(length - done, buffer.size());
        const ssize_t got = faults::pass("pread") ? ::pread(fd, buffer.data(), size_t(want), off_t(offset + done)) : -1;
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return cannotRead(path, errno);
        if (got == 0)
            return Status::ioError(QStringLiteral("Cannot read %1: it ended early").arg(path));
        crc = crc32c::extend(crc, QByteArrayView(buffer.constData(), got));
        done += got;
    }
    return crc;
}

// The file opened where it is (never through a link); -1 with errno set when not.
int openMember(const QString &path)
{
    return ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
}

template <class Sum> Result<MemberPrint> printOf(const QString &path, Sum &&sum)
{
    const int fd = openMember(path);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return MemberPrint {};
        if (errno == ELOOP)
            return MemberPrint { MemberPrint::kNotAFile, 0 };
        return cannotRead(path, errno);
    }
    struct stat st {};
    Result<MemberPrint> print = MemberPrint {};
    if (!faults::pass("stat") || ::fstat(fd, &st) != 0)
        print = Status::ioError(QStringLiteral("%1 cannot be looked at: %2").arg(path, systemErrorText()));
    else if (!S_ISREG(st.st_mode))
        print = MemberPrint { MemberPrint::kNotAFile, 0 };
    else
        print = sum(fd, qint64(st.st_size));
    ::close(fd);
    return print;
}

// The bytes from offset of the file, with what is pending written over them.
Result<QByteArray> endBytes(int fd, qint64 offset, qint64 length, const QList<BytesAt> &pending, const QString &path)
{
    QByteArray bytes(qsizetype(length), Qt::Uninitialized);
    for (qint64 done = 0; done < length;) {
        const ssize_t got = faults::pass("pread") ? ::pread(fd, bytes.data() + done, size_t(length - done), off_t(offset + done)) : -1;
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return cannotRead(path, errno);
        if (got == 0)
            return Status::ioError(QStringLiteral("Cannot read %1: it ended early").arg(path));
        done += got;
    }
    for (const BytesAt &write : pending) {
        const qint64 from = qMax(write.offset, offset);
        const qint64 to = qMin(write.offset + write.bytes.size(), offset + length);
        if (from < to)
            std::memcpy(bytes.data() + (from - offset), write.bytes.constData() + (from - write.offset), size_t(to - from));
    }
    return bytes;
}

} // namespace

Result<MemberPrint> printWhole(const QString &path)
{
    return printOf(path, [&](int fd, qint64 length) -> Result<MemberPrint> {
        QByteArray buffer;
        const Result<quint32> crc = sumRange(fd, 0, length, 0, buffer, path);
        if (!crc)
            return crc.status();
        return MemberPrint { length, crc.value() };
    });
}

Result<MemberPrint> printEnds(const QString &path, const QList<BytesAt> &pending)
{
    return printOf(path, [&](int fd, qint64 length) -> Result<MemberPrint> {
        const qint64 head = qMin(length, kEnd);
        const qint64 tail = qMin(length - head, kEnd);
        const Result<QByteArray> first = endBytes(fd, 0, head, pending, path);
        const Result<QByteArray> last = first ? endBytes(fd, length - tail, tail, pending, path) : first;
        if (!last)
            return last.status();
        return MemberPrint { length, crc32c::extend(crc32c::of(first.value()), last.value()) };
    });
}

} // namespace qiv::dbfiles
