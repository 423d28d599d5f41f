// The keywords that a document's folder names and file name give.
#pragma once

#include <QString>

namespace qiv::mdlStrings {

// A keyword list ("|" then piece;1| per piece) of the folder names and the
// file name without its extension, split at "/", ",", ";", "_", "(", ")",
// "-", "." and blanks; the first path element (before the first "/") is not
// used. Pieces blocked by the block list (" " & upper case & " " found in
// blackListWords) are left out; empty pieces stay as ";1|" entries, which
// the list readers skip.
QString KeywordsFromFileName(const QString &path, const QString &blackListWords);

} // namespace qiv::mdlStrings
