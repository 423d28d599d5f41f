// Reading and writing single records of the .DNF, .DTG and .RCS files.
#include "database/database_info.h"

#include "database/coding.h"
#include "database/database_files.h"
#include "database/database_lock.h"
#include "database/database_stamp.h"
#include "database/members_vouched.h"
#include "database/opened_database.h"
#include "database/record_counters.h"
#include "platform/vb.h"

namespace qiv::DatabaseInfo {
namespace {

using dbfiles::Member;
namespace dnf = document_info_format;

// Record n of the file opened for reading; nothing on a short read; an
// IoError when the file cannot be opened or the read failed.
template <class Record> Result<std::optional<Record>> readRecord(const OpenedDatabase &opened, Member member, qint64 n)
{
    Result<RecordFile> read = opened.read(member);
    if (!read)
        return read.status();
    RecordFile &file = read.value();
    std::optional<Record> record = file.tryRead<Record>(n);
    if (!record && !file.readStatus())
        return file.readStatus();
    return record;
}

template <class Record> Result<std::optional<Record>> readRecord(const QString &db, Member member, qint64 n)
{
    return readRecord<Record>(OpenedDatabase(db), member, n);
}

// The value, or nothing with *failure set: a short read (an empty value)
// stays apart from a failed one.
template <class T> std::optional<T> unlessFailed(Result<T> result, Status *failure)
{
    if (result)
        return std::move(result).value();
    if (failure)
        *failure = result.status();
    return std::nullopt;
}

// The record of the document: the zero record on a short read; nothing when
// the file cannot be read.
template <class Database>
std::optional<DocumentInfoRecord> readInfo(const Database &db, double documentNumber, Status *failure)
{
    const auto record = unlessFailed(
        readRecord<DocumentInfoRecord>(db, Member::Dnf, coding::recordNumberOf(documentNumber)), failure);
    if (!record)
        return std::nullopt;
    return record->value_or(DocumentInfoRecord {});
}

template <class Database, class Field>
auto infoField(const Database &db, double documentNumber, Status *failure, Field field)
    -> decltype(field(DocumentInfoRecord {}))
{
    const auto record = readInfo(db, documentNumber, failure);
    return record ? field(*record) : decltype(field(DocumentInfoRecord {})) {};
}

// Changes one field in the record's own bytes, so every other byte is
// written back exactly as it was read.
template <class Change> Status changeInfo(const QString &db, double documentNumber, Change change)
{
    const qint64 n = coding::recordNumberOf(documentNumber);
    if (n < 1)
        return Status::invalidArgument(QStringLiteral("Document %1 has no information record").arg(documentNumber));
    const dbfiles::WriterLock writer(db);
    if (!writer)
        return writer.status();
    if (Status settled = dbfiles::settleDatabase(db); !settled)
        return settled;
    RecordFile file = dbfiles::recordFile(db, Member::Dnf);
    if (Status s = file.open(RecordFile::Access::ReadWrite); !s.isOk())
        return s;
    const QByteArrayView old = file.fetch(n);
    // A record that could not be read is never written over as if it were new.
    if (old.isEmpty() && !file.readStatus())
        return file.readStatus();
    QByteArray record = old.isEmpty() ? QByteArray(dnf::kLength, '\0') : old.toByteArray();
    change(record);
    // The information file is part of what the stamp describes.
    if (Status counted = dbfiles::countWrite(db, { { Member::Dnf, { (n - 1) * dnf::kLength, record } } }).status();
        !counted)
        return counted;
    return file.write(n, record);
}

template <class Record> Status putRecord(const QString &db, Member member, double recordNumber, const Record &record)
{
    const qint64 n = coding::recordNumberOf(recordNumber);
    if (n < 1)
        return Status::invalidArgument(QStringLiteral("Record %1 does not exist").arg(recordNumber));
    const dbfiles::WriterLock writer(db);
    if (!writer)
        return writer.status();
    if (Status settled = dbfiles::settleDatabase(db); !settled)
        return settled;
    RecordFile file = dbfiles::recordFile(db, member);
    if (Status s = file.open(RecordFile::Access::ReadWrite); !s.isOk())
        return s;
    const QByteArray bytes = record.encode();
    if (Status counted = dbfiles::countWrite(db, { { member, { (n - 1) * file.recordLength(), bytes } } }).status();
        !counted)
        return counted;
    return file.write(n, bytes);
}

// The name field of a category or source record: nothing when the id is out
// of range (the file is not touched), empty text when the file cannot be read.
template <class Record>
std::optional<QString> nameById(const QString &db, Member member, double id, qint64 maxId, Status *failure)
{
    if (!(id >= 1 && id <= double(maxId)))
        return std::nullopt;
    const auto record = unlessFailed(readRecord<Record>(db, member, coding::recordNumberOf(id)), failure);
    if (!record)
        return QString();
    return record->value_or(Record {}).Name;
}

} // namespace

QString GetDocKeywords(const QString &db, double n, Status *failure)
{
    return infoField(db, n, failure, [](const DocumentInfoRecord &r) { return vb::Trim(r.Keywords); });
}
QString GetDocKeywords(const OpenedDatabase &db, double n, Status *failure)
{
    return infoField(db, n, failure, [](const DocumentInfoRecord &r) { return vb::Trim(r.Keywords); });
}
QString GetDocKeywordCounts(const QString &db, double n, Status *failure)
{
    return infoField(db, n, failure, [](const DocumentInfoRecord &r) { return r.KeywordCounts; });
}
QString GetDocDates(const QString &db, double n, Status *failure)
{
    return infoField(db, n, failure, [](const DocumentInfoRecord &r) { return r.Dates; });
}
QString GetDocTopics(const QString &db, double n, Status *failure)
{
    return infoField(db, n, failure, [](const DocumentInfoRecord &r) { return r.Topics; });
}
QString GetDocClassification(const QString &db, double n, Status *failure)
{
    return infoField(db, n, failure, [](const DocumentInfoRecord &r) { return r.Classification; });
}
double GetDocCategoryId(const QString &db, double n, Status *failure)
{
    return infoField(db, n, failure, [](const DocumentInfoRecord &r) { return r.CategoryId; });
}
double GetDocSourceId(const QString &db, double n, Status *failure)
{
    return infoField(db, n, failure, [](const DocumentInfoRecord &r) { return r.SourceId; });
}
double GetDocDate(const QString &db, double n, Status *failure)
{
    return infoField(db, n, failure, [](const DocumentInfoRecord &r) { return r.DocumentDate; });
}

std::optional<DocumentInfoRecord> ReadDocumentInfo(const QString &db, double documentNumber, Status *failure)
{
    return unlessFailed(
        readRecord<DocumentInfoRecord>(db, Member::Dnf, coding::recordNumberOf(documentNumber)), failure)
        .value_or(std::nullopt);
}

Status PutDocumentInfo(const QString &db, double documentNumber, const DocumentInfoRecord &record)
{
    return putRecord(db, Member::Dnf, documentNumber, record);
}

Status SetDocTopics(const QString &db, double documentNumber, const QString &topics)
{
    return changeInfo(db, documentNumber,
        [&](QByteArray &record) { coding::putText(record, dnf::kTopics, dnf::kTopicsWidth, topics); });
}

Status SetDocCategoryId(const QString &db, double documentNumber, double categoryId)
{
    return changeInfo(db, documentNumber, [&](QByteArray &record) {
        double current = 0;
        if (coding::getDouble(record, dnf::kCategoryId, &current) && current == 0)
            coding::putDouble(record, dnf::kCategoryId, categoryId);
    });
}

std::optional<QString> GetCategoryName(const QString &db, double categoryId, Status *failure)
{
    const auto name = nameById<CategoryRecord>(db, Member::Dtg, categoryId, category_format::kMaxId, failure);
    if (!name)
        return std::nullopt;
    return vb::Trim(*name);
}

std::optional<QString> GetSourceName(const QString &db, double sourceId, Status *failure)
{
    return nameById<SourceRecord>(db, Member::Rcs, sourceId, source_format::kMaxId, failure);
}

Status PutCategory(const QString &db, double recordNumber, const CategoryRecord &record)
{
    return putRecord(db, Member::Dtg, recordNumber, record);
}

Status PutSource(const QString &db, double recordNumber, const SourceRecord &record)
{
    return putRecord(db, Member::Rcs, recordNumber, record);
}

Result<qint64> CountCategories(const QString &db)
{
    return dbfiles::firstFreeRecord(db, Member::Dtg);
}
Result<qint64> CountSources(const QString &db)
{
    return dbfiles::firstFreeRecord(db, Member::Rcs);
}

} // namespace qiv::DatabaseInfo
