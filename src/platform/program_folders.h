// Where the program keeps its writable things, its read-only resources and its private work folders.
#pragma once

#include <QString>

namespace qiv::folders {

// "The program's folder": settings, log, word lists, database roots, the
// sample database. QIV_HOME when set, else the per-user data folder. Created
// when missing. Never ends with "/".
QString programFolder();

// Read-only resources installed with the program (language pack, help,
// pictures, sample documents, default word lists): QIV_RESOURCES when set,
// else the share folder beside the program, else the build's share folder.
QString resourcesFolder();

// The temporary work folder ("Qiv3") and the word-processor text cache
// ("Qiv2"): private to the user (mode 0700, owned by the user, not a link).
// Empty when such a folder cannot be made safely.
QString workFolder();
QString textCacheFolder();

// Makes path a private folder of the current user, or checks that it is one.
bool ensurePrivateFolder(const QString &path);

} // namespace qiv::folders
