// Categories and sources: the pickers' lists and the add commands.
#include "maintenance/categories_sources.h"

#include "database/category_format.h"
#include "database/category_record.h"
#include "database/coding.h"
#include "database/database_files.h"
#include "database/opened_database.h"
#include "database/source_format.h"
#include "database/source_record.h"
#include "maintenance/record_edit.h"
#include "platform/vb.h"

namespace qiv::maintenance {
namespace {

using dbfiles::Member;

// The id and name fields sit at the same offsets in both records.
static_assert(category_format::kCategoryId == source_format::kSourceId);
// These asserts let listIdNames read source records with the category offsets; if either layout
// moves its id or name, the build stops.
static_assert(category_format::kName == source_format::kName);
static_assert(category_format::kNameWidth == source_format::kNameWidth);

// Serves both list calls. It scans every record from record 1 and keeps each one whose id reads
// and is not 0 and whose name reads, trimmed. A record that fails either read is skipped, not
// reported as an error.
Result<QList<IdName>> listIdNames(const QString &db, Member member)
{
    QList<IdName> list;
    // The filter dialog opens with no database loaded too.
    if (db.isEmpty())
        return list;
    const OpenedDatabase database(db);
    Result<RecordFile> opened = database.read(member);
    // A failure to open or read is returned as the status, so the caller never gets a partial
    // list.
    if (!opened)
        return opened.status();
    RecordFile &file = opened.value();
    const Status scanned = file.scan(1, [&](qint64, QByteArrayView record) {
        IdName entry;
        if (coding::getDouble(record, category_format::kCategoryId, &entry.id) && entry.id != 0
            && coding::getTrimmedText(record, category_format::kName, category_format::kNameWidth, &entry.name))
            list.append(entry);
        // Returning true keeps the scan going through every record.
        return true;
    });
    if (!scanned)
        return scanned;
    return list;
}

} // namespace

Result<QList<IdName>> ListCategories(const QString &db)
{
    return listIdNames(db, Member::Dtg);
}

Result<QList<IdName>> ListSources(const QString &db)
{
    return listIdNames(db, Member::Rcs);
}

Result<IdName> AddCategory(const QString &db, const DatabaseIdentity &listed, const QString &name)
{
    // The writer lock is checked against the identity the pickers were listed from; if it fails,
    // its status is returned before anything is opened for writing.
    const OpenedDatabase lock(db, listed, OpenedDatabase::Lock::Writer);
    if (!lock)
        return lock.status();
    Result<RecordFile> written = lock.write(Member::Dtg);
    if (!written)
        return written.status();
    RecordFile &file = written.value();
    // The first free record number is also the id, so ids follow record positions.
    const qint64 id = file.firstFreeRecord();
    CategoryRecord record;
    record.CategoryId = double(id);
    record.Name = name;
    // countWrite runs first, and if it fails, writeRecord is never called.
    if (Status counted = lock.countWrite(); !counted)
        return counted;
    if (Status s = file.writeRecord(id, record); !s.isOk())
        return s;
    // The returned name is the typed name fitted to kNameWidth, then trimmed; a name longer than
    // the field comes back cut.
    return IdName { double(id), vb::Trim(coding::fieldForm(name, category_format::kNameWidth)) };
}

Result<AddedSource> AddSource(
    const QString &db, const DatabaseIdentity &listed, const QString &name, const QString &classificationCode)
{
    const OpenedDatabase lock(db, listed, OpenedDatabase::Lock::Writer);
    if (!lock)
        return lock.status();
    Result<RecordFile> written = lock.write(Member::Rcs);
    if (!written)
        return written.status();
    RecordFile &file = written.value();
    // The typed name is trimmed, fitted to the field and trimmed again, so it compares with stored
    // names as they read back. A name longer than the field matches on its first kNameWidth
    // characters.
    const QString wanted = vb::Trim(coding::fieldForm(vb::Trim(name), source_format::kNameWidth));
    qint64 taken = 0;
    QString stored;
    Status scanned = file.scan(1, [&](qint64 n, QByteArrayView record) {
        if (coding::getTrimmedText(record, source_format::kName, source_format::kNameWidth, &stored)
            && stored == wanted) {
            taken = n;
            // Returning false stops the scan at the first record with that name.
            return false;
        }
        return true;
    });
    if (!scanned.isOk())
        return scanned;
    // Scanning starts at record 1, so a taken of 0 means no record matched.
    if (taken != 0)
        return AddedSource { AddedSource::Outcome::NameTaken, taken, wanted };
    const qint64 id = file.firstFreeRecord();
    SourceRecord record;
    record.SourceId = double(id);
    record.Name = name;
    record.Classification = classificationCode;
    if (Status counted = lock.countWrite(); !counted)
        return counted;
    if (Status s = file.writeRecord(id, record); !s.isOk())
        return s;
    // The returned name is fitted from the untrimmed typed name, so leading blanks can make the
    // field cut it shorter than wanted.
    return AddedSource { AddedSource::Outcome::Added, id,
        vb::Trim(coding::fieldForm(name, source_format::kNameWidth)) };
}

} // namespace qiv::maintenance
