// Reading the rows of the all-documents list in one pass over the database's files.
#include "shell/all_documents.h"

#include "database/category_format.h"
#include "database/category_record.h"
#include "database/database_files.h"
#include "database/opened_database.h"
#include "database/document_info_record.h"
#include "database/document_kind.h"
#include "database/path_record.h"
#include "database/source_format.h"
#include "database/source_record.h"
#include "platform/vb.h"
#include "text_engine/string_helpers.h"

using namespace Qt::StringLiterals;

namespace qiv::alldocs {

namespace {

using dbfiles::Member;

// Records read in one call while walking the files in order.
constexpr qint64 kReadAhead = 256;

// The member opened for reading; a file that never opens when it cannot be.
RecordFile opened(const OpenedDatabase &db, Member member, qint64 readAhead)
{
    // A member that cannot be read gets an unopened file of the member's record length, so the
    // calls that test isOpen still work on it.
    Result<RecordFile> file = db.read(member);
    if (!file)
        return RecordFile(QString(), dbfiles::recordLength(member));
    file.value().setReadAhead(readAhead);
    return std::move(file).value();
}

// The trimmed name of a category or source as the one-record lookups give
// it: "0" for an id outside the range, "" when the file cannot be read.
template <class Record> QString cachedName(RecordFile &file, QHash<qint64, QString> &cache, double id, qint64 maxId)
{
    // The negated test also sends a NaN id to "0". With maxId 32000, the ids 0 and 32001 both give
    // "0".
    if (!(id >= 1 && id <= double(maxId)))
        return u"0"_s;
    const qint64 n = coding::recordNumberOf(id);
    // The cache is keyed by record number, so each name is read at most once, an empty name
    // included.
    if (auto it = cache.constFind(n); it != cache.constEnd())
        return *it;
    // Nothing is cached here, so an unreadable file gives "" on every call.
    if (!file.isOpen())
        return {};
    const QString name = vb::Trim(file.read<Record>(n).Name);
    cache.insert(n, name);
    return name;
}

} // namespace

DocumentLister::DocumentLister(const QString &dtaPath, QString noneText)
    : m_db(dtaPath)
    , m_none(std::move(noneText))
    , m_paths(QString(), dbfiles::recordLength(Member::Pth))
    , m_info(QString(), dbfiles::recordLength(Member::Dnf))
    , m_categories(QString(), dbfiles::recordLength(Member::Dtg))
    , m_sources(QString(), dbfiles::recordLength(Member::Rcs))
{
    // This OpenedDatabase lives only for the constructor; the files opened from it outlive it.
    const OpenedDatabase database(dtaPath);
    m_identity = database.identity();
    m_paths = opened(database, Member::Pth, kReadAhead);
    m_info = opened(database, Member::Dnf, kReadAhead);
    // Names are looked up one record at a time and out of order, so reading ahead would not help.
    m_categories = opened(database, Member::Dtg, 1);
    m_sources = opened(database, Member::Rcs, 1);
    m_infoReadable = m_info.isOpen();
}

QList<DocumentRow> DocumentLister::next(int count)
{
    QList<DocumentRow> rows;
    while (rows.size() < count && !atEnd()) {
        // m_next moves past the record before it is read, so a record that fails to read ends this
        // batch and the next call starts after it.
        const qint64 n = m_next++;
        const std::optional<PathRecord> record = m_paths.tryRead<PathRecord>(n);
        if (!record)
            break;
        // Whitespace is collapsed before the blank test, but the stored path is only trimmed.
        if (vb::Trim(mdlStrings::CollapseWhitespace(record->Path)).isEmpty())
            continue;
        DocumentRow row;
        row.number = n;
        row.path = vb::Trim(record->Path);
        row.kind = mainMdl::GetFileKind(row.path);
        fillInfo(row);
        rows.append(std::move(row));
    }
    return rows;
}

void DocumentLister::fillInfo(DocumentRow &row)
{
    if (!m_infoReadable) {
        row.category = m_none;
        row.date = vb::Trim(vb::GeneralDate(0));
        return;
    }
    const DocumentInfoRecord info = m_info.read<DocumentInfoRecord>(row.number);

    QString source = vb::Trim(vb::CStr(info.SourceId));
    // A zero id keeps "0". An id of 5 whose source file cannot be read gives "", so the source is
    // empty. An id out of range gives "0" again, which is shown as noneText.
    if (vb::Val(source) != 0)
        source = cachedName<SourceRecord>(m_sources, m_sourceNames, info.SourceId, source_format::kMaxId);
    row.source = source == u"0" ? m_none : source;

    QString category = vb::Trim(vb::CStr(info.CategoryId));
    if (vb::Val(category) != 0)
        category = cachedName<CategoryRecord>(m_categories, m_categoryNames, info.CategoryId, category_format::kMaxId);
    // Only an empty name becomes noneText here; the "0" of a zero or out-of-range category id is
    // kept.
    row.category = category.isEmpty() ? m_none : category;

    row.date = vb::Trim(vb::GeneralDate(info.DocumentDate));
    // dateValue keeps the raw number for sorting and comparing, while date holds its text.
    row.dateValue = info.DocumentDate;
}

} // namespace qiv::alldocs
