// qiv-bench check DB.dta: every broken invariant of a database's files, and a summary line.
#include "bench_commands.h"

#include "database/database_check.h"

#include <cstdio>

namespace {

// Exit code 0 when the database is sound (notes allowed), 1 when an
// invariant is broken or a file cannot be read (the reason also on the
// error stream).
int run(const QStringList &arguments)
{
    if (arguments.size() != 1) {
        std::fprintf(stderr, "usage: qiv-bench check DB.dta\n");
        return 2;
    }
    const qiv::CheckReport report = qiv::checkDatabase(arguments[0]);
    for (const QString &line : qiv::formatCheckReport(report))
        std::printf("%s\n", line.toUtf8().constData());
    if (!report.unreadable)
        std::fprintf(stderr, "%s\n", qPrintable(report.unreadable.message()));
    return report.isSound() ? 0 : 1;
}

[[maybe_unused]] const bool registered
    = qiv::bench::registerCommand(QStringLiteral("check"), QStringLiteral("DB.dta"), run);

} // namespace
