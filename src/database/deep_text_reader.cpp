// A text file searched piece by piece: the encoding chosen over the whole file, then each piece decoded and searched.
#include "database/deep_text_reader.h"

#include "database/document_checks.h"
#include "platform/codec.h"
#include "platform/regular_file.h"
#include "platform/vb.h"
#include "text_engine/line_blanks.h"

#include <QStringDecoder>

#include <cerrno>
#include <cstring>

namespace qiv {
namespace {

enum class Encoding { Latin1, Utf8, Ansi };

// Where a piece of UTF-8 may be cut so that its decoding and the rest's add up
// to the decoding of the whole, broken bytes included: after the last ASCII
// byte, which no sequence takes in; without one, before an unfinished sequence.
qsizetype utf8PieceEnd(const char *bytes, qsizetype n)
{
    for (qsizetype i = n; i > 0; --i)
        if (static_cast<unsigned char>(bytes[i - 1]) < 0x80)
            return i;
    return regularfile::withoutCutUtf8(QByteArrayView(bytes, n));
}

Status unopenedFile(const QString &path, int openError)
{
    const QString why = documentchecks::unreadableReason(path);
    return Status::ioError(why.isEmpty() ? documentchecks::readFailedReason(openError) : why);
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

Status DeepTextReader::findTerms(const QString &path, const DeepQuery &query, DeepQuery::Presence &present)
{
    qint64 size = 0;
    const regularfile::Descriptor file { regularfile::open(path, &size) };
    if (file.fd < 0)
        return unopenedFile(path, errno);
    const auto readFailed = [] { return Status::ioError(documentchecks::readFailedReason(errno)); };

    // Room for a piece and what is carried from the last one: the bytes after
    // its last ASCII byte, fewer than a piece (see utf8PieceEnd).
    if (m_buffer.size() < 2 * m_pieceBytes + 4)
        m_buffer.resize(2 * m_pieceBytes + 4);
    char *buffer = m_buffer.data();

    const qsizetype first = regularfile::readFully(file.fd, buffer, m_pieceBytes);
    if (first < 0)
        return readFailed();
    if (first < m_pieceBytes) {
        // The whole file in one piece.
        QString text;
        LineBlanks lines;
        lines.append(codec::decodeDocument(QByteArrayView(buffer, first)), text);
        lines.finish(text);
        query.findTerms(vb::LCase(text), present);
        return Status::ok();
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
                const qsizetype end = regularfile::withoutCutUtf8(QByteArrayView(buffer, n));
                valid = codec::isValidUtf8(QByteArrayView(buffer, end));
                carried = n - end;
                std::memmove(buffer, buffer + end, size_t(carried));
            }
            got = regularfile::readFully(file.fd, buffer + carried, m_pieceBytes);
            if (got < 0)
                return readFailed();
        }
        encoding = !high ? Encoding::Latin1 : valid ? Encoding::Utf8 : Encoding::Ansi;
    }
    if (::lseek(file.fd, 0, SEEK_SET) != 0)
        return readFailed();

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
        const qsizetype got = regularfile::readFully(file.fd, buffer + carried, m_pieceBytes);
        if (got < 0)
            return readFailed();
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
            return Status::ok();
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
            return Status::ok(); // every word is found: more text changes nothing
    }
}

} // namespace qiv
