// Which of many short patterns occur anywhere in one long text, found in a single pass over the text.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace qiv {

// For each pattern, whether text.contains(pattern) holds (exact comparison of
// UTF-16 units; an empty pattern occurs in every text). The patterns go into
// one automaton and the text is read once, so thousands of patterns against
// a text of megabytes cost about as much as reading the text and the patterns,
// not their product.
QList<bool> PatternsPresent(const QStringList &patterns, QStringView text);

} // namespace qiv
