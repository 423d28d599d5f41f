// Reading the rows of the all-documents list in one pass over the database's files.
#include "shell/all_documents.h"

#include "database/category_format.h"
#include "database/category_record.h"
#include "database/database_files.h"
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

RecordFile opened(const QString &db, Member member, qint64 readAhead)
{
    RecordFile file = dbfiles::recordFile(db, member);
    if (file.open().isOk())
        file.setReadAhead(readAhead);
    return file;
}

// The trimmed name of a category or source as the one-record lookups give
// it: "0" for an id outside the range, "" when the file cannot be read.
template <class Record> QString cachedName(RecordFile &file, QHash<qint64, QString> &cache, double id, qint64 maxId)
{
    if (!(id >= 1 && id <= double(maxId)))
        return u"0"_s;
    const qint64 n = coding::recordNumberOf(id);
    if (auto it = cache.constFind(n); it != cache.constEnd())
        return *it;
    if (!file.isOpen() && !file.open().isOk())
        return {};
    const QString name = vb::Trim(file.read<Record>(n).Name);
    cache.insert(n, name);
    return name;
}

} // namespace

DocumentLister::DocumentLister(const QString &dtaPath, QString noneText)
    : m_db(dtaPath)
    , m_none(std::move(noneText))
    , m_paths(opened(dtaPath, Member::Pth, kReadAhead))
    , m_info(opened(dtaPath, Member::Dnf, kReadAhead))
    , m_categories(dbfiles::recordFile(dtaPath, Member::Dtg))
    , m_sources(dbfiles::recordFile(dtaPath, Member::Rcs))
{
    m_infoReadable = m_info.isOpen();
}

QList<DocumentRow> DocumentLister::next(int count)
{
    QList<DocumentRow> rows;
    while (rows.size() < count && !atEnd()) {
        const qint64 n = m_next++;
        const std::optional<PathRecord> record = m_paths.tryRead<PathRecord>(n);
        if (!record)
            break;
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
    if (vb::Val(source) != 0)
        source = cachedName<SourceRecord>(m_sources, m_sourceNames, info.SourceId, source_format::kMaxId);
    row.source = source == u"0" ? m_none : source;

    QString category = vb::Trim(vb::CStr(info.CategoryId));
    if (vb::Val(category) != 0)
        category = cachedName<CategoryRecord>(m_categories, m_categoryNames, info.CategoryId, category_format::kMaxId);
    row.category = category.isEmpty() ? m_none : category;

    row.date = vb::Trim(vb::GeneralDate(info.DocumentDate));
    row.dateValue = info.DocumentDate;
}

} // namespace qiv::alldocs
