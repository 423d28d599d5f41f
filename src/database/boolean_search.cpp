// BooleanSearch: the first word's documents, then each AND, OR and NOT pair in turn.
#include "database/boolean_search.h"

#include "database/coding.h"
#include "database/filtered_chain.h"
#include "database/hit_set.h"
#include "database/word_finder.h"
#include "database/word_format.h"
#include "platform/vb.h"
#include "text_engine/boolean_query.h"

#include <QStringList>

namespace qiv {
namespace {

enum class Operator { And, Or, Not };

// A word without a final "ES" or else "S" (any case), while it is longer
// than 2 characters; empty when it cannot be shortened.
QString pluralShortened(const QString &word)
{
    if (word.size() <= 2)
        return {};
    if (word.endsWith(u"es", Qt::CaseInsensitive))
        return word.chopped(2);
    if (word.endsWith(u's', Qt::CaseInsensitive))
        return word.chopped(1);
    return {};
}

// The words of the query without empty ones (runs of blanks, blanks at either
// end), in operator form, split into words.
QStringList operatorWords(const QString &query)
{
    QStringList words = vb::Split(query, u" ");
    words.removeAll(QString());
    return vb::Split(vb::Trim(mdlStrings::NormalizeBooleanQuery(words.join(u' '))), u" ");
}

class PairCombiner {
public:
    PairCombiner(LookupFiles &files, const SearchFilter &filter, double maxCount)
        : m_files(files)
        , m_filter(filter)
        , m_limit(hitLimit(maxCount))
    {
    }

    void apply(Operator op, const QString &word, HitSet &result)
    {
        // The word and its shorter tries share one scan of the keyword file.
        QStringList tries;
        for (QString t = word; !t.isEmpty(); t = pluralShortened(t))
            tries.append(t);
        WordMatcher matcher(WordMatcher::Fold::Lower);
        QList<int> queries;
        for (const QString &t : std::as_const(tries))
            queries.append(matcher.addQuery(coding::fieldForm(vb::LCase(t), word_format::kWordWidth)));
        WordFinder finder(m_files.wrd, matcher);

        HitSet found; // the AND step's documents
        for (int query : std::as_const(queries)) {
            const WordFinder::Found keyword = finder.find(query);
            const bool passed = keyword.record != 0 && walk(op, keyword.firstPosting, result, found);
            // What the pair built stays empty: try the shorter word.
            const bool empty = op == Operator::And ? found.isEmpty() : !passed || result.isEmpty();
            if (!empty)
                break;
        }
        if (op == Operator::And)
            result = found;
    }

private:
    // Combines the documents of one keyword; true when any passed the filter.
    bool walk(Operator op, double firstPosting, HitSet &result, HitSet &found)
    {
        bool passed = false;
        QString path;
        for (FilteredChain docs(m_files, firstPosting, m_filter); docs.next();) {
            const qint64 document = docs.document();
            if (!docs.readPath(&path))
                continue;
            passed = true;
            bool added = false;
            switch (op) {
            case Operator::And:
                added = result.contains(document) && found.append({ document, path });
                break;
            case Operator::Or:
                added = result.append({ document, path });
                break;
            case Operator::Not:
                result.remove(document);
                break;
            }
            if (added && ++m_additions == m_limit)
                break;
        }
        return passed;
    }

    LookupFiles &m_files;
    SearchFilter m_filter;
    qint64 m_limit;
    qint64 m_additions = 0;
};

} // namespace

QList<WordHit> booleanSearchHits(const QString &db, const QString &query, const SearchFilter &filter, double maxCount)
{
    if (db.isEmpty())
        return {};
    const QStringList words = operatorWords(query);
    if (words.isEmpty() || words[0].isEmpty())
        return {};

    QString first = words[0];
    QList<WordHit> firstHits = lookupWordHits(db, first, filter, -1);
    while (firstHits.isEmpty() && !(first = pluralShortened(first)).isEmpty())
        firstHits = lookupWordHits(db, first, filter, -1);
    HitSet result(firstHits);
    if (words.size() < 3)
        return result.hits();

    LookupFiles files(db);
    if (!files.open())
        return {};
    PairCombiner combiner(files, filter, maxCount);
    for (qsizetype i = 1; i + 1 < words.size(); i += 2) {
        const QString &op = words[i];
        const Operator kind = op == u"OR" ? Operator::Or : op == u"NOT" ? Operator::Not : Operator::And;
        combiner.apply(kind, words[i + 1], result);
    }
    return result.hits();
}

QString mdlStrings::BooleanSearch(const QString &db, const QString &query, double categoryId, double sourceId,
    double dateFrom, double dateTo, const QString & /*wordIndex*/, double maxCount)
{
    return hitListText(booleanSearchHits(db, query, { categoryId, sourceId, dateFrom, dateTo }, maxCount));
}

} // namespace qiv
