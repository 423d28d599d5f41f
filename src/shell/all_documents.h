// Every document of a database as a row of the results list: path, kind, source, category and date.
#pragma once

#include "database/database_identity.h"
#include "database/record_file.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace qiv::alldocs {

struct DocumentRow {
    qint64 number = 0;
    QString path; // trimmed
    QString kind; // the key of its small icon (mainMdl::GetFileKind)
    QString source;
    QString category;
    QString date;
    double dateValue = 0; // the date itself, 0 = none

    bool operator==(const DocumentRow &) const = default;
};

// Reads a database's documents in document-number order, a batch at a time,
// so that a window can let its events run between batches. Each member file
// is opened once, together from an OpenedDatabase whose lock is let go once
// they are open (the rows are all of the database as it was then), and
// category and source names are read once each.
//
// Source: the source's name trimmed, or noneText for no source (id 0 or
// outside 1 to 32000). Category: the category's name trimmed; noneText for
// an empty name; "0" for no category. Date: the document date in the general
// date form. When the document information cannot be read at all the source
// is empty and the category noneText.
class DocumentLister {
public:
    // noneText: the interface's word for "none" (text 313).
    DocumentLister(const QString &dtaPath, QString noneText);

    // The database the rows are read from, as it was when they were opened
    // (a default identity when it could not be opened).
    const DatabaseIdentity &identity() const { return m_identity; }

    // The number of the first free path record (the records + 1), 0 when the
    // path file cannot be opened; a missing one reads as empty, and is not
    // created.
    qint64 firstFreeRecord() const { return m_paths.isOpen() ? m_paths.firstFreeRecord() : 0; }
    // The path record read next.
    qint64 nextRecord() const { return m_next; }
    bool atEnd() const { return !m_paths.isOpen() || m_next > m_paths.recordCount(); }

    // Up to `count` more rows. A record whose path is blank is skipped, so
    // the documents after it are listed all the same.
    QList<DocumentRow> next(int count);

private:
    void fillInfo(DocumentRow &row);

    QString m_db;
    QString m_none;
    RecordFile m_paths;
    RecordFile m_info;
    RecordFile m_categories;
    RecordFile m_sources;
    DatabaseIdentity m_identity;
    bool m_infoReadable = false;
    QHash<qint64, QString> m_categoryNames;
    QHash<qint64, QString> m_sourceNames;
    qint64 m_next = 1;
};

} // namespace qiv::alldocs
