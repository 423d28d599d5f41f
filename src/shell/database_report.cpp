// Measuring a database for its report.
#include "shell/database_report.h"

#include "database/database_size.h"
#include "database/record_counters.h"
#include "platform/vb.h"
#include "text_engine/string_helpers.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace qiv::dbreport {

// Works in whole numbers: ten bytes make one hundredth of a KB, and the last digit decides the
// rounding.
qint64 hundredthsOfKb(qint64 bytes)
{
    // Whole numbers throughout: a binary fraction would round 1,005 bytes the wrong way.
    const qint64 whole = bytes / 10;
    const qint64 rest = bytes % 10;
    // Exact halves go to the even neighbour: 1,005 bytes gives whole 100 (even) and stays 100, so
    // 1.00 KB, while 1,015 bytes gives whole 101 (odd) and becomes 102, so 1.02 KB.
    if (rest > 5 || (rest == 5 && whole % 2 != 0))
        return whole + 1;
    return whole;
}

DatabaseReport measure(const QString &dtaPath)
{
    DatabaseReport report;
    report.fullPath = dtaPath;
    // The path and name are filled in before the empty check, so an empty path gives a report of
    // zeros with no reasons.
    report.name = mdlStrings::GetFileName(dtaPath);
    if (dtaPath.isEmpty())
        return report;
    // Each counter gives the first free record number, so the count is one less, never below 0;
    // any failure other than NotFound appends its reason and gives -1.
    const auto count = [&](const Result<qint64> &firstFree, const QString &figure) -> qint64 {
        if (firstFree)
            return std::max<qint64>(0, firstFree.value() - 1);
        // A database that is not there holds nothing.
        if (firstFree.status().code() == Status::Code::NotFound)
            return 0;
        report.unknown.append(dbfiles::cannotBeTold(figure, firstFree.status()));
        return -1;
    };
    report.documents = count(mainMdl::CountPthRecords(dtaPath), u"The number of documents in the database"_s);
    if (const Result<QList<qint64>> sizes = dbfiles::memberSizes(dtaPath); !sizes) {
        report.sizeHundredths = -1;
        report.unknown.append(sizes.status().message());
    } else {
        // Each file is rounded on its own before it is added, so the total can differ from
        // rounding the summed bytes.
        for (qint64 size : sizes.value())
            report.sizeHundredths += hundredthsOfKb(size);
    }
    // Counted after the size, so the reasons in `unknown` follow the order documents, size,
    // keywords.
    report.keywords = count(mainMdl::CountWrdRecords(dtaPath), u"The number of keywords in the database"_s);
    return report;
}

QString reportText(const DatabaseReport &report)
{
    const QString size
        = report.sizeHundredths < 0 ? u"Unknown"_s : vb::CStr(double(report.sizeHundredths) / 100.0) + u" KB"_s;
    const auto counted = [](qint64 count, const QString &what) {
        return count < 0 ? u"The Number Of "_s + what + u" In The Database Is Unknown."_s
                         : u"There Are "_s + QString::number(count) + u' ' + what + u" In The Database."_s;
    };
    // The size comes out as, for example, "1.5 KB" for 150 hundredths; any figure of -1 reads as
    // unknown.
    QString text = u"Database Full Path: "_s + report.fullPath + u"\r\nDatabase Name: "_s + report.name
        + u"\r\nDatabase Size: "_s + size + u"\r\n"_s + counted(report.documents, u"Documents"_s) + u"\r\n"_s
        + counted(report.keywords, u"Keywords"_s);
    if (!report.unknown.isEmpty())
        text += u"\r\n\r\n"_s + report.unknown.join(u"\r\n"_s);
    return text;
}

} // namespace qiv::dbreport
