// The private cache of word-processor document texts, keyed by full path, size and modification time.
#pragma once

#include <QString>

#include <optional>

namespace qiv::mdlDocuments {

// The cache file for the document as it is now, in the private text cache
// folder (folders::textCacheFolder()): a hash of the document's full path,
// size and modification time, so two documents of the same name never share
// an entry and an edited document is converted again. Empty when the document
// is not a file or there is no private cache folder.
QString WordTextCacheFile(const QString &documentPath);

// The text kept in a cache file, if there is one. An empty entry is none.
std::optional<QString> ReadWordTextCache(const QString &cacheFile);

// Replaces the cache file in one step; false when it cannot be written. An
// empty text is written as an empty entry, which reads as none.
bool WriteWordTextCache(const QString &cacheFile, const QString &text);

// The cached text of the document as it is now, if it has been read before.
std::optional<QString> CachedWordDocumentText(const QString &documentPath);

} // namespace qiv::mdlDocuments
