// The whole-drive walk's folder listing, and the path rule the shell borrows.
#pragma once

#include <QString>
#include <QStringList>

namespace qiv::mdlComputer {

// The paths of the folder's direct sub-folders, by name without regard to
// case; a list rather than paths joined by "|", as a name may hold "|". A
// sub-folder whose lower-cased path holds a non-empty entry of
// excludedFolders (";"-separated, compared lower-cased) is left out. Links
// to folders are not followed. Nothing when the folder cannot be listed.
QStringList ListSubFolders(const QString &folder, const QString &excludedFolders);

// The folders whose lower-cased path holds no non-empty entry of
// excludedFolders (";"-separated, compared lower-cased), in their order.
QStringList WithoutExcludedFolders(const QStringList &folders, const QString &excludedFolders);

// The path without its last "." and the extension after it; a path whose
// last element has no "." is returned as it is ("Sample.dta" gives "Sample").
QString RemoveExtension(const QString &path);

} // namespace qiv::mdlComputer
