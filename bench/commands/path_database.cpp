// qiv-bench pathdb DB.dta FOLDER: a database of paths only, every file under a folder, for scans over a corpus.
#include "bench_commands.h"

#include "database/member_files.h"
#include "database/path_record.h"
#include "database/record_appender.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>

namespace {

using namespace qiv;

// The deep scan reads only the path file; the keyword and posting files are
// created empty so that the database is whole. Files are listed by name,
// case-insensitively, so that the same folder gives the same database.
int run(const QStringList &arguments)
{
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: qiv-bench pathdb DB.dta FOLDER\n");
        return 2;
    }
    const QString &db = arguments[0];
    QStringList files;
    for (QDirIterator it(arguments[1], QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        files.append(QFileInfo(it.next()).absoluteFilePath());
    std::sort(files.begin(), files.end(), [](const QString &a, const QString &b) {
        const int folded = a.compare(b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
    QDir().mkpath(QFileInfo(db).absolutePath());
    for (dbfiles::Member member : { dbfiles::Member::Dta, dbfiles::Member::Wrd }) {
        RecordAppender empty(dbfiles::memberPath(db, member), 1);
        if (!empty.open(RecordAppender::Start::Truncate).isOk() || !empty.finish().isOk())
            return 1;
    }
    RecordAppender paths(dbfiles::memberPath(db, dbfiles::Member::Pth), PathRecord::kLength);
    if (!paths.open(RecordAppender::Start::Truncate).isOk())
        return 1;
    for (const QString &file : std::as_const(files))
        if (!paths.appendRecord(PathRecord { double(paths.nextRecord()), file }).isOk())
            return 1;
    if (!paths.finish().isOk())
        return 1;
    std::printf("%lld documents\n", static_cast<long long>(files.size()));
    return 0;
}

[[maybe_unused]] const bool registered
    = qiv::bench::registerCommand(QStringLiteral("pathdb"), QStringLiteral("DB.dta FOLDER"), run);

} // namespace
