// Reading and writing whole text files: any line ending in, atomic rewrites out.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <optional>

namespace qiv::textfile {

// CR LF, CR and LF alone each end a line; a final line break adds no empty line.
QStringList splitLines(QStringView text);

// The whole file, or nothing when it cannot be read or is not a regular file. maxBytes guards against
// reading a huge file whole by mistake; a larger file is cut there.
std::optional<QByteArray> readBytes(const QString &path, qint64 maxBytes = -1);

// A document's text: its bytes decoded as a document (codec::decodeDocument).
// A document cut at maxBytes loses a UTF-8 character that the cut splits.
// Nothing when it cannot be read; errno then tells why.
std::optional<QString> readDocument(const QString &path, qint64 maxBytes = -1);

// A file the system writes itself (settings, word lists, log): each line is
// decoded on its own, Windows-1255 or UTF-8 (codec::decodeLine). With
// maxBytes, a larger file is read only that far.
std::optional<QStringList> readSystemLines(const QString &path, qint64 maxBytes = -1);
// The same lines from bytes already read.
QStringList systemLines(QByteArrayView bytes);

// Writing never follows a link: a link at path is replaced by a regular file
// (the program's own folders may hold a planted one), and what it pointed at
// stays untouched. On failure errno tells why.

// Replaces the file in one step, so a failure leaves the old file as it was.
// A replaced file keeps its permissions, unless mode (0 to 07777) is given:
// the file then has exactly that mode, whatever the creation mask. setUp,
// when given, is handed the new file's descriptor once it has its mode and
// before its bytes are written, to give it what else it is to have (its
// group, a mode of its own); its false, with errno set, fails the write.
bool writeAtomically(
    const QString &path, const QByteArray &bytes, int mode = -1, const std::function<bool(int fd)> &setUp = {});

// Writes each line (codec::encodeLine) followed by CR LF, atomically.
bool writeSystemLines(const QString &path, const QStringList &lines);

// Appends text and CR LF, creating the file when it is absent.
bool appendSystemLine(const QString &path, QStringView text);

// Appends each line (codec::encodeLine) followed by CR LF in one write.
bool appendSystemLines(const QString &path, const QStringList &lines);

} // namespace qiv::textfile
