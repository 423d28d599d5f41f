// A text file searched piece by piece: the encoding chosen over the whole file, then each piece decoded and searched.
#include "database/deep_text_reader.h"

#include "platform/codec.h"
#include "platform/vb.h"
#include "text_engine/line_blanks.h"

#include <QFile>
#include <QStringDecoder>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qiv {
namespace {

enum class Encoding { Latin1, Utf8, Ansi };

// Closes the descriptor however the read ends.
struct Descriptor {
    int fd;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// Reads up to n bytes; fewer only at the end of the file. -1 on an error.
qsizetype readSome(int fd, char *to, qsizetype n)
{
    qsizetype got = 0;
    while (got < n) {
        const ssize_t r = ::read(fd, to + got, size_t(n - got));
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

// Where bytes[0, n) ends before a UTF-8 sequence that is not complete yet.
qsizetype completeUtf8(const char *bytes, qsizetype n)
{
    const auto *b = reinterpret_cast<const unsigned char *>(bytes);
    qsizetype k = n - 1;
    while (k >= 0 && n - k <= 3 && (b[k] & 0xC0) == 0x80)
        --k;
    if (k < 0 || b[k] < 0xC0)
        return n;
    const qsizetype need = b[k] >= 0xF0 ? 4 : b[k] >= 0xE0 ? 3 : 2;
    return n - k < need ? k : n;
}

// Where a piece of UTF-8 may be cut so that its decoding and the rest's add up
// to the decoding of the whole, broken bytes included: after the last ASCII
// byte, which no sequence takes in; without one, before an unfinished sequence.
qsizetype utf8PieceEnd(const char *bytes, qsizetype n)
{
    for (qsizetype i = n; i > 0; --i)
        if (static_cast<unsigned char>(bytes[i - 1]) < 0x80)
            return i;
    return completeUtf8(bytes, n);
}

bool hasHighByte(const char *bytes, qsizetype n)
{
    for (qsizetype i = 0; i < n; ++i)
        if (static_cast<unsigned char>(bytes[i]) >= 0x80)
            return true;
    return false;
}

} // namespace

DeepTextReader::DeepTextReader(qsizetype pieceBytes)
    : m_pieceBytes(qMax<qsizetype>(pieceBytes, 4))
{
}

bool DeepTextReader::findTerms(const QString &path, const DeepQuery &query, DeepQuery::Presence &present)
{
    if (path.isEmpty())
        return false;
    // Non-blocking, so that opening a pipe never waits; it is refused below.
    const Descriptor file { ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK) };
    if (file.fd < 0)
        return false;
    struct stat status;
    if (::fstat(file.fd, &status) != 0 || !S_ISREG(status.st_mode))
        return false;

    // Room for a piece and what is carried from the last one: the bytes after
    // its last ASCII byte, fewer than a piece (see utf8PieceEnd).
    if (m_buffer.size() < 2 * m_pieceBytes + 4)
        m_buffer.resize(2 * m_pieceBytes + 4);
    char *buffer = m_buffer.data();

    const qsizetype first = readSome(file.fd, buffer, m_pieceBytes);
    if (first < 0)
        return false;
    if (first < m_pieceBytes) {
        // The whole file in one piece.
        QString text;
        LineBlanks lines;
        lines.append(codec::decodeDocument(QByteArrayView(buffer, first)), text);
        lines.finish(text);
        query.findTerms(vb::LCase(text), present);
        return true;
    }

    // The encoding of the whole file, as decodeDocument would choose it.
    const bool bom = std::memcmp(buffer, "\xEF\xBB\xBF", 3) == 0;
    Encoding encoding = Encoding::Utf8;
    if (!bom) {
        bool high = false;
        bool valid = true;
        qsizetype carried = 0;
        qsizetype got = first;
        while (valid) {
            const qsizetype n = carried + got;
            if (got == 0) {
                valid = carried == 0; // a sequence left unfinished at the end
                break;
            }
            if (hasHighByte(buffer + carried, got) || carried > 0) {
                high = true;
                const qsizetype end = completeUtf8(buffer, n);
                valid = codec::isValidUtf8(QByteArrayView(buffer, end));
                carried = n - end;
                std::memmove(buffer, buffer + end, size_t(carried));
            }
            got = readSome(file.fd, buffer + carried, m_pieceBytes);
            if (got < 0)
                return false;
        }
        encoding = !high ? Encoding::Latin1 : valid ? Encoding::Utf8 : Encoding::Ansi;
    }
    if (::lseek(file.fd, 0, SEEK_SET) != 0)
        return false;

    LineBlanks lines;
    QString text;
    QString window; // the end of the last piece's text, then this piece's
    const qsizetype keep = query.longestNeedle();
    const auto search = [&] {
        window += vb::LCase(text);
        text.clear();
        query.findTerms(window, present);
        window.remove(0, qMax<qsizetype>(0, window.size() - keep));
        return !query.isEmpty() && !present.contains(false);
    };
    // The whole text's decoding drops a byte-order mark at its start only.
    bool started = false;
    QStringDecoder keepMarks(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    const auto decodeUtf8 = [&](QByteArrayView bytes) {
        if (bytes.isEmpty())
            return QString();
        if (started)
            return QString(keepMarks.decode(bytes));
        started = true;
        return QString::fromUtf8(bytes);
    };
    qsizetype carried = 0;
    bool skipMark = bom;
    for (;;) {
        const qsizetype got = readSome(file.fd, buffer + carried, m_pieceBytes);
        if (got < 0)
            return false;
        qsizetype start = 0;
        qsizetype n = carried + got;
        if (skipMark && n >= 3) {
            start = 3;
            skipMark = false;
        }
        const QByteArrayView bytes(buffer + start, n - start);
        if (got == 0) {
            // What was carried is the end of the file.
            if (encoding == Encoding::Utf8)
                lines.append(decodeUtf8(bytes), text);
            lines.finish(text);
            search();
            return true;
        }
        switch (encoding) {
        case Encoding::Latin1:
            lines.append(QString::fromLatin1(bytes), text);
            carried = 0;
            break;
        case Encoding::Ansi:
            lines.append(codec::decodeAnsi(bytes), text);
            carried = 0;
            break;
        case Encoding::Utf8: {
            const qsizetype end = utf8PieceEnd(bytes.data(), bytes.size());
            lines.append(decodeUtf8(bytes.first(end)), text);
            carried = bytes.size() - end;
            std::memmove(buffer, bytes.data() + end, size_t(carried));
            break;
        }
        }
        if (search())
            return true; // every word is found: more text changes nothing
    }
}

} // namespace qiv
