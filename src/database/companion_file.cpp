// The one capped read of a companion file, and what its outcomes mean.
#include "database/companion_file.h"

#include "platform/folder_entries.h"
#include "platform/system_error.h"
#include "platform/whole_file_reader.h"

#include <QDir>
#include <QFileInfo>

namespace qiv::dbfiles {

// Reads the whole file through WholeFileReader with the cap and maps its three outcomes to a
// result: the bytes, a Corruption naming kind, or an IoError with the path and the system's
// reason.
Result<QByteArray> readCompanion(const QString &path, qint64 cap, const QString &kind)
{
    WholeFileReader reader;
    switch (reader.read(path, cap)) {
    case WholeFileReader::Outcome::Read:
        return reader.takeBytes();
    case WholeFileReader::Outcome::TooLarge:
        return Status::corruption(QStringLiteral("it is longer than %1 can be").arg(kind));
    case WholeFileReader::Outcome::Failed:
        break;
    }
    return Status::ioError(QStringLiteral("Cannot read %1: %2").arg(path, systemErrorText()));
}

// Each folder entry that is not a folder and whose name starts with "." + the companion's name +
// "-" is read whole. An entry that cannot be read, or that isWhole rejects, is passed over without
// a status. The first accepted one in listing order is returned.
Result<QByteArray> wholeTemporaryOf(
    const QString &companion, qint64 cap, const std::function<bool(const QByteArray &)> &isWhole)
{
    const QFileInfo info(companion);
    const QString temporary = u'.' + info.fileName() + u'-';
    const folderentries::Listing listing = folderentries::list(info.absolutePath());
    if (listing.error != 0)
        return Status::ioError(
            QStringLiteral("Cannot list the folder %1: %2").arg(info.absolutePath(), systemErrorText(listing.error)));
    for (const folderentries::Entry &entry : listing.entries) {
        if (entry.folder || !entry.name.startsWith(temporary))
            continue;
        const Result<QByteArray> bytes = readCompanion(info.dir().filePath(entry.name), cap, QStringLiteral("it"));
        if (bytes && isWhole(bytes.value()))
            return bytes;
    }
    return QByteArray();
}

} // namespace qiv::dbfiles
