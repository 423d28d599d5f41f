// The one capped read of a companion file, and what its outcomes mean.
#include "database/companion_file.h"

#include "platform/system_error.h"
#include "platform/whole_file_reader.h"

namespace qiv::dbfiles {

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

} // namespace qiv::dbfiles
