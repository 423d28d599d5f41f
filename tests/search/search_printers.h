// Readable failures for the search tests: texts, rows and topic nodes as words, not bytes.
#pragma once

#include "search/article_topics.h"
#include "search/result_handover.h"
#include "search/result_rows.h"

#include <QString>

#include <ostream>

// Quotes the text, so leading and trailing blanks, such as cleaned keywords keep, show in
// failures.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace qiv::search {

// Lays out a row's path, number, kind, source, category and both dates, so a failed list
// comparison shows which field differs.
inline void PrintTo(const ResultRow &r, std::ostream *out)
{
    *out << '{' << r.path.toStdString() << " #" << r.documentNumber << ' ' << r.kind.toStdString() << " | "
         << r.source.toStdString() << " | " << r.category.toStdString() << " | " << r.date << ' '
         << r.dateText.toStdString() << '}';
}

// Names the parent key and image, the fields a tree's shape depends on.
inline void PrintTo(const TopicNode &n, std::ostream *out)
{
    *out << '{' << n.key.toStdString() << ", " << n.text.toStdString() << ", parent " << n.parentKey.toStdString()
         << ", image " << n.image << '}';
}

// Path and document number, the two fields the entry holds.
inline void PrintTo(const HandOverEntry &e, std::ostream *out)
{
    *out << '{' << e.path.toStdString() << " #" << e.documentNumber << '}';
}

} // namespace qiv::search
