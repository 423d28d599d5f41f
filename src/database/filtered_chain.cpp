// The filtered document walk shared by the single-word, boolean and word-family lookups.
#include "database/filtered_chain.h"

#include "database/coding.h"
#include "database/database_files.h"
#include "database/document_info_format.h"
#include "database/path_format.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace qiv {

using dbfiles::Member;

qint64 hitLimit(double maxCount)
{
    if (!(maxCount >= 1 && maxCount < 9.0e18) || std::floor(maxCount) != maxCount)
        return -1;
    return qint64(maxCount);
}

LookupFiles::LookupFiles(const QString &db)
    : dnf(QString(), dbfiles::recordLength(Member::Dnf))
    , pth(QString(), dbfiles::recordLength(Member::Pth))
    , wrd(QString(), dbfiles::recordLength(Member::Wrd))
    , dta(QString(), dbfiles::recordLength(Member::Dta))
    , m_db(db)
{
}

LookupFiles::~LookupFiles() = default;

Status LookupFiles::open()
{
    m_opened = std::make_unique<OpenedDatabase>(m_db);
    if (!*m_opened)
        return m_opened->status();
    const std::pair<RecordFile *, Member> files[]
        = { { &dnf, Member::Dnf }, { &pth, Member::Pth }, { &wrd, Member::Wrd }, { &dta, Member::Dta } };
    for (const auto &[file, member] : files) {
        Result<RecordFile> opened = m_opened->read(member);
        if (!opened)
            return opened.status();
        *file = std::move(opened).value();
    }
    return Status::ok();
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
// for every index of documents whose record the file holds; an IoError when
// a read failed.
template <class Take> Status gatherFor(RecordFile &file, const QList<qint64> &documents, Take &&take)
{
    QList<qint64> numbers;
    const QList<qsizetype> order = recordOrder(documents, &numbers);
    qsizetype next = 0; // in order: the first document not yet given its record
    return file.gather(numbers, [&](qint64 n, QByteArrayView record) {
        while (next < order.size() && documents[order[next]] < n)
            ++next;
        for (; next < order.size() && documents[order[next]] == n; ++next)
            take(order[next], record);
    });
}

} // namespace

Result<bool> documentPassesFilter(RecordFile &dnf, qint64 document, const SearchFilter &filter)
{
    if (!filter.isActive())
        return true;
    const QByteArrayView info = dnf.fetch(document);
    if (info.isEmpty() && !dnf.readStatus())
        return dnf.readStatus();
    return infoPassesFilter(info, filter);
}

Result<QList<bool>> documentsPassFilter(RecordFile &dnf, const QList<qint64> &documents, const SearchFilter &filter)
{
    if (!filter.isActive())
        return QList<bool>(documents.size(), true);
    // A document without an information record reads as the zero record.
    QList<bool> pass(documents.size(), infoPassesFilter(QByteArrayView(), filter));
    if (Status read = gatherFor(
            dnf, documents, [&](qsizetype i, QByteArrayView info) { pass[i] = infoPassesFilter(info, filter); });
        !read)
        return read;
    return pass;
}

namespace {

bool pathOf(QByteArrayView record, QString *path)
{
    return coding::getTrimmedText(record, path_format::kPath, path_format::kPathWidth, path);
}

} // namespace

Result<QList<std::optional<QString>>> readPaths(RecordFile &pth, const QList<qint64> &documents)
{
    QList<std::optional<QString>> paths(documents.size());
    if (Status read = gatherFor(pth, documents,
            [&](qsizetype i, QByteArrayView record) {
                QString path;
                if (pathOf(record, &path))
                    paths[i] = std::move(path);
            });
        !read)
        return read;
    return paths;
}

Status forEachChainDocument(LookupFiles &files, double firstPosting, const SearchFilter &filter,
    const std::function<qsizetype()> &batchSize, const std::function<bool(qint64 document, const QString &path)> &visit)
{
    // The documents met so far: a bit for each document that has a path
    // record (a chain names each of them, many times for a long one), a set
    // for any other number a damaged chain holds.
    std::vector<bool> seenListed(size_t(qMax<qint64>(files.pth.recordCount(), 0)) + 1);
    QSet<qint64> seenOthers;
    const auto firstMeeting = [&](qint64 document) {
        if (document >= 1 && document < qint64(seenListed.size())) {
            if (seenListed[size_t(document)])
                return false;
            seenListed[size_t(document)] = true;
            return true;
        }
        if (seenOthers.contains(document))
            return false;
        seenOthers.insert(document);
        return true;
    };
    PostingChain chain(files.dta, firstPosting);
    for (bool more = true; more;) {
        const qsizetype want = batchSize();
        QList<qint64> batch;
        while (batch.size() < want && (more = chain.next())) {
            const qint64 document = coding::recordNumberOf(chain.posting().DocumentNumber);
            if (firstMeeting(document))
                batch.append(document);
        }
        // A failed read ends the walk: what it visited is no answer.
        if (Status read = chain.readStatus(); !read)
            return read;
        const Result<QList<bool>> pass = documentsPassFilter(files.dnf, batch, filter);
        if (!pass)
            return pass.status();
        QList<qint64> passed;
        for (qsizetype i = 0; i < batch.size(); ++i)
            if (pass.value()[i])
                passed.append(batch[i]);
        if (!files.readsPaths) {
            for (qint64 document : std::as_const(passed))
                if (files.pth.contains(document) && !visit(document, QString()))
                    return Status::ok();
            continue;
        }
        const Result<QList<std::optional<QString>>> paths = readPaths(files.pth, passed);
        if (!paths)
            return paths.status();
        for (qsizetype i = 0; i < passed.size(); ++i)
            if (paths.value()[i] && !visit(passed[i], *paths.value()[i]))
                return Status::ok();
    }
    return Status::ok();
}

} // namespace qiv
