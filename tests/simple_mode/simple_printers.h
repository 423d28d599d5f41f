// Readable test failures for the simple mode's value types.
#pragma once

#include "simple_mode/structure_tree.h"
#include "simple_mode/topic_labels.h"

#include <QString>

#include <ostream>

// Sits in Qt's namespace so that GoogleTest's argument-dependent lookup finds it; it wraps the
// text in quotes so leading or trailing blanks show in a failure.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace qiv::simple {

// Prints every field between bars, so nodes that differ only in parent or picture can be told
// apart.
inline void PrintTo(const StructureNode &n, std::ostream *os)
{
    *os << '{' << n.key.toStdString() << " | " << n.text.toStdString() << " | under " << n.parentKey.toStdString()
        << " | picture " << n.picture << '}';
}

inline void PrintTo(const TopicLabels &labels, std::ostream *os)
{
    *os << '[';
    // Each caption is printed, and a disabled one gets a leading "-": one enabled "Solar" then one
    // disabled "Roof" prints as [Solar, -Roof].
    for (int k = 0; k < TopicLabels::kCount; ++k)
        *os << (k ? ", " : "") << (labels.enabled[k] ? "" : "-") << labels.captions[k].toStdString();
    *os << ']';
}

} // namespace qiv::simple
