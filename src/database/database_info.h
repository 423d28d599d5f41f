// DatabaseInfo: one-call access to document information, categories and sources.
#pragma once

#include "database/category_record.h"
#include "database/document_info_record.h"
#include "database/source_record.h"
#include "platform/status.h"

#include <QString>

#include <optional>

namespace qiv {
class OpenedDatabase;
}

namespace qiv::DatabaseInfo {

// Each call opens the member file (.DNF, .DTG or .RCS beside the database's
// .dta file; created empty when missing and its folder exists), reads or
// writes one record and closes it. A document number, category id or source
// id arrives as a double and is rounded (half to even) to address the record.
// A number below 1 or past the end reads the zero record: numbers 0, the date
// 0, text fields of characters of code 0. A file that cannot be opened or
// read gives empty text or 0 too, and failure, when given, says why: a
// caller that must tell "nothing stored" from "could not read" passes one.

QString GetDocKeywords(const QString &db, double documentNumber, Status *failure = nullptr); // trimmed
// The same from a database its caller holds open, so that what the caller
// read before it (a document's number) is of the same database.
QString GetDocKeywords(const OpenedDatabase &db, double documentNumber, Status *failure = nullptr);
QString GetDocKeywordCounts(const QString &db, double documentNumber, Status *failure = nullptr); // all 300 characters
QString GetDocDates(const QString &db, double documentNumber, Status *failure = nullptr); // all 130 characters
QString GetDocTopics(const QString &db, double documentNumber, Status *failure = nullptr); // all 500 characters
QString GetDocClassification(const QString &db, double documentNumber, Status *failure = nullptr); // all 15 characters
double GetDocCategoryId(const QString &db, double documentNumber, Status *failure = nullptr); // 0 = none
double GetDocSourceId(const QString &db, double documentNumber, Status *failure = nullptr); // 0 = none
double GetDocDate(const QString &db, double documentNumber, Status *failure = nullptr); // 0 = no date, or unreadable

// The whole record; nothing when the document has no record, and when the
// file cannot be opened or read, which failure then says.
std::optional<DocumentInfoRecord> ReadDocumentInfo(const QString &db, double documentNumber, Status *failure = nullptr);
// Writes the record of document n at record n (never "appended"), extending
// the file with zero records when n lies past its end.
Status PutDocumentInfo(const QString &db, double documentNumber, const DocumentInfoRecord &record);

// Store topics (blank-padded, cut at 500 characters) or, only while the
// record's CategoryId is 0, the category id, and write the record back; the
// record's other bytes are kept as they were. On a number past the end a new
// record is written there. A record that cannot be read is not written.
Status SetDocTopics(const QString &db, double documentNumber, const QString &topics);
Status SetDocCategoryId(const QString &db, double documentNumber, double categoryId);

// Nothing (the old program's integer 0, "no such category or source") when
// the id is below 1 or above 32000, without touching the file; otherwise the
// category name trimmed, or the source name with all 60 characters; empty
// text when the file cannot be opened or read, which failure then says.
std::optional<QString> GetCategoryName(const QString &db, double categoryId, Status *failure = nullptr);
std::optional<QString> GetSourceName(const QString &db, double sourceId, Status *failure = nullptr);

// Writes the whole record at that record number.
Status PutCategory(const QString &db, double recordNumber, const CategoryRecord &record);
Status PutSource(const QString &db, double recordNumber, const SourceRecord &record);

// The first free record (records + 1; 1 for an empty or missing file); why,
// when it cannot be told (dbfiles::firstFreeRecord).
Result<qint64> CountCategories(const QString &db);
Result<qint64> CountSources(const QString &db);

} // namespace qiv::DatabaseInfo
