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

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QtEndian>

namespace qiv::dbfiles {
namespace {

// The first form had no write ids; it is read as a state with id 0 and
// written in the second form by the next write.
constexpr QByteArrayView kFirstMagic = "QIVSTAMP";
constexpr QByteArrayView kMagic = "QIVSTMP2";
constexpr qsizetype kNumber = 8;
constexpr qsizetype kFirstLength = kFirstMagic.size() + 2 * kNumber + 4;
constexpr qsizetype kIds = kMagic.size() + 3 * kNumber;
constexpr qsizetype kLength = kIds + kStampHistory * kNumber + 4;

Status damaged(const QString &path, const QString &why)
{
    return Status::corruption(QStringLiteral("The stamp %1 of the database is damaged: %2. It is made anew by the "
                                             "next add to the database or the next build of it.")
                                  .arg(path, why));
}

quint64 numberAt(QByteArrayView bytes, qsizetype at)
{
    return qFromLittleEndian<quint64>(bytes.data() + at);
}

bool checksumHolds(QByteArrayView bytes)
{
    return qFromLittleEndian<quint32>(bytes.data() + bytes.size() - 4) == crc32c::of(bytes.chopped(4));
}

std::size_t slot(quint64 writes)
{
    return std::size_t(writes % kStampHistory);
}

} // namespace

bool StampFile::hasHad(const DatabaseStamp &earlier) const
{
    if (!exists() || earlier.install != now.install || earlier.writes > now.writes)
        return false;
    if (earlier == now)
        return true;
    // A state of the first form has no id to find again.
    return earlier.id != 0 && now.writes - earlier.writes < quint64(kStampHistory)
        && ids[slot(earlier.writes)] == earlier.id;
}

StampFile StampFile::advancedTo(quint64 id) const
{
    StampFile next = *this;
    next.now = { now.install, now.writes + 1, id };
    next.ids[slot(next.now.writes)] = id;
    return next;
}

quint64 StampFile::idAt(quint64 writes) const
{
    return ids[slot(writes)];
}

StampFile StampFile::rewoundTo(const DatabaseStamp &earlier, quint64 replacedId) const
{
    StampFile back = *this;
    back.now = earlier;
    back.ids[slot(earlier.writes)] = earlier.id;
    if (now.writes > earlier.writes)
        back.ids[slot(earlier.writes + 1)] = replacedId;
    return back;
}

QString stampPath(const QString &dtaPath)
{
    return companionPath(dtaPath, QStringLiteral("stamp"));
}

QString pendingStampPath(const QString &dtaPath)
{
    return companionPath(dtaPath, QStringLiteral("stamp.new"));
}

QByteArray encodeStamp(const StampFile &stamp)
{
    // A state of the first form (an undo back to one) stays in that form.
    const bool first = stamp.now.id == 0;
    QByteArray bytes = (first ? kFirstMagic : kMagic).toByteArray();
    bytes.reserve(kLength);
    const auto put = [&](quint64 value) {
        char raw[kNumber];
        qToLittleEndian<quint64>(value, raw);
        bytes.append(raw, kNumber);
    };
    put(stamp.now.install);
    put(stamp.now.writes);
    if (!first) {
        put(stamp.now.id);
        for (quint64 id : stamp.ids)
            put(id);
    }
    char sum[4];
    qToLittleEndian<quint32>(crc32c::of(bytes), sum);
    bytes.append(sum, 4);
    return bytes;
}

Result<StampFile> readStampFile(const QString &path)
{
    const Result<FileIdentity> file = lookAt(path);
    if (!file)
        return file.status();
    if (!file.value().exists())
        return StampFile {};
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
    StampFile stamp;
    if (bytes.size() == kLength && bytes.startsWith(kMagic) && checksumHolds(bytes)) {
        stamp.now = { numberAt(bytes, kMagic.size()), numberAt(bytes, kMagic.size() + kNumber),
            numberAt(bytes, kMagic.size() + 2 * kNumber) };
        for (qsizetype i = 0; i < kStampHistory; ++i)
            stamp.ids[std::size_t(i)] = numberAt(bytes, kIds + i * kNumber);
        if (stamp.now.id == 0 || stamp.ids[slot(stamp.now.writes)] != stamp.now.id)
            return damaged(path, QStringLiteral("its write id is not among its states"));
    } else if (bytes.size() == kFirstLength && bytes.startsWith(kFirstMagic) && checksumHolds(bytes)) {
        stamp.now = { numberAt(bytes, kFirstMagic.size()), numberAt(bytes, kFirstMagic.size() + kNumber), 0 };
    } else {
        return damaged(path, QStringLiteral("it is not whole"));
    }
    if (!stamp.exists())
        return damaged(path, QStringLiteral("it names no install"));
    return stamp;
}

Result<StampFile> readStampOrNone(const QString &dtaPath)
{
    Result<StampFile> stamp = readStamp(dtaPath);
    if (!stamp && stamp.status().code() == Status::Code::Corruption)
        return StampFile {};
    return stamp;
}

Status writeStampFile(const QString &path, const StampFile &stamp)
{
    // Left there, a folder of the stamp's name would stop every write of the
    // database until someone deleted it by hand.
    const Result<FileIdentity> file = lookAt(path);
    if (!file)
        return file.status();
    if (file.value().folder)
        (void)QDir(path).removeRecursively();
    if (!faults::pass("write") || !textfile::writeAtomically(path, encodeStamp(stamp)))
        return Status::ioError(QStringLiteral("Cannot write %1: %2").arg(path, systemErrorText()));
    return Status::ok();
}

quint64 randomStampNumber()
{
    quint64 number = 0;
    while (number == 0)
        number = QRandomGenerator::system()->generate64();
    return number;
}

StampFile freshStamp()
{
    StampFile stamp;
    stamp.now = { randomStampNumber(), 0, randomStampNumber() };
    stamp.ids[slot(0)] = stamp.now.id;
    return stamp;
}

Result<StampFile> ensureStamp(const QString &dtaPath)
{
    const QString path = stampPath(dtaPath);
    const Result<StampFile> was = readStampFile(path);
    if (!was && was.status().code() != Status::Code::Corruption)
        return was.status();
    if (was && was.value().exists())
        return was.value();
    // A database made before stamps, or one whose stamp is damaged, gets a
    // new one: what was listed from it or built over it is then told the
    // database changed, which is the safe side.
    const StampFile made = freshStamp();
    if (Status written = writeStampFile(path, made); !written)
        return written;
    // On the disk before anything names it (an add's journal): a journal
    // whose stamp a power loss took would name no database there is.
    if (Status synced = syncFile(QFileInfo(path).absolutePath()); !synced)
        return synced;
    return made;
}

Result<StampFile> countWrite(const QString &dtaPath)
{
    const Result<StampFile> before = ensureStamp(dtaPath);
    if (!before)
        return before;
    if (Status counted = writeStampFile(stampPath(dtaPath), before.value().advancedTo(randomStampNumber())); !counted)
        return counted;
    return before;
}

} // namespace qiv::dbfiles
