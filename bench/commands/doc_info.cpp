// qiv-bench docinfo DB.dta COUNT: the keywords of documents 1 to COUNT, each read by an opening of its own.
#include "bench_commands.h"

#include "database/database_info.h"

#include <cstdio>

namespace {

// One line per document, "number;keywords", read as the windows that show a
// document's information read it: each record through its own opening of
// the database. Exit code 1 and the reason on the error stream when a record
// cannot be read.
int run(const QStringList &arguments)
{
    bool counted = false;
    const int count = arguments.size() == 2 ? arguments[1].toInt(&counted) : 0;
    if (!counted || count < 0) {
        std::fprintf(stderr, "usage: qiv-bench docinfo DB.dta COUNT\n");
        return 2;
    }
    for (int n = 1; n <= count; ++n) {
        qiv::Status failure;
        const QString keywords = qiv::DatabaseInfo::GetDocKeywords(arguments[0], n, &failure);
        if (!failure) {
            std::fprintf(stderr, "%s\n", qPrintable(failure.message()));
            return 1;
        }
        std::printf("%d;%s\n", n, keywords.toUtf8().constData());
    }
    return 0;
}

[[maybe_unused]] const bool registered
    = qiv::bench::registerCommand(QStringLiteral("docinfo"), QStringLiteral("DB.dta COUNT"), run);

} // namespace
