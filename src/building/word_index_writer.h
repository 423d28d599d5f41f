// Writing a build's word table out as the word and posting files.
#pragma once

#include "building/word_table.h"
#include "platform/status.h"

#include <QString>

namespace qiv::building {

// Word k is word record k; its postings, in the table's order (highest
// count first), are one run of consecutive posting records, the runs in word
// order without gaps, each posting pointing at the next and the last flagged.
Status writeWordIndex(const WordTable &words, const QString &wrdPath, const QString &dtaPath);

} // namespace qiv::building
