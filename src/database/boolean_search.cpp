// BooleanSearch: the first word's documents, then each AND, OR and NOT pair in turn.
#include "database/boolean_search.h"

#include "database/filtered_chain.h"
#include "database/hit_set.h"
#include "database/prefix_forms.h"
#include "database/word_finder.h"
#include "platform/vb.h"
#include "text_engine/boolean_query.h"

#include <QSet>
#include <QStringList>

namespace qiv {
namespace {

using Operator = BooleanOperator;

// The lengths of the word and of its shorter tries: while a try is longer
// than 2 characters, the next drops a final "ES" or else "S" (any case).
QList<qsizetype> pluralLengths(QStringView word)
{
    QList<qsizetype> lengths;
    for (qsizetype n = word.size(); n > 0;) {
        lengths.append(n);
        const QStringView tried = word.first(n);
        if (n <= 2)
            break;
        if (tried.endsWith(u"es", Qt::CaseInsensitive))
            n -= 2;
        else if (tried.endsWith(u's', Qt::CaseInsensitive))
            n -= 1;
        else
            break;
    }
    return lengths;
}

class PairCombiner {
public:
    PairCombiner(LookupFiles &files, const SearchFilter &filter, double maxCount)
        : m_files(files)
        , m_filter(filter)
        , m_limit(hitLimit(maxCount))
    {
    }

    // Combines the pair with the result; an IoError when a read failed (the
    // result is then no answer).
    Status apply(Operator op, const QString &word, HitSet &result)
    {
        // The word and its shorter tries share one scan of the keyword file;
        // a try whose stored form was tried already found nothing then.
        WordMatcher matcher(WordMatcher::Fold::Lower);
        PrefixForms forms(vb::LCase(word));
        QList<int> queries;
        for (qsizetype length : pluralLengths(word))
            queries.append(matcher.addQuery(forms.formOf(length)));
        WordFinder finder(m_files.wrd, matcher);
        QSet<int> tried;

        HitSet found; // the AND step's documents
        for (int query : std::as_const(queries)) {
            if (tried.contains(query))
                continue;
            tried.insert(query);
            const WordFinder::Found keyword = finder.find(query);
            if (!finder.status())
                return finder.status();
            bool passed = false;
            if (keyword.record != 0) {
                const Result<bool> walked = walk(op, keyword.firstPosting, result, found);
                if (!walked)
                    return walked.status();
                passed = walked.value();
            }
            // What the pair built stays empty: try the shorter word.
            const bool empty = op == Operator::And ? found.isEmpty() : !passed || result.isEmpty();
            if (!empty)
                break;
        }
        if (op == Operator::And)
            result = found;
        return Status::ok();
    }

    bool cut() const { return m_cut; }

private:
    // Combines the documents of one keyword; true when any passed the filter.
    // The walk in which the additions reach the maximum stops at the next
    // document it would add, which is left out and marks the result cut.
    Result<bool> walk(Operator op, double firstPosting, HitSet &result, HitSet &found)
    {
        bool passed = false;
        bool reached = false;
        const auto batch = [] { return kChainBatch; };
        const Status walked
            = forEachChainDocument(m_files, firstPosting, m_filter, batch, [&](qint64 document, const QString &path) {
                  passed = true;
                  bool adds = false;
                  switch (op) {
                  case Operator::And:
                      adds = result.contains(document) && !found.contains(document);
                      break;
                  case Operator::Or:
                      adds = !result.contains(document);
                      break;
                  case Operator::Not:
                      result.remove(document);
                      break;
                  }
                  if (!adds)
                      return true;
                  if (reached) {
                      m_cut = true;
                      return false;
                  }
                  (void)(op == Operator::And ? found.append({ document, path }) : result.append({ document, path }));
                  reached = ++m_additions == m_limit;
                  return true;
              });
        if (!walked)
            return walked;
        return passed;
    }

    LookupFiles &m_files;
    SearchFilter m_filter;
    qint64 m_limit;
    qint64 m_additions = 0;
    bool m_cut = false;
};

} // namespace

QList<WordHit> booleanSearchHits(
    const QString &db, const QString &query, const SearchFilter &filter, double maxCount, Status *failure, bool *cut)
{
    if (cut)
        *cut = false;
    if (db.isEmpty() || parseBooleanQuery(query).first.isEmpty())
        return {};
    LookupFiles files(db);
    if (Status opened = files.open(); !opened) {
        if (failure)
            *failure = opened;
        return {};
    }
    Result<QList<WordHit>> hits = booleanSearchHits(files, query, filter, maxCount, cut);
    if (!hits && cut)
        *cut = false;
    return std::move(hits).valueOr({}, failure);
}

Result<QList<WordHit>> booleanSearchHits(
    LookupFiles &files, const QString &query, const SearchFilter &filter, double maxCount, bool *cut)
{
    if (cut)
        *cut = false;
    const BooleanQuery parsed = parseBooleanQuery(query);
    if (parsed.first.isEmpty())
        return QList<WordHit>();
    // Every word of the query is looked up in the same opened files.

    // The first word in capitals, shortened while it finds nothing; a try
    // whose stored form was tried already found nothing then.
    const QString &first = parsed.first;
    PrefixForms forms(first);
    QSet<QString> triedForms;
    QList<WordHit> firstHits;
    for (qsizetype length : pluralLengths(first)) {
        const QString form = forms.formOf(length);
        if (triedForms.contains(form))
            continue;
        triedForms.insert(form);
        Result<QList<WordHit>> hits = lookupWordHits(files, first.first(length), filter, -1);
        if (!hits)
            return hits;
        firstHits = std::move(hits).value();
        if (!firstHits.isEmpty())
            break;
    }
    HitSet result(firstHits);
    if (parsed.pairs.isEmpty())
        return result.hits();

    PairCombiner combiner(files, filter, maxCount);
    for (const BooleanQuery::Pair &pair : parsed.pairs)
        if (Status combined = combiner.apply(pair.op, pair.word, result); !combined)
            return combined;
    if (cut)
        *cut = combiner.cut();
    return result.hits();
}

QString mdlStrings::BooleanSearch(const QString &db, const QString &query, double categoryId, double sourceId,
    double dateFrom, double dateTo, const QString & /*wordIndex*/, double maxCount, Status *failure)
{
    return hitListText(booleanSearchHits(db, query, { categoryId, sourceId, dateFrom, dateTo }, maxCount, failure));
}

} // namespace qiv
