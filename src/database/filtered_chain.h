// FilteredChain: a keyword's documents in chain order that pass the search filter, for every lookup.
#pragma once

#include "database/posting_chain.h"
#include "database/record_file.h"
#include "database/search_filter.h"

#include <QList>
#include <QString>

#include <optional>

namespace qiv {

// The four member files a keyword lookup reads, each found from the .dta path.
struct LookupFiles {
    RecordFile dnf, pth, wrd, dta;

    explicit LookupFiles(const QString &db);
    // All four are opened (and so created when missing) before anything is read.
    bool open();
};

// The number of hits at which a lookup's walk stops: maxCount when it is a
// whole number of at least 1; -1 (never) for -1, 0 or a fraction.
qint64 hitLimit(double maxCount);

// Whether the document passes the filter, on its information record in dnf
// (a document without one has no category, source or date, as the zero
// record reads). Every lookup and the deep scan filter through it.
bool documentPassesFilter(RecordFile &dnf, qint64 document, const SearchFilter &filter);

// Whether each of documents passes the filter, as documentPassesFilter says,
// their information records read in one pass over dnf in record order.
QList<bool> documentsPassFilter(RecordFile &dnf, const QList<qint64> &documents, const SearchFilter &filter);

// The trimmed paths of documents, in their order, read in one pass over the
// path file in record order; nothing for a document without a path record.
QList<std::optional<QString>> readPaths(RecordFile &pth, const QList<qint64> &documents);

// Usage:
//   for (FilteredChain docs(files, word.FirstPosting, filter); docs.next();)
//       if (docs.readPath(&path)) use(docs.document(), path);
// The walk is PostingChain's, so it always ends. A document without an
// information record has no category, source or date, as the zero record reads.
class FilteredChain {
public:
    FilteredChain(LookupFiles &files, double firstPosting, const SearchFilter &filter);

    // Moves to the next posting whose document passes the filter.
    bool next();

    qint64 document() const { return m_document; }
    // The document's trimmed path; false when it has no path record (nothing
    // to show or open, so callers give no hit for it).
    bool readPath(QString *path);

private:
    LookupFiles &m_files;
    PostingChain m_chain;
    SearchFilter m_filter;
    qint64 m_document = 0;
};

} // namespace qiv
