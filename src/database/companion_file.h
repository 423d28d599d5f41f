// Reading a database's hidden companion files (its stamp, an add journal, an install marker) whole, with a cap, and their numbers.
#pragma once

#include "platform/status.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtEndian>

#include <functional>

namespace qiv::dbfiles {

// The numbers of the binary companions (the stamp, an add journal): little-endian, 8 or 4 bytes.
inline void appendNumber(QByteArray &bytes, qint64 value)
{
    char raw[8];
    qToLittleEndian<qint64>(value, raw);
    bytes.append(raw, 8);
}

inline void appendNumber32(QByteArray &bytes, quint32 value)
{
    char raw[4];
    qToLittleEndian<quint32>(value, raw);
    bytes.append(raw, 4);
}

// The number at offset; the caller has checked that its bytes are there.
inline qint64 numberAt(QByteArrayView bytes, qsizetype offset)
{
    return qFromLittleEndian<qint64>(bytes.data() + offset);
}

inline quint32 number32At(QByteArrayView bytes, qsizetype offset)
{
    return qFromLittleEndian<quint32>(bytes.data() + offset);
}

// The file's bytes. A file longer than cap is none of the kind asked for, and
// reading it whole could take more memory than there is: Corruption, "it is
// longer than <kind> can be". One that cannot be read: an IoError with the
// reason. The file is looked at by its caller first (a folder or a link in
// its place is the caller's to judge).
Result<QByteArray> readCompanion(const QString &path, qint64 cap, const QString &kind);

// A companion is written whole under a temporary name beside it ("." + its
// name + "-" + random) and renamed into place. A power cut in that rename
// can keep both names, and a disk check then empties one of them: the whole
// one is the temporary. The bytes of the first temporary beside the companion
// that isWhole takes (read with the cap); empty where there is none. An
// IoError when the folder cannot be listed.
Result<QByteArray> wholeTemporaryOf(
    const QString &companion, qint64 cap, const std::function<bool(const QByteArray &)> &isWhole);

} // namespace qiv::dbfiles
