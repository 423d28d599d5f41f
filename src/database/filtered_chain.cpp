// The filtered document walk shared by the single-word, boolean and word-family lookups.
#include "database/filtered_chain.h"

#include "database/coding.h"
#include "database/database_files.h"
#include "database/document_info_format.h"
#include "database/path_format.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace qiv {

using dbfiles::Member;

qint64 hitLimit(double maxCount)
{
    if (!(maxCount >= 1 && maxCount < 9.0e18) || std::floor(maxCount) != maxCount)
        return -1;
    return qint64(maxCount);
}

LookupFiles::LookupFiles(const QString &db)
    : dnf(dbfiles::recordFile(db, Member::Dnf))
    , pth(dbfiles::recordFile(db, Member::Pth))
    , wrd(dbfiles::recordFile(db, Member::Wrd))
    , dta(dbfiles::recordFile(db, Member::Dta))
{
}

bool LookupFiles::open()
{
    return dnf.open().isOk() && pth.open().isOk() && wrd.open().isOk() && dta.open().isOk();
}

FilteredChain::FilteredChain(LookupFiles &files, double firstPosting, const SearchFilter &filter)
    : m_files(files)
    , m_chain(files.dta, firstPosting)
    , m_filter(filter)
{
}

namespace {

bool infoPassesFilter(QByteArrayView info, const SearchFilter &filter)
{
    namespace dnf_format = document_info_format;
    double category = 0, source = 0, date = 0;
    (void)coding::getDouble(info, dnf_format::kCategoryId, &category);
    (void)coding::getDouble(info, dnf_format::kSourceId, &source);
    (void)coding::getDouble(info, dnf_format::kDocumentDate, &date);
    return filter.passes(category, source, date);
}

// The indexes of documents sorted by document number, and the different
// numbers among them in rising order, for a gather.
QList<qsizetype> recordOrder(const QList<qint64> &documents, QList<qint64> *numbers)
{
    QList<qsizetype> order(documents.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) { return documents[a] < documents[b]; });
    numbers->clear();
    numbers->reserve(documents.size());
    for (qsizetype i : order)
        if (numbers->isEmpty() || numbers->last() != documents[i])
            numbers->append(documents[i]);
    return order;
}

// Gathers the records of documents from file and calls take(index, record)
// for every index of documents whose record the file holds.
template <class Take> void gatherFor(RecordFile &file, const QList<qint64> &documents, Take &&take)
{
    QList<qint64> numbers;
    const QList<qsizetype> order = recordOrder(documents, &numbers);
    qsizetype next = 0; // in order: the first document not yet given its record
    (void)file.gather(numbers, [&](qint64 n, QByteArrayView record) {
        while (next < order.size() && documents[order[next]] < n)
            ++next;
        for (; next < order.size() && documents[order[next]] == n; ++next)
            take(order[next], record);
    });
}

} // namespace

bool documentPassesFilter(RecordFile &dnf, qint64 document, const SearchFilter &filter)
{
    if (!filter.isActive())
        return true;
    return infoPassesFilter(dnf.fetch(document), filter);
}

QList<bool> documentsPassFilter(RecordFile &dnf, const QList<qint64> &documents, const SearchFilter &filter)
{
    if (!filter.isActive())
        return QList<bool>(documents.size(), true);
    // A document without an information record reads as the zero record.
    QList<bool> pass(documents.size(), infoPassesFilter(QByteArrayView(), filter));
    gatherFor(dnf, documents, [&](qsizetype i, QByteArrayView info) { pass[i] = infoPassesFilter(info, filter); });
    return pass;
}

bool FilteredChain::next()
{
    while (m_chain.next()) {
        m_document = coding::recordNumberOf(m_chain.posting().DocumentNumber);
        if (documentPassesFilter(m_files.dnf, m_document, m_filter))
            return true;
    }
    m_document = 0;
    return false;
}

namespace {

bool pathOf(QByteArrayView record, QString *path)
{
    return coding::getTrimmedText(record, path_format::kPath, path_format::kPathWidth, path);
}

} // namespace

bool FilteredChain::readPath(QString *path)
{
    return pathOf(m_files.pth.fetch(m_document), path);
}

QList<std::optional<QString>> readPaths(RecordFile &pth, const QList<qint64> &documents)
{
    QList<std::optional<QString>> paths(documents.size());
    gatherFor(pth, documents, [&](qsizetype i, QByteArrayView record) {
        QString path;
        if (pathOf(record, &path))
            paths[i] = std::move(path);
    });
    return paths;
}

} // namespace qiv
