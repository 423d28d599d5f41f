// Finding and reading pack files: the plain text a rich-text box shows for them.
#pragma once

#include "language/language_pack.h"

#include <QString>

#include <optional>

namespace qiv::language {

// A pack file larger than this is read up to this size only.
inline constexpr qint64 kMaxPackBytes = 64 * 1024 * 1024;

// The language's pack in the program's folder. For English, when the
// program's folder has none, the copy installed with the program.
QString packPath(Language language);

// The plain text of a pack file, RTF or plain text alike; nullopt when the
// file does not exist or cannot be read.
std::optional<QString> readPackText(const QString &path);

// The English pack's plain text, empty when the pack is missing or holds no
// text: the case in which the start-up shows the missing-pack message.
QString readEnglishPackText();

} // namespace qiv::language
