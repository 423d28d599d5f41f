// qiv-bench deep DB.dta WORDS...: the deep scan's hit list, and its time on the error stream.
#include "bench_commands.h"

#include "database/app_state.h"
#include "database/deep_search.h"

#include <QElapsedTimer>

#include <cstdio>

namespace {

using namespace qiv;

// The words (several arguments are joined by blanks) are searched as the
// deep scan searches them. Standard output: one line, the hit list as its
// list string; later checks compare it. Standard error: the number of
// documents and hits and the time taken, for benchmark scripts.
int run(const QStringList &arguments)
{
    if (arguments.size() < 2) {
        std::fprintf(stderr, "usage: qiv-bench deep DB.dta WORDS...\n");
        return 2;
    }
    AppState state;
    mainMdl::InitFixedTables(state);
    DeepSearchJob job(arguments[0], arguments.mid(1).join(u' '), state);
    QElapsedTimer timer;
    timer.start();
    const QString hits = job.run();
    const qint64 elapsed = timer.nsecsElapsed();
    std::printf("%s\n", hits.toUtf8().constData());
    std::fprintf(stderr, "documents %lld, hits %lld, %.3f s\n", static_cast<long long>(job.documentCount()),
        static_cast<long long>(job.hits().size()), double(elapsed) / 1e9);
    return 0;
}

[[maybe_unused]] const bool registered
    = qiv::bench::registerCommand(QStringLiteral("deep"), QStringLiteral("DB.dta WORDS..."), run);

} // namespace
