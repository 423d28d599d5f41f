// The readable source table of a pack ("NNN<TAB>text" per entry) and its plain text.
#pragma once

#include "platform/status.h"

#include <QString>
#include <QStringList>
#include <QStringView>

namespace qiv::language {

// One line per entry: the entry number, a TAB, then the text exactly as it is
// to stand in the pack. Blank lines and lines starting with "#" are comments.
// The numbers must run 0, 1, 2 ... without a gap up to expectedCount - 1, so
// that no entry can slip into another's place. InvalidArgument names the line.
Result<QStringList> parseEntryTable(QStringView table, int expectedCount);

// The pack's plain text: the entries joined by " | ". InvalidArgument when an
// entry would not cut back to itself (it holds " | " or ends with " |", or
// the list is one empty entry).
Result<QString> joinEntries(const QStringList &entries);

} // namespace qiv::language
