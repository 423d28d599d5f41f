// Which of many words a database knows as keywords, in one pass over its word file.
#pragma once

#include "platform/status.h"

#include <QList>
#include <QStringList>

namespace qiv::summaries {

// For each word, whether mainMdl::KeywordExists(db, word) holds (the same
// comparison: trimmed stored word and word, both in lower case), found in
// one scan of the word file however many words are asked. All false with no
// database named, or for a database without the file; why, when the
// database or the file cannot be opened or read.
Result<QList<bool>> KnownKeywords(const QString &db, const QStringList &words);

} // namespace qiv::summaries
