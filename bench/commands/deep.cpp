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
// documents and hits and the time taken, for benchmark scripts. Exit code 1,
// nothing on standard output and the reason on the error stream when the
// database cannot be read; exit code 3 when documents could not be read
// ("unread: path: why" each on the error stream): the list leaves them out.
int run(const QStringList &arguments)
{
    if (arguments.size() < 2) {
        std::fprintf(stderr, "usage: qiv-bench deep DB.dta WORDS...\n");
        return 2;
    }
    bench::installWebFetcher();
    AppState state;
    mainMdl::InitFixedTables(state);
    DeepSearchJob job(arguments[0], arguments.mid(1).join(u' '), state);
    QElapsedTimer timer;
    timer.start();
    const QString hits = job.run();
    const qint64 elapsed = timer.nsecsElapsed();
    if (!job.status()) {
        std::fprintf(stderr, "%s\n", qPrintable(job.status().message()));
        return 1;
    }
    std::printf("%s\n", hits.toUtf8().constData());
    std::fprintf(stderr, "documents %lld, hits %lld, %.3f s\n", static_cast<long long>(job.documentCount()),
        static_cast<long long>(job.hits().size()), double(elapsed) / 1e9);
    for (const QString &unread : job.unreadDocuments())
        std::fprintf(stderr, "unread: %s\n", unread.toUtf8().constData());
    return job.unreadDocuments().isEmpty() ? 0 : 3;
}

[[maybe_unused]] const bool registered
    = qiv::bench::registerCommand(QStringLiteral("deep"), QStringLiteral("DB.dta WORDS..."), run);

} // namespace
