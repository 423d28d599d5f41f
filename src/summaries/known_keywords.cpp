// One word-file scan for a whole list of words.
#include "summaries/known_keywords.h"

#include "database/coding.h"
#include "database/opened_database.h"
#include "database/word_finder.h"
#include "database/word_format.h"

namespace qiv::summaries {

// Returns the all-false list at once when no database is named or no words are given. Otherwise
// every word is first added to one matcher as a query in its fixed-width, lower-case field form. A
// single finder over the word file then answers each query.
Result<QList<bool>> KnownKeywords(const QString &db, const QStringList &words)
{
    QList<bool> known(words.size(), false);
    if (db.isEmpty() || words.isEmpty())
        return known;
    const OpenedDatabase database(db);
    Result<RecordFile> opened = database.read(dbfiles::Member::Wrd);
    if (!opened)
        return opened.status();
    RecordFile &wrd = opened.value();
    WordMatcher matcher(WordMatcher::Fold::Lower);
    QList<int> queries;
    queries.reserve(words.size());
    for (const QString &word : words)
        queries.append(matcher.addQuery(coding::fieldForm(word, word_format::kWordWidth)));
    WordFinder finder(wrd, matcher);
    for (qsizetype i = 0; i < words.size(); ++i)
        known[i] = !words[i].isEmpty() && finder.find(queries[i]).record != 0;
    // A read error met during any lookup returns the finder's status instead of a partial list.
    if (!finder.status())
        return finder.status();
    return known;
}

} // namespace qiv::summaries
