// Text file reading and writing shared by every subsystem.
#include "platform/text_file.h"

#include "platform/codec.h"
#include "platform/whole_file_reader.h"

#include <QFile>
#include <QSaveFile>

namespace qiv::textfile {
namespace {

// The length of the bytes without a UTF-8 sequence that their end cuts short.
qsizetype withoutCutCharacter(QByteArrayView bytes)
{
    const qsizetype n = bytes.size();
    for (qsizetype back = 1; back <= 3 && back <= n; ++back) {
        const auto byte = static_cast<unsigned char>(bytes[n - back]);
        if ((byte & 0xC0) == 0x80)
            continue; // a continuation byte: the lead is further back
        const qsizetype length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return length > back ? n - back : n;
    }
    return n;
}

} // namespace

QStringList splitLines(QStringView text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.mid(start, i - start).toString());
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.append(text.mid(start).toString());
    return lines;
}

std::optional<QByteArray> readBytes(const QString &path, qint64 maxBytes)
{
    // Only regular files: a pipe would wait for a writer, a device never end.
    WholeFileReader reader;
    if (reader.readStart(path, maxBytes) != WholeFileReader::Outcome::Read)
        return std::nullopt;
    return reader.takeBytes();
}

std::optional<QString> readDocument(const QString &path, qint64 maxBytes)
{
    // A build reads thousands of documents on a few threads: each thread keeps one buffer, grown to its largest
    // document, instead of a fresh allocation of the cap per document.
    thread_local WholeFileReader reader;
    if (reader.readStart(path, maxBytes) != WholeFileReader::Outcome::Read)
        return std::nullopt;
    QByteArrayView bytes(reader.data(), reader.size());
    // A UTF-8 document cut at the cap may end inside a character, and one
    // broken character would make the whole text read as Windows-1255.
    if (reader.cut())
        bytes = bytes.first(withoutCutCharacter(bytes));
    QString text = codec::decodeDocument(bytes);
    // A rare large document does not keep its buffer on every thread for the rest of the build.
    constexpr qsizetype kKeptBuffer = 1024 * 1024;
    if (reader.size() > kKeptBuffer)
        (void)reader.takeBytes();
    return text;
}

std::optional<QStringList> readSystemLines(const QString &path, qint64 maxBytes)
{
    const auto bytes = readBytes(path, maxBytes);
    if (!bytes)
        return std::nullopt;
    QStringList lines;
    const QByteArray &b = *bytes;
    qsizetype start = 0;
    const qsizetype n = b.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = b[i];
        if (c != '\r' && c != '\n')
            continue;
        lines.append(codec::decodeLine(QByteArrayView(b).sliced(start, i - start)));
        if (c == '\r' && i + 1 < n && b[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.append(codec::decodeLine(QByteArrayView(b).sliced(start)));
    return lines;
}

bool writeAtomically(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // A write that is cut short (a full disk, a file-size limit) may only
    // show when the buffer is flushed, and commit() would still rename the
    // cut file into place: flush first and give up on any shortfall.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool writeSystemLines(const QString &path, const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines) {
        bytes += codec::encodeLine(line);
        bytes += "\r\n";
    }
    return writeAtomically(path, bytes);
}

bool appendSystemLine(const QString &path, QStringView text)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    const QByteArray bytes = codec::encodeLine(text) + "\r\n";
    return file.write(bytes) == bytes.size();
}

} // namespace qiv::textfile
