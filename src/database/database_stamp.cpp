// The stamp file read, written and counted.
#include "database/database_stamp.h"

#include "database/companion_path.h"
#include "database/member_identity.h"
#include "database/pending_install.h"
#include "platform/crc32c.h"
#include "platform/fault_point.h"
#include "platform/system_error.h"
#include "platform/text_file.h"
#include "platform/whole_file_reader.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <QtEndian>

namespace qiv::dbfiles {
namespace {

constexpr QByteArrayView kMagic = "QIVSTAMP";
constexpr qsizetype kNumber = 8;
constexpr qsizetype kLength = kMagic.size() + 2 * kNumber + 4;

Status damaged(const QString &path, const QString &why)
{
    return Status::corruption(QStringLiteral("The stamp %1 of the database is damaged: %2. It is made anew by the "
                                             "next add to the database or the next build of it.")
                                  .arg(path, why));
}

} // namespace

QString stampPath(const QString &dtaPath)
{
    return companionPath(dtaPath, QStringLiteral("stamp"));
}

QString pendingStampPath(const QString &dtaPath)
{
    return companionPath(dtaPath, QStringLiteral("stamp.new"));
}

QByteArray encodeStamp(const DatabaseStamp &stamp)
{
    QByteArray bytes = kMagic.toByteArray();
    char raw[kNumber];
    qToLittleEndian<quint64>(stamp.install, raw);
    bytes.append(raw, kNumber);
    qToLittleEndian<quint64>(stamp.writes, raw);
    bytes.append(raw, kNumber);
    char sum[4];
    qToLittleEndian<quint32>(crc32c::of(bytes), sum);
    bytes.append(sum, 4);
    return bytes;
}

Result<DatabaseStamp> readStampFile(const QString &path)
{
    const Result<FileIdentity> file = lookAt(path);
    if (!file)
        return file.status();
    if (!file.value().exists())
        return DatabaseStamp {};
    if (!file.value().regular)
        return damaged(path, QStringLiteral("it is not a file"));
    WholeFileReader reader;
    switch (reader.read(path, kLength)) {
    case WholeFileReader::Outcome::TooLarge:
        return damaged(path, QStringLiteral("it is longer than a stamp"));
    case WholeFileReader::Outcome::Failed:
        return Status::ioError(QStringLiteral("Cannot read %1: %2").arg(path, systemErrorText()));
    case WholeFileReader::Outcome::Read:
        break;
    }
    const QByteArrayView bytes(reader.data(), reader.size());
    if (bytes.size() != kLength || !bytes.startsWith(kMagic)
        || qFromLittleEndian<quint32>(bytes.data() + kLength - 4) != crc32c::of(bytes.first(kLength - 4)))
        return damaged(path, QStringLiteral("it is not whole"));
    DatabaseStamp stamp;
    stamp.install = qFromLittleEndian<quint64>(bytes.data() + kMagic.size());
    stamp.writes = qFromLittleEndian<quint64>(bytes.data() + kMagic.size() + kNumber);
    if (!stamp.exists())
        return damaged(path, QStringLiteral("it names no install"));
    return stamp;
}

Status writeStampFile(const QString &path, const DatabaseStamp &stamp)
{
    if (!faults::pass("write") || !textfile::writeAtomically(path, encodeStamp(stamp)))
        return Status::ioError(QStringLiteral("Cannot write %1: %2").arg(path, systemErrorText()));
    return Status::ok();
}

DatabaseStamp freshStamp()
{
    DatabaseStamp stamp;
    while (stamp.install == 0)
        stamp.install = QRandomGenerator::system()->generate64();
    return stamp;
}

Result<DatabaseStamp> ensureStamp(const QString &dtaPath)
{
    const QString path = stampPath(dtaPath);
    const Result<DatabaseStamp> was = readStampFile(path);
    if (!was && was.status().code() != Status::Code::Corruption)
        return was.status();
    if (was && was.value().exists())
        return was.value();
    // A database made before stamps, or one whose stamp is damaged, gets a
    // new one: what was listed from it or built over it is then told the
    // database changed, which is the safe side.
    const DatabaseStamp made = freshStamp();
    if (Status written = writeStampFile(path, made); !written)
        return written;
    // On the disk before anything names it (an add's journal): a journal
    // whose stamp a power loss took would name no database there is.
    if (Status synced = syncFile(QFileInfo(path).absolutePath()); !synced)
        return synced;
    return made;
}

Result<DatabaseStamp> countWrite(const QString &dtaPath)
{
    const Result<DatabaseStamp> before = ensureStamp(dtaPath);
    if (!before)
        return before;
    if (Status counted = writeStampFile(stampPath(dtaPath), { before.value().install, before.value().writes + 1 });
        !counted)
        return counted;
    return before;
}

} // namespace qiv::dbfiles
