// Reading what each results row shows: the document's source, category and date, and the names behind the ids.
#include "search/result_rows.h"

#include "database/category_format.h"
#include "database/coding.h"
#include "database/database_files.h"
#include "database/document_info_format.h"
#include "database/document_kind.h"
#include "database/source_format.h"
#include "platform/vb.h"

#include <algorithm>
#include <bit>

namespace qiv::search {

namespace {

namespace dnf = document_info_format;
using dbfiles::Member;

double doubleAt(QByteArrayView record, qsizetype offset)
{
    double value = 0;
    return coding::getDouble(record, offset, &value) ? value : 0;
}

} // namespace

// A single row and each name are fetched alone: each miss brings one record.
bool ResultRowReader::openForReading(const OpenedDatabase &db, Member member, RecordFile &file)
{
    Result<RecordFile> opened = db.read(member, OpenedDatabase::Missing::NotFound);
    if (opened.status().code() == Status::Code::NotFound)
        return false;
    if (!opened) {
        if (m_status)
            m_status = opened.status();
        return false;
    }
    file = std::move(opened).value();
    file.setReadAhead(1);
    return true;
}

QByteArrayView ResultRowReader::fetch(RecordFile &file, qint64 n)
{
    const QByteArrayView record = file.fetch(n);
    if (record.isEmpty() && !file.readStatus() && m_status)
        m_status = file.readStatus();
    return record;
}

ResultRowReader::ResultRowReader(const QString &db, const DatabaseIdentity &listed, const QString &missingName)
    : m_missing(missingName)
    , m_dnf(QString(), dbfiles::recordLength(Member::Dnf))
    , m_dtg(QString(), dbfiles::recordLength(Member::Dtg))
    , m_rcs(QString(), dbfiles::recordLength(Member::Rcs))
{
    // The files stay the listed database's once opened: the lock is let go
    // before the rows are read, while the window's events run.
    const OpenedDatabase opened(db, listed);
    if (!opened) {
        m_status = opened.status();
        return;
    }
    m_dnfOpen = openForReading(opened, Member::Dnf, m_dnf);
    m_dtgOpen = openForReading(opened, Member::Dtg, m_dtg);
    m_rcsOpen = openForReading(opened, Member::Rcs, m_rcs);
}

QString ResultRowReader::name(
    RecordFile &file, bool open, QHash<qint64, QString> &cache, double id, qsizetype nameOffset, qsizetype nameWidth)
{
    // Both files share the id range.
    static_assert(category_format::kMaxId == source_format::kMaxId);
    if (!(id >= 1 && id <= double(category_format::kMaxId)))
        return m_missing;
    const qint64 n = coding::recordNumberOf(id);
    if (const auto known = cache.constFind(n); known != cache.constEnd())
        return *known;
    QString text;
    if (open) {
        if (coding::getTrimmedText(fetch(file, n), nameOffset, nameWidth, &text))
            text = vb::Trim(text.remove(QChar(0)));
    }
    // A record never written holds no name, and the old readers turned a
    // name reading "0" into the missing text as well.
    if (text.isEmpty() || text == u"0")
        text = m_missing;
    cache.insert(n, text);
    return text;
}

ResultRowReader::Info ResultRowReader::infoOf(QByteArrayView record)
{
    return { doubleAt(record, dnf::kSourceId), doubleAt(record, dnf::kCategoryId), doubleAt(record, dnf::kDocumentDate) };
}

QString ResultRowReader::dateText(double date)
{
    // Most documents share a few dates (text files have none at all), and
    // putting a date in words costs more than reading its record.
    const quint64 key = std::bit_cast<quint64>(date);
    if (const auto known = m_dateTexts.constFind(key); known != m_dateTexts.constEnd())
        return *known;
    return *m_dateTexts.insert(key, vb::GeneralDate(date));
}

ResultRow ResultRowReader::rowOf(const WordHit &hit, const Info &info)
{
    ResultRow row;
    row.path = hit.path;
    row.documentNumber = hit.documentNumber;
    row.kind = mainMdl::GetFileKind(hit.path);
    row.date = info.date;
    row.source = info.sourceId == 0
        ? m_missing
        : name(m_rcs, m_rcsOpen, m_sources, info.sourceId, source_format::kName, source_format::kNameWidth);
    row.category = info.categoryId == 0
        ? m_missing
        : name(m_dtg, m_dtgOpen, m_categories, info.categoryId, category_format::kName, category_format::kNameWidth);
    row.dateText = dateText(row.date);
    return row;
}

ResultRow ResultRowReader::row(const WordHit &hit)
{
    return rowOf(hit, m_dnfOpen ? infoOf(fetch(m_dnf, hit.documentNumber)) : Info {});
}

QList<ResultRow> ResultRowReader::rows(const QList<WordHit> &hits)
{
    // The hits' records in record order: read one by one in hit order, the
    // records of a long hit list cost a system call each.
    QList<qint64> numbers;
    numbers.reserve(hits.size());
    for (const WordHit &hit : hits)
        numbers.append(hit.documentNumber);
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    QList<Info> infos(numbers.size());
    if (m_dnfOpen) {
        qsizetype at = 0;
        const Status read = m_dnf.gather(numbers, [&](qint64 n, QByteArrayView record) {
            at = std::lower_bound(numbers.cbegin() + at, numbers.cend(), n) - numbers.cbegin();
            infos[at] = infoOf(record);
        });
        if (!read && m_status)
            m_status = read;
    }
    QList<ResultRow> result;
    result.reserve(hits.size());
    for (const WordHit &hit : hits) {
        const auto at = std::lower_bound(numbers.cbegin(), numbers.cend(), hit.documentNumber) - numbers.cbegin();
        result.append(rowOf(hit, infos[at]));
    }
    return result;
}

QString ResultListText(const QList<ResultRow> &rows)
{
    QString text;
    for (const ResultRow &row : rows)
        text += QString::number(row.documentNumber) + u'|';
    return text;
}

QString ResultListText(const QList<WordHit> &hits)
{
    QString text;
    for (const WordHit &hit : hits)
        text += QString::number(hit.documentNumber) + u'|';
    return text;
}

} // namespace qiv::search
