// Prints of member files: their length and a checksum of what they hold.
#include "database/member_print.h"

#include "platform/crc32c.h"
#include "platform/fault_point.h"
#include "platform/regular_file.h"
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

// Bytes printEnds takes from each end of a file; printWhole reads at most kBlock (1 MiB) at a
// time.
constexpr qint64 kEnd = 4096;
constexpr qint64 kBlock = 1 << 20;

Status cannotRead(const QString &path, int error)
{
    return Status::ioError(QStringLiteral("Cannot read %1: %2").arg(path, systemErrorText(error)));
}

// The bytes from offset of the file; an error unless all are there.
Status readAt(int fd, qint64 offset, char *to, qsizetype length, const QString &path)
{
    // readFullyAt gives a negative count on failure, with errno read here, and fewer than length
    // when the file ended first.
    const qsizetype got = regularfile::readFullyAt(fd, offset, to, length, "print");
    if (got < 0)
        return cannotRead(path, errno);
    if (got < length)
        return Status::ioError(QStringLiteral("Cannot read %1: it ended early").arg(path));
    return Status::ok();
}

// The file opened where it is, through a link only where links says so; -1
// with errno set when not.
int openMember(const QString &path, Links links)
{
    // O_NONBLOCK keeps the open of a pipe from waiting for a writer; O_NOFOLLOW makes a link in
    // the last place fail with ELOOP, which printOf reports as kNotAFile.
    return ::open(QFile::encodeName(path).constData(),
        O_RDONLY | O_CLOEXEC | O_NONBLOCK | (links == Links::NotFollowed ? O_NOFOLLOW : 0));
}

template <class Sum> Result<MemberPrint> printOf(const QString &path, Sum &&sum, Links links = Links::NotFollowed)
{
    const int fd = openMember(path, links);
    if (fd < 0) {
        // No file, or a missing folder on the way, gives the empty print with length kNone.
        if (errno == ENOENT || errno == ENOTDIR)
            return MemberPrint {};
        if (errno == ELOOP)
            return MemberPrint { MemberPrint::kNotAFile, 0 };
        return cannotRead(path, errno);
    }
    struct stat st {};
    Result<MemberPrint> print = MemberPrint {};
    // fstat runs on the opened descriptor, so the type checked and the length summed are those of
    // the very file opened; only a regular file is summed.
    if (!faults::pass("stat") || ::fstat(fd, &st) != 0)
        print = Status::ioError(QStringLiteral("%1 cannot be looked at: %2").arg(path, systemErrorText()));
    else if (!S_ISREG(st.st_mode))
        print = MemberPrint { MemberPrint::kNotAFile, 0 };
    else
        print = sum(fd, qint64(st.st_size));
    ::close(fd);
    return print;
}

// The bytes from offset of the file (of length bytes now), with what is
// pending written over them; zeros where the file will have grown to.
Result<QByteArray> endBytes(int fd, qint64 length, qint64 offset, qint64 count, const QList<BytesAt> &pending,
    const QString &path)
{
    QByteArray bytes(qsizetype(count), '\0');
    // These are the window's bytes already in the file: length minus offset, clamped to 0..count.
    // Length 5000, offset 4096 and count 4096 read 904 bytes; the rest stays zeros unless pending
    // covers it.
    const qint64 there = qBound<qint64>(0, length - offset, count);
    if (there > 0)
        if (Status read = readAt(fd, offset, bytes.data(), qsizetype(there), path); !read)
            return read;
    for (const BytesAt &write : pending) {
        // This is the overlap of the write with the window: 200 bytes at 4000, in a window at
        // 4096, copy their last 104 bytes to the window's start. Later writes land over earlier
        // ones.
        const qint64 from = qMax(write.offset, offset);
        const qint64 to = qMin(write.offset + write.bytes.size(), offset + count);
        if (from < to)
            std::memcpy(bytes.data() + (from - offset), write.bytes.constData() + (from - write.offset), size_t(to - from));
    }
    return bytes;
}

} // namespace

Result<MemberPrint> printWhole(const QString &path)
{
    return printOf(path, [&](int fd, qint64 length) -> Result<MemberPrint> {
        // The buffer is sized to the file, up to kBlock; an empty file reads nothing and prints
        // length 0 and sum 0.
        QByteArray buffer(qsizetype(qMin(length, kBlock)), Qt::Uninitialized);
        quint32 crc = 0;
        for (qint64 done = 0; done < length;) {
            const qsizetype block = qsizetype(qMin<qint64>(length - done, buffer.size()));
            if (Status read = readAt(fd, done, buffer.data(), block, path); !read)
                return read;
            crc = crc32c::extend(crc, QByteArrayView(buffer.constData(), block));
            done += block;
        }
        return MemberPrint { length, crc };
    });
}

Result<MemberPrint> printEnds(const QString &path, const QList<BytesAt> &pending, qint64 cutTo, Links links)
{
    return printOf(path, [&](int fd, qint64 length) -> Result<MemberPrint> {
        // The cut is applied before pending, so a write past cutTo grows the file again.
        if (cutTo != kUncut)
            length = qMin(length, cutTo);
        qint64 grown = length;
        for (const BytesAt &write : pending)
            grown = qMax(grown, write.offset + write.bytes.size());
        // grown 10000 takes bytes 0..4096 and 5904..10000; grown 6000 takes 0..4096 and
        // 4096..6000; grown 3000 takes all 3000 as head and no tail.
        const qint64 head = qMin(grown, kEnd);
        const qint64 tail = qMin(grown - head, kEnd);
        const Result<QByteArray> first = endBytes(fd, length, 0, head, pending, path);
        // The tail is read only once the head succeeded; otherwise the head's error is passed on.
        const Result<QByteArray> last = first ? endBytes(fd, length, grown - tail, tail, pending, path) : first;
        if (!last)
            return last.status();
        // The length printed is the grown one, and the checksum runs over the head, then the tail.
        return MemberPrint { grown, crc32c::extend(crc32c::of(first.value()), last.value()) };
    }, links);
}

} // namespace qiv::dbfiles
