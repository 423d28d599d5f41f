// The program's private temporary folder, and the folder-exists test.
#pragma once

#include <QString>

namespace qiv::mdlDocuments {

// The private per-user folder that holds the work folder "Qiv3" (so
// GetTempFolder() + "/Qiv3" is folders::workFolder()); no closing "/".
// Empty when no private folder can be made. The word-processor text cache
// lives elsewhere (folders::textCacheFolder()).
QString GetTempFolder();

} // namespace qiv::mdlDocuments

namespace qiv::mainMdl {

// True when a folder of that path exists (a link to a folder counts).
bool FolderExists(const QString &path);

} // namespace qiv::mainMdl
