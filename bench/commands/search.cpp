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
    QString hits;
    if (vb::Trim(query).contains(u' ')) {
        hits = mdlStrings::BooleanSearch(db, query, -1, -1, 0, 0, QString(), -1);
    } else if (family) {
        const QString members = mdlStrings::FindWordFamily(db, query);
        hits = mdlStrings::ListDocumentsForWords(
            db, members, QStringLiteral("1|").repeated(members.count(u'|')), -1, -1, 0, 0, -1);
    } else {
        hits = mdlStrings::LookupWord(db, query, -1, -1, 0, 0, QString(), -1);
    }
    std::printf("%s\n", hits.toUtf8().constData());
    return 0;
}

[[maybe_unused]] const bool registered
    = qiv::bench::registerCommand(QStringLiteral("search"), QStringLiteral("[--family] DB.dta QUERY"), run);

} // namespace
