// Reading a database's hidden companion files (its stamp, an add journal, an install marker) whole, with a cap.
#pragma once

#include "platform/status.h"

#include <QByteArray>
#include <QString>

namespace qiv::dbfiles {

// The file's bytes. A file longer than cap is none of the kind asked for, and
// reading it whole could take more memory than there is: Corruption, "it is
// longer than <kind> can be". One that cannot be read: an IoError with the
// reason. The file is looked at by its caller first (a folder or a link in
// its place is the caller's to judge).
Result<QByteArray> readCompanion(const QString &path, qint64 cap, const QString &kind);

} // namespace qiv::dbfiles
