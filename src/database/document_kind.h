// The kind of a document (its results-list icon key) and whether a path is a web address.
#pragma once

#include <QString>

namespace qiv::mainMdl {

// "http://" or "https://" (any case) followed by at least one character.
bool IsWebAddress(const QString &path);

// The key of the document's small icon: "htm" for a web address and for
// html and xml files, "jpg" for jpeg and jpe, "mid" for mp3 and midi, else the
// lower-cased extension (the whole lower-cased path when it has none).
QString GetFileKind(const QString &path);

} // namespace qiv::mainMdl
