// A keyword's documents in chain order that pass the search filter, for every lookup.
#pragma once

#include "database/opened_database.h"
#include "database/posting_chain.h"
#include "database/record_file.h"
#include "database/search_filter.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace qiv {

// The four member files a keyword lookup reads, taken from one
// OpenedDatabase.
struct LookupFiles {
    RecordFile dnf, pth, wrd, dta;
    // Whether a walk reads the documents' paths; without them every document
    // that has a path record is visited with an empty path, for a caller
    // that wants the documents alone (the categoriser's many lookups).
    bool readsPaths = true;

    explicit LookupFiles(const QString &db);
    ~LookupFiles();
    // All four are opened together from one OpenedDatabase (never created
    // when missing: they read as empty), whose lock is held until the files
    // go: they are all of one database, never two an install switched
    // between, nor one an add of another program is changing in place. The
    // Status says why the database cannot be read.
    Status open();
    // The database the files were opened from (after open()).
    const OpenedDatabase &database() const { return *m_opened; }

private:
    QString m_db;
    std::unique_ptr<OpenedDatabase> m_opened;
};

// The number of hits at which a lookup's walk stops: maxCount when it is a
// whole number of at least 1; -1 (never) for -1, 0 or a fraction.
qint64 hitLimit(double maxCount);

// Whether the document passes the filter, on its information record in dnf
// (a document without one has no category, source or date, as the zero
// record reads); an IoError when the record could not be read. Every lookup
// and the deep scan filter through it.
Result<bool> documentPassesFilter(RecordFile &dnf, qint64 document, const SearchFilter &filter);

// Whether each of documents passes the filter, as documentPassesFilter says,
// their information records read in one pass over dnf in record order; an
// IoError when a read failed.
Result<QList<bool>> documentsPassFilter(RecordFile &dnf, const QList<qint64> &documents, const SearchFilter &filter);

// The trimmed paths of documents, in their order, read in one pass over the
// path file in record order; nothing for a document without a path record.
// An IoError when a read failed.
Result<QList<std::optional<QString>>> readPaths(RecordFile &pth, const QList<qint64> &documents);

// The documents of a keyword's chain, for every lookup:
//   forEachChainDocument(files, word.FirstPosting, filter, [] { return kChainBatch; },
//       [&](qint64 document, const QString &path) { use(document, path); return true; });
// visit(document, path) is called once for each different document, at its
// first posting in chain order, that passes the filter and has a path record
// (a document without one has nothing to show or open), until visit returns
// false. A document's filter fields and path cannot change during a walk, so
// judging it at its first posting is judging it at every one. The chain is
// read a batch at a time (at most batchSize() documents, asked before each
// batch), and the batch's filter fields and paths are each gathered in one
// pass in record order. The walk is PostingChain's, so it always ends.
// A read that fails ends the walk with its IoError: the documents visited so
// far are then not the keyword's documents, and no answer.
// The most documents a walk judges and reads together: bounds the memory a
// walk over a very long chain holds.
inline constexpr qsizetype kChainBatch = 4096;

Status forEachChainDocument(LookupFiles &files, double firstPosting, const SearchFilter &filter,
    const std::function<qsizetype()> &batchSize,
    const std::function<bool(qint64 document, const QString &path)> &visit);

} // namespace qiv
