// Measuring a database for its report.
#include "shell/database_report.h"

#include "database/member_files.h"
#include "database/record_counters.h"
#include "platform/vb.h"
#include "text_engine/string_helpers.h"

#include <QFileInfo>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace qiv::dbreport {

namespace {

// The .dta file first, then its siblings in the report's order.
constexpr dbfiles::Member kMeasured[] = { dbfiles::Member::Dta, dbfiles::Member::Wrd, dbfiles::Member::Pth,
    dbfiles::Member::Dnf, dbfiles::Member::Ctg, dbfiles::Member::Rcs, dbfiles::Member::Dtg };

} // namespace

qint64 hundredthsOfKb(qint64 bytes)
{
    // Whole numbers throughout: a binary fraction would round 1,005 bytes the wrong way.
    const qint64 whole = bytes / 10;
    const qint64 rest = bytes % 10;
    if (rest > 5 || (rest == 5 && whole % 2 != 0))
        return whole + 1;
    return whole;
}

DatabaseReport measure(const QString &dtaPath)
{
    DatabaseReport report;
    report.fullPath = dtaPath;
    report.name = mdlStrings::GetFileName(dtaPath);
    if (dtaPath.isEmpty())
        return report;
    report.documents = std::max<qint64>(0, mainMdl::CountPthRecords(dtaPath) - 1);
    for (dbfiles::Member m : kMeasured) {
        const QFileInfo file(dbfiles::memberPath(dtaPath, m));
        if (file.isFile())
            report.sizeHundredths += hundredthsOfKb(file.size());
    }
    report.keywords = std::max<qint64>(0, mainMdl::CountWrdRecords(dtaPath) - 1);
    return report;
}

QString reportText(const DatabaseReport &report)
{
    const QString size = vb::CStr(double(report.sizeHundredths) / 100.0);
    return u"Database Full Path: "_s + report.fullPath + u"\r\nDatabase Name: "_s + report.name
        + u"\r\nDatabase Size: "_s + size + u" KB\r\nThere Are "_s + QString::number(report.documents)
        + u" Documents In The Database.\r\nThere Are "_s + QString::number(report.keywords)
        + u" Keywords In The Database."_s;
}

} // namespace qiv::dbreport
