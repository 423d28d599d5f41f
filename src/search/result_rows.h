// The rows of the results list: what each hit shows, read from the database's information files once per search.
#pragma once

#include "database/database_identity.h"
#include "database/opened_database.h"
#include "database/record_file.h"
#include "database/word_lookup.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace qiv::search {

// One row of the results list. A row keeps its own document number, kind
// (the key of its icon) and date value, so that every re-sort moves whole
// rows.
struct ResultRow {
    QString path; // the row text: the document path or web address
    qint64 documentNumber = 0;
    QString kind; // mainMdl::GetFileKind of the path
    QString source; // the source's name, or the missing-name text
    QString category; // the category's name, or the missing-name text
    double date = 0; // the document's date value, 0 = none
    QString dateText; // the date in the general date form
    bool operator==(const ResultRow &) const = default;
};

// Reads the rows of many hits with each information file opened once, each
// category and source name read once and each date put in words once. The
// information records of many hits are read in record order, close ones in
// one call. The files are opened together from an OpenedDatabase with the
// identity the hits were listed under: once the database has changed since
// (another program rebuilt it), status() is Stale and no row is read, so a
// row never shows another database's category, source or date. Nothing is
// created: a missing information file reads as documents without source,
// category and date. A file that is there but cannot be opened or read is
// no such thing: status() says so, and the rows read since are not to be
// shown.
class ResultRowReader {
public:
    // db is the .dta path, listed the identity the hits were read under;
    // missingName is shown for a document without a source or category, an
    // id outside 1 to 32000, or a blank name.
    ResultRowReader(const QString &db, const DatabaseIdentity &listed, const QString &missingName);

    ResultRow row(const WordHit &hit);
    // The rows of the hits, in the hits' order.
    QList<ResultRow> rows(const QList<WordHit> &hits);

    // Ok, or why a file could not be opened or a read failed.
    const Status &status() const { return m_status; }

private:
    // What a document's information record gives a row.
    struct Info {
        double sourceId = 0;
        double categoryId = 0;
        double date = 0;
    };
    static Info infoOf(QByteArrayView record);
    ResultRow rowOf(const WordHit &hit, const Info &info);
    QString name(RecordFile &file, bool open, QHash<qint64, QString> &cache, double id, qsizetype nameOffset,
        qsizetype nameWidth);
    QString dateText(double date);

    bool openForReading(const OpenedDatabase &db, dbfiles::Member member, RecordFile &file);
    // The record's bytes; empty on a short read, and when the read failed,
    // which is kept in m_status.
    QByteArrayView fetch(RecordFile &file, qint64 n);

    QString m_missing;
    Status m_status;
    RecordFile m_dnf;
    RecordFile m_dtg;
    RecordFile m_rcs;
    bool m_dnfOpen = false;
    bool m_dtgOpen = false;
    bool m_rcsOpen = false;
    QHash<qint64, QString> m_categories;
    QHash<qint64, QString> m_sources;
    QHash<quint64, QString> m_dateTexts; // by the date's bits
};

// The document numbers of the rows, each followed by "|" (ResultList).
QString ResultListText(const QList<ResultRow> &rows);
QString ResultListText(const QList<WordHit> &hits);

} // namespace qiv::search
