// The operator form of a typed query, as the boolean lookup reads it.
#pragma once

#include <QList>
#include <QString>

namespace qiv {

enum class BooleanOperator { And, Or, Not };

// A query as every boolean search reads it: a first word, then pairs of an
// operator and a word.
struct BooleanQuery {
    struct Pair {
        BooleanOperator op;
        QString word;
    };
    QString first; // empty for a query with no word
    QList<Pair> pairs;
};

// The query's words, empty ones (runs of blanks, blanks at either end) left
// out, in operator form (mdlStrings::NormalizeBooleanQuery).
BooleanQuery parseBooleanQuery(const QString &query);

// What one pair does to a document that is (inResult) or is not in the result
// so far, when its word is (wordHolds) or is not the document's: AND keeps it
// only when the word holds, OR adds it when the word holds, NOT drops it when
// the word holds.
constexpr bool combinePair(BooleanOperator op, bool inResult, bool wordHolds)
{
    switch (op) {
    case BooleanOperator::And:
        return inResult && wordHolds;
    case BooleanOperator::Or:
        return inResult || wordHolds;
    case BooleanOperator::Not:
        return inResult && !wordHolds;
    }
    return false;
}

} // namespace qiv

namespace qiv::mdlStrings {

// «cats dogs OR mice» gives «CATS AND DOGS OR mice »: words in capitals joined
// by "AND", and each "AND", "OR" or "NOT" (any case) written in capitals with
// the word after it as typed. An operator with no word after it is dropped.
// The result ends with a blank; an empty query gives "".
QString NormalizeBooleanQuery(const QString &query);

} // namespace qiv::mdlStrings
