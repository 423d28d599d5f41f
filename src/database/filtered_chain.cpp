// The filtered document walk shared by the single-word, boolean and word-family lookups.
#include "database/filtered_chain.h"

#include "database/coding.h"
#include "database/database_files.h"
#include "database/document_info_format.h"
#include "database/path_format.h"

#include <cmath>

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

bool documentPassesFilter(RecordFile &dnf, qint64 document, const SearchFilter &filter)
{
    namespace dnf_format = document_info_format;
    if (!filter.isActive())
        return true;
    const QByteArrayView info = dnf.fetch(document);
    double category = 0, source = 0, date = 0;
    (void)coding::getDouble(info, dnf_format::kCategoryId, &category);
    (void)coding::getDouble(info, dnf_format::kSourceId, &source);
    (void)coding::getDouble(info, dnf_format::kDocumentDate, &date);
    return filter.passes(category, source, date);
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

bool FilteredChain::readPath(QString *path)
{
    return coding::getTrimmedText(m_files.pth.fetch(m_document), path_format::kPath, path_format::kPathWidth, path);
}

} // namespace qiv
