// qiv-bench search [--family] DB.dta QUERY: the hit list of the lookup the search command takes for the query.
#include "bench_commands.h"

#include "database/boolean_search.h"
#include "database/word_family.h"
#include "database/word_lookup.h"
#include "platform/vb.h"

#include <cstdio>

namespace {

using namespace qiv;

// A query with a blank inside goes to the boolean lookup; one word to the
// single-word lookup, or with --family (the word-family option) to its family
// with every member ticked. No filter, no maximum. One line: the hit list as
// its list string, empty when nothing is found. Later checks compare this.
// Exit code 1 and the reason on the error stream when the database cannot be
// read.
int run(const QStringList &arguments)
{
    QStringList rest = arguments;
    const bool family = !rest.isEmpty() && rest.first() == u"--family";
    if (family)
        rest.removeFirst();
    if (rest.size() != 2) {
        std::fprintf(stderr, "usage: qiv-bench search [--family] DB.dta QUERY\n");
        return 2;
    }
    const QString &db = rest[0];
    const QString &query = rest[1];
    QList<WordHit> hits;
    Status failure;
    if (vb::Trim(query).contains(u' ')) {
        hits = booleanSearchHits(db, query, {}, -1, &failure);
    } else if (family) {
        QList<qint64> members;
        const QString family = mdlStrings::FindWordFamily(db, query, false, mainMdl::PrefixTable(), &failure);
        for (const QString &number : family.split(u'|', Qt::SkipEmptyParts))
            members.append(number.toLongLong());
        if (failure)
            hits
                = documentsForWords(db, members, QList<QString>(members.size(), QStringLiteral("1")), {}, -1, &failure);
    } else {
        hits = lookupWordHits(db, query, {}, -1, &failure);
    }
    if (!failure) {
        std::fprintf(stderr, "%s\n", qPrintable(failure.message()));
        return 1;
    }
    std::printf("%s\n", hitListText(hits).toUtf8().constData());
    return 0;
}

[[maybe_unused]] const bool registered
    = qiv::bench::registerCommand(QStringLiteral("search"), QStringLiteral("[--family] DB.dta QUERY"), run);

} // namespace
