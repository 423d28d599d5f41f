// The rule a database name typed by the user must pass.
#pragma once

#include <QString>

namespace qiv::building {

// A plain folder name: not empty after trimming blanks, no "/" or "\", not
// "." or "..", no control characters. The name is used trimmed.
bool isPlainDatabaseName(const QString &name);

} // namespace qiv::building
