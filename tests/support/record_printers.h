// Readable test failures for the record value types (found by GoogleTest through PrintTo).
#pragma once

#include "database/document_info_record.h"
#include "database/path_record.h"
#include "database/posting_record.h"
#include "database/word_lookup.h"
#include "database/word_record.h"
#include "maintenance/categories_sources.h"

#include <ostream>

namespace qiv {

// GoogleTest finds these PrintTo overloads by argument-dependent lookup in the records' own
// namespaces, so a failing assertion prints a record as a brace list of its fields. Strings go
// through printable, which puts quotes around them and writes each NUL character as a visible
// backslash-zero, so any NULs in a field show up in the failure message.
inline std::string printable(const QString &text)
{
    QString shown = text;
    shown.replace(QChar(0), QStringLiteral("\\0"));
    return '"' + shown.toStdString() + '"';
}

inline void PrintTo(const PostingRecord &r, std::ostream *os)
{
    *os << "{word " << r.WordNumber << ", count " << r.Count << ", document " << r.DocumentNumber << ", next "
        << r.NextPosting << ", last " << r.IsLast << '}';
}
inline void PrintTo(const WordRecord &r, std::ostream *os)
{
    *os << '{' << r.WordNumber << ", " << printable(r.Word) << ", first " << r.FirstPosting << '}';
}
inline void PrintTo(const PathRecord &r, std::ostream *os)
{
    *os << '{' << r.DocumentNumber << ", " << printable(r.Path) << '}';
}
inline void PrintTo(const DocumentInfoRecord &r, std::ostream *os)
{
    *os << "{document " << r.DocumentNumber << ", source " << r.SourceId << ", date " << r.DocumentDate << ", class "
        << printable(r.Classification) << ", category " << r.CategoryId << ", keywords " << printable(r.Keywords)
        << '}';
}
inline void PrintTo(const WordHit &h, std::ostream *os)
{
    *os << '{' << h.documentNumber << ", " << printable(h.path) << '}';
}

namespace maintenance {
// Defined inside maintenance because lookup for IdName searches that namespace and not the
// enclosing qiv.
inline void PrintTo(const IdName &entry, std::ostream *os)
{
    *os << '{' << entry.id << ", " << printable(entry.name) << '}';
}
} // namespace maintenance

} // namespace qiv
