// qiv-bench lookup DB.dta WORD: the single-word lookup's hit list, no filter and no maximum.
#include "bench_commands.h"

#include "database/word_lookup.h"

#include <cstdio>

namespace {

// One line: the hit list exactly as its list string ("path;number|..."),
// empty when nothing is found. Later checks compare this output. Exit code 1
// and the reason on the error stream when the database cannot be read.
int run(const QStringList &arguments)
{
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: qiv-bench lookup DB.dta WORD\n");
        return 2;
    }
    qiv::Status failure;
    const QList<qiv::WordHit> hits = qiv::lookupWordHits(arguments[0], arguments[1], {}, -1, &failure);
    if (!failure) {
        std::fprintf(stderr, "%s\n", qPrintable(failure.message()));
        return 1;
    }
    std::printf("%s\n", qiv::hitListText(hits).toUtf8().constData());
    return 0;
}

[[maybe_unused]] const bool registered
    = qiv::bench::registerCommand(QStringLiteral("lookup"), QStringLiteral("DB.dta WORD"), run);

} // namespace
