// qiv-bench add DB.dta FILE: one document added to a database, without review.
#include "bench_commands.h"

#include "database/add_document.h"
#include "database/app_state.h"
#include "database/record_counters.h"

#include <cstdio>

namespace {

// Prints the new document's number; exit code 1 when the add failed.
int run(const QStringList &arguments)
{
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: qiv-bench add DB.dta FILE\n");
        return 2;
    }
    qiv::AppState state;
    qiv::mainMdl::InitFixedTables(state);
    state.SkipAllInfo = true;
    const qiv::Result<qint64> number = qiv::mainMdl::CountPthRecords(arguments[0]);
    if (!number) {
        std::fprintf(stderr, "%s\n", qPrintable(number.status().message()));
        return 1;
    }
    const qiv::Status added = qiv::mainMdl::AddDocumentToDatabase(arguments[0], arguments[1], true, state, nullptr);
    if (!added) {
        std::fprintf(stderr, "%s\n", qPrintable(added.message()));
        return 1;
    }
    std::printf("document %lld\n", number.value());
    return 0;
}

[[maybe_unused]] const bool registered
    = qiv::bench::registerCommand(QStringLiteral("add"), QStringLiteral("DB.dta FILE"), run);

} // namespace
